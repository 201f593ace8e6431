#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each module and the modules it stands on directly, as README draws them. A module may include its
// own headers and those of everything it stands on, directly or further down.
struct Module {
    std::string dir;
    std::vector<std::string> standsOn;
};
const std::vector<Module>& Modules() {
    static const std::vector<Module> modules = {
        {"engine/core", {}},
        {"engine/platform", {"engine/core"}},
        {"engine/tween", {"engine/core"}},
        {"engine/physics", {"engine/core"}},
        {"engine/render", {"engine/tween"}},
        {"engine/ui", {"engine/render"}},
        {"game", {"engine/ui", "engine/physics", "engine/platform"}},
        // content's shared helpers stand below every part, so a part never waits on another's data.
        {"content/base", {"game"}},
        {"content", {"content/base"}},
        {"app", {"content"}},
        {"tools", {"content"}},
        {"examples", {"engine/ui", "engine/physics", "engine/platform"}},
    };
    return modules;
}

const Module* Find(const std::string& dir) {
    for (const Module& m : Modules())
        if (m.dir == dir) return &m;
    return nullptr;
}

// `from` itself and every module below it.
std::set<std::string> Reach(const std::string& from) {
    std::set<std::string> out;
    std::vector<std::string> todo = {from};
    while (!todo.empty()) {
        std::string dir = todo.back();
        todo.pop_back();
        if (!out.insert(dir).second) continue;
        if (const Module* m = Find(dir)) todo.insert(todo.end(), m->standsOn.begin(), m->standsOn.end());
    }
    return out;
}

// Each outside library has one seam: only that module includes its headers.
struct Seam {
    std::string module;
    std::vector<std::string> headers;  // include paths starting with these
};
const std::vector<Seam>& Seams() {
    static const std::vector<Seam> seams = {
        {"engine/render", {"GL/", "epoxy/"}},
        {"engine/physics", {"btBullet", "bullet/", "BulletCollision", "BulletDynamics", "LinearMath"}},
        {"engine/platform", {"SDL", "sqlite3", "curl/"}},
    };
    return seams;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The module an include path names ("engine/ui/text.h" -> "engine/ui"), the innermost where one
// lies inside another; empty when it is not ours.
std::string ModuleOf(const std::string& include) {
    std::string best;
    for (const Module& m : Modules())
        if (StartsWith(include, m.dir + "/") && m.dir.size() > best.size()) best = m.dir;
    return best;
}

// Every include in `module`'s sources that its place in the order forbids, as "file:line: include".
std::vector<std::string> Violations(const Module& module) {
    std::vector<std::string> out;
    const std::set<std::string> reach = Reach(module.dir);
    fs::path root = fs::path(FERROUS_SOURCE_DIR) / module.dir;
    if (!fs::exists(root)) return out;
    std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        // A module inside this one is checked on its own.
        if (ModuleOf(fs::relative(e.path(), FERROUS_SOURCE_DIR).generic_string()) != module.dir) continue;
        std::ifstream in(e.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1].str();
            const std::string where = e.path().string() + ":" + std::to_string(n) + ": ";
            std::string to = ModuleOf(target);
            if (!to.empty() && !reach.count(to))
                out.push_back(where + module.dir + " may not include " + target + " (" + to +
                              " is not below it)");
            for (const Seam& s : Seams())
                for (const std::string& h : s.headers)
                    if (s.module != module.dir && StartsWith(target, h))
                        out.push_back(where + target + " belongs behind " + s.module);
        }
    }
    return out;
}

TEST(Layers, NothingPointsBackUpAndEachLibraryHasOneSeam) {
    for (const Module& m : Modules())
        for (const std::string& v : Violations(m)) ADD_FAILURE() << v;
}

}  // namespace
