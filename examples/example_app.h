#pragma once
// What every example shares: an offscreen (or, with --window, a real) window, a world that draws
// into it, a loop of fixed 1/60 s frames and a screenshot of the last one.
//   example_x [--window] [--frames N] [SHOT.png]
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace example {

struct Args {
    bool window = false;
    long frames = 120;
    std::string shot;
};

inline Args ParseArgs(int argc, char** argv, long frames) {
    Args a;
    a.frames = frames;
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        if (s == "--window")
            a.window = true;
        else if (s == "--frames" && i + 1 < argc)
            a.frames = std::strtol(argv[++i], nullptr, 10);
        else
            a.shot = s;
    }
    return a;
}

// Builds the scene with `build`, runs the frames (each after `perFrame`, given the frame number)
// and saves the last one. Returns the process's exit code.
inline int Run(const Args& args, const std::function<void()>& build,
               const std::function<void(long)>& perFrame = nullptr) {
    engine::WindowSettings ws;
    ws.title = "Ferrous engine example";
    ws.offscreen = !args.window;
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>(ws);
    } catch (const engine::WindowError& e) {
        std::fprintf(stderr, "example: %s\n", e.what());
        return 1;
    }
    engine::Screen::SetSize(window->width(), window->height());
    int code = 0;
    {
        engine::World world;
        engine::Renderer& renderer = world.AddSubsystem<engine::Renderer>();
        renderer.SetPresent(args.window);
        world.SetRendering(true);
        {
            engine::BuildScope scope;
            build();
        }
        for (long frame = 0; frame < args.frames; ++frame) {
            if (window->Poll().quit) break;
            if (args.window) engine::Input::Feed(window->DeviceInput());
            if (perFrame) perFrame(frame);
            world.Frame(engine::World::kHeadlessFrameTime);
            if (args.window) window->Present();
        }
        if (!args.shot.empty()) {
            try {
                renderer.SaveScreenshot(args.shot);
            } catch (const engine::RenderError& e) {
                std::fprintf(stderr, "example: %s\n", e.what());
                code = 1;
            }
        }
        world.Quit();
    }
    return code;
}

}  // namespace example
