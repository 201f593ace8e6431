#include "app/main_loop.h"

#include <algorithm>

#include "app/window_memory.h"
#include "engine/core/world.h"
#include "engine/platform/frame_pacing.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace app {

MainLoop::MainLoop(engine::World& world, engine::Window* window, engine::Renderer* renderer,
                   InputSource& input, LoopSettings settings)
    : world_(world), window_(window), renderer_(renderer), input_(input), settings_(settings) {
    last_ = engine::Window::Now();
    if (renderer_) {
        // A window shows every display frame between game frames; a headless picture is the last frame.
        renderer_->SetBlending(!settings_.headless);
        renderer_->SetPicture(!settings_.headless);
    }
}

double MainLoop::DisplaySeconds() {
    if (settings_.headless)
        return settings_.displayHz > 0 ? 1.0 / double(settings_.displayHz)
                                       : engine::FrameClock::kFrameSeconds;
    double now = engine::Window::Now();
    double seconds = now - last_;
    last_ = now;
    return seconds;
}

bool MainLoop::Step() {
    if (settings_.frames >= 0 && stepped_ >= settings_.frames) over_ = true;  // --frames 0
    if (over_) return false;
    if (paused_) {
        // Paced by the host: the pause is looked at once a display frame, and nothing is caught up.
        if (!Poll()) {
            over_ = true;
            return false;
        }
        if (window_->paused()) return true;
        paused_ = false;
        clock_.Reset();
        last_ = engine::Window::Now();
    }
    const double start = engine::Window::Now();
    const double seconds = DisplaySeconds();
    int due = clock_.Advance(seconds);
    if (settings_.frames >= 0) due = int(std::min<int64_t>(due, settings_.frames - stepped_));
    world_.time().displayDeltaTime = float(std::min(seconds, 1.0));

    for (int i = 0; i < due && !over_; ++i) {
        if (window_ && !Poll()) {
            over_ = true;
            break;
        }
        if (paused_) break;
        // One drawing a display frame, inside its last game frame, as a frame has always been drawn.
        StepGameFrame(i == due - 1);
        if (input_.pilotFinished() || (settings_.frames >= 0 && stepped_ >= settings_.frames)) over_ = true;
    }
    if (!settings_.headless && window_ && renderer_) {
        // A display faster than the game draws between frames too.
        if (due == 0) {
            renderer_->SetBlendAmount(clock_.blend());
            world_.Redraw();
            pictureCurrent_ = false;
        }
        window_->Present();
        if (!window_->vsync() && !settings_.hostPaced)
            engine::WaitUntil(start + 1.0 / double(std::max(engine::Time::TargetFrameRate(), 1)));
    }
    return !over_;
}

void MainLoop::StepGameFrame(bool draw) {
    engine::Input::Feed(input_.Next());
    const bool last = settings_.frames >= 0 && stepped_ + 1 >= settings_.frames;
    if (renderer_) {
        const bool rendered = draw || last;
        // The run's last frame is drawn as it stands; the others between it and the one before.
        const float amount = last ? 1.f : clock_.blend();
        // Headless, only the saved picture is drawn; the frames before it keep the shadows up.
        if (settings_.headless) renderer_->SetPicture(last && settings_.finalPicture);
        renderer_->SetBlendAmount(amount);
        world_.SetRendering(rendered);
        if (rendered) pictureCurrent_ = settings_.headless ? last && settings_.finalPicture : amount >= 1.f;
    }
    if (settings_.beforeGameFrame) settings_.beforeGameFrame();
    world_.Frame(engine::World::kHeadlessFrameTime);
    ++stepped_;
    // The settings panel's switches: fullscreen, and Quit.
    if (bool on = false; window_ && !settings_.headless && engine::Screen::TakeFullscreenRequest(&on))
        window_->SetFullscreen(on);
    if (world_.quitRequested()) over_ = true;
}

bool MainLoop::Poll() {
    engine::WindowEvents ev = window_->Poll();
    if (ev.quit) return false;
    if (ev.resized) engine::Screen::SetSize(window_->width(), window_->height());
    if (settings_.headless) return true;
    RememberWindow(*window_);
    engine::Screen::ReportFullscreen(window_->fullscreen());
    if (ev.pauseChanged) world_.SetPaused(window_->paused());
    if (settings_.hostPaced) {
        paused_ = window_->paused();
        return true;
    }
    return WaitWhilePaused();
}

bool MainLoop::WaitWhilePaused() {
    // Paused like a phone app in the background: no frames until we are back, and no catching up.
    bool waited = false;
    while (window_->paused()) {
        waited = true;
        window_->WaitForEvents(100);
        engine::WindowEvents ev = window_->Poll();
        if (ev.quit) return false;
        if (ev.resized) engine::Screen::SetSize(window_->width(), window_->height());
        if (ev.pauseChanged) world_.SetPaused(window_->paused());
    }
    if (waited) {
        clock_.Reset();
        last_ = engine::Window::Now();
    }
    return true;
}

void MainLoop::Finish() {
    if (!renderer_ || !settings_.finalPicture || pictureCurrent_) return;
    // Ended early (the pilot, a quit) or between frames: draw the last frame as it stands.
    renderer_->SetPicture(true);
    renderer_->SetBlendAmount(1.f);
    world_.SetRendering(true);
    world_.Redraw();
    pictureCurrent_ = true;
}

}  // namespace app
