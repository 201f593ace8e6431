/*
 * Runs the content checker on a directory and turns its report into terminal lines and an exit
 * code.
 */
#include "app/check_content.h"

#include <cstdio>
#include <filesystem>

#include "content/content_check.h"

namespace app {

int CheckContent(const std::string& contentDir) {
    std::error_code ec;
    // The error_code overload reports failure by returning false instead of throwing, so a missing
    // path ends in the message below.
    if (!std::filesystem::is_directory(contentDir, ec)) {
        std::fprintf(stderr, "ferrous: %s: no content there\n", contentDir.c_str());
        return 1;
    }
    content::ContentReport report = content::CheckContent(contentDir);
    for (const std::string& line : report.errors) std::fprintf(stderr, "ferrous: %s\n", line.c_str());
    if (report.truncated) std::fprintf(stderr, "ferrous: %s: more problems than shown\n", contentDir.c_str());
    if (!report.errors.empty()) return 1;
    std::printf("%s: content is sound\n", contentDir.c_str());
    return 0;
}

}  // namespace app
