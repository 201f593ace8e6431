// Paints the game's desktop icon at each size asked, from the shipped content's last crane picture
// (the one the upgrade button shows for the biggest crane), into the hicolor theme's layout:
//   ferrous_make_icons CONTENT_DIR OUT_DIR SIZE...   writes OUT_DIR/<S>x<S>/apps/ferrous.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/boot.h"
#include "content/upgrades/upgrade_data.h"
#include "content/upgrades/upgrade_looks.h"
#include "content/upgrades/upgrade_part.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"

// The content is loaded once, and the picture is painted anew for each size rather than scaled
// from a finished icon. Exit code 2 means bad arguments, 1 a failure in the content, the painting
// or the writing.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: ferrous_make_icons CONTENT_DIR OUT_DIR SIZE...\n");
        return 2;
    }
    const std::string contentDir = argv[1], outDir = argv[2];
    try {
        content::UpgradeData upgrades =
            content::LoadUpgradeData(contentDir, content::CraneTemplateCount(contentDir));
        // back() in the loop below needs at least one entry.
        if (upgrades.icons.empty()) {
            std::fprintf(stderr, "ferrous_make_icons: %s/upgrades.json has no crane icons\n",
                         contentDir.c_str());
            return 1;
        }
        for (int i = 3; i < argc; ++i) {
            // atoi yields 0 for text that does not start with a number, which the range check
            // rejects. Sizes are handled one by one, so icons for sizes ahead of a bad one are
            // already written.
            int size = std::atoi(argv[i]);
            if (size < 16 || size > 1024) {
                std::fprintf(stderr, "ferrous_make_icons: \"%s\" is no icon size (16..1024)\n", argv[i]);
                return 2;
            }
            std::vector<uint8_t> up = content::CraneIconPixels(upgrades.icons.back(), size);
            // PNG rows go top first.
            std::vector<uint8_t> rows(up.size());
            const size_t row = size_t(size) * 4;
            // Flips the picture, which arrives bottom row first: at size 16 a row is 64 bytes, so
            // output row 0 is copied from byte 960.
            for (int y = 0; y < size; ++y)
                std::copy_n(up.begin() + long(size_t(size - 1 - y) * row), row,
                            rows.begin() + long(size_t(y) * row));
            std::string dir = outDir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
            // Creates missing parents too and accepts a directory that already exists; a failure
            // throws the filesystem_error caught below.
            std::filesystem::create_directories(dir);
            engine::WritePngRgba(dir + "/ferrous.png", size, size, rows);
        }
    } catch (const content::ContentError& e) {
        std::fprintf(stderr, "ferrous_make_icons: %s\n", e.what());
        return 1;
    } catch (const engine::RenderError& e) {
        std::fprintf(stderr, "ferrous_make_icons: %s\n", e.what());
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::fprintf(stderr, "ferrous_make_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
