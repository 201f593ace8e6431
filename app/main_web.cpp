// The browser's entry: main opens the run and returns to the page, whose animation frames then
// drive it one display frame at a time. The page learns the exit code when the run ends, however
// it ends, from ferrous_run_ended (web/library.js).
#include <emscripten.h>

#include <cstdio>

#include "app/application.h"
#include "app/check_content.h"
#include "app/options.h"

extern "C" void ferrous_run_ended(int code);

namespace {
app::Session* running = nullptr;

int End(int code) {
    ferrous_run_ended(code);
    return code;
}

void Frame() {
    if (running->Step()) return;
    emscripten_cancel_main_loop();
    const int code = running->Finish();
    delete running;
    running = nullptr;
    End(code);
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "ferrous: %s\n", error.c_str());
        return End(2);
    }
    if (options->help) {
        std::fputs(app::Usage(), stdout);
        return End(0);
    }
    if (options->version) {
        std::printf("%s\n", app::VersionLine().c_str());
        return End(0);
    }
    if (!options->checkContent.empty()) return End(app::CheckContent(options->checkContent));
    running = new app::Session(*options, true);
    if (!running->Start()) {
        const int code = running->Finish();
        delete running;
        running = nullptr;
        return End(code);
    }
    // Each animation frame; main returns now and the run goes on without it.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
