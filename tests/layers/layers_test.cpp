#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lower layers never include higher ones, and each outside library has one seam.
struct Rule {
    std::string dir;                     // files below this folder
    std::vector<std::string> forbidden;  // may not include headers starting with these
};

std::vector<std::string> Violations(const Rule& rule) {
    std::vector<std::string> out;
    fs::path root = fs::path(FERROUS_SOURCE_DIR) / rule.dir;
    if (!fs::exists(root)) return out;
    std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(e.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            for (auto& f : rule.forbidden)
                if (m[1].str().rfind(f, 0) == 0)
                    out.push_back(e.path().string() + ":" + std::to_string(n) + ": " + m[1].str());
        }
    }
    return out;
}

TEST(Layers, NothingPointsBackUp) {
    const std::vector<std::string> gl = {
        "GL/",       "epoxy/", "SDL", "sqlite3", "btBullet", "bullet/", "BulletCollision", "BulletDynamics",
        "LinearMath"};
    const Rule rules[] = {
        {"engine", {"game/", "content/", "app/"}},
        {"engine/core",
         {"engine/tween", "engine/physics", "engine/render", "engine/ui", "engine/platform", "GL/", "epoxy/",
          "SDL", "sqlite3", "btBullet", "bullet/"}},
        {"engine/tween", {"epoxy/", "SDL", "sqlite3", "btBullet", "bullet/"}},
        {"engine/ui", {"epoxy/", "GL/", "SDL", "sqlite3", "btBullet", "bullet/"}},
        {"engine/physics", {"epoxy/", "GL/", "SDL", "sqlite3"}},
        {"engine/render", {"SDL", "sqlite3", "btBullet", "bullet/"}},
        {"game", {"content/", "app/", "GL/", "epoxy/", "SDL", "sqlite3", "btBullet", "bullet/"}},
        {"content", {"app/", "GL/", "epoxy/", "SDL", "sqlite3", "btBullet", "bullet/"}},
        // Only engine/platform talks to the network.
        {"engine/core", {"curl/"}},
        {"engine/tween", {"curl/"}},
        {"engine/physics", {"curl/"}},
        {"engine/render", {"curl/"}},
        {"engine/ui", {"curl/"}},
        {"game", {"curl/"}},
        {"content", {"curl/"}},
        {"app", {"curl/"}},
    };
    for (const Rule& r : rules)
        for (const std::string& v : Violations(r)) ADD_FAILURE() << v;
}

}  // namespace
