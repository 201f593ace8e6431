/*
 * Parses the command line and takes one way out: a message, a content check or the game.
 */
#include <cstdio>

#include "app/application.h"
#include "app/check_content.h"
#include "app/heap_tuning.h"
#include "app/options.h"

int main(int argc, char** argv) {
    // Comes first, so the settings hold before option parsing allocates.
    app::TuneHeap();
    std::string error;
    auto options = app::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "ferrous: %s\n", error.c_str());
        // Distinct from the 1 of a failed content check.
        return 2;
    }
    if (options->help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", app::VersionLine().c_str());
        return 0;
    }
    if (!options->checkContent.empty()) return app::CheckContent(options->checkContent);
    return app::Run(*options);
}
