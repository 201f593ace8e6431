// The subsystems inside game/ stand in an order (README, Layout); a file includes only from its own
// subsystem and those below it. Today's exceptions are listed in game_back_includes.txt, which may
// only shrink: a new include up the order fails here, and so does a listed one that is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Bottom first; subsystems on one rank may include each other.
const std::map<std::string, int>& Rank() {
    static const std::map<std::string, int> rank = {
        {"common", 0},   {"input", 1}, {"ground", 2},   {"collection", 3},  {"production", 3},
        {"vehicles", 4}, {"ui", 5},    {"upgrades", 6}, {"progression", 7},
    };
    return rank;
}

std::set<std::string> Listed() {
    std::set<std::string> out;
    std::ifstream in(fs::path(FERROUS_SOURCE_DIR) / "tests/layers/game_back_includes.txt");
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') out.insert(line);
    return out;
}

// Every "<file> <header>" in game/ whose header stands higher than the file's own subsystem.
std::set<std::string> BackUpIncludes(std::vector<std::string>& unknown) {
    std::set<std::string> out;
    const fs::path root = fs::path(FERROUS_SOURCE_DIR);
    std::regex include(R"rx(^\s*#\s*include\s*"game/([a-z]+)/[^"]+")rx");
    for (auto& e : fs::recursive_directory_iterator(root / "game")) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string file = fs::relative(e.path(), root).generic_string();
        const std::string own = file.substr(5, file.find('/', 5) - 5);
        if (!Rank().count(own)) {
            unknown.push_back(file + ": game/" + own + " has no place in the order");
            continue;
        }
        std::ifstream in(e.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string to = m[1].str();
            auto r = Rank().find(to);
            if (r == Rank().end()) {
                unknown.push_back(file + ": game/" + to + " has no place in the order");
                continue;
            }
            if (r->second > Rank().at(own)) {
                std::string header = line.substr(line.find("game/"));
                header = header.substr(0, header.find('"'));
                out.insert(file + " " + header);
            }
        }
    }
    return out;
}

TEST(GameOrder, NoNewIncludeRunsUpTheOrderAndTheListHoldsOnlyWhatIsLeft) {
    std::vector<std::string> unknown;
    const std::set<std::string> found = BackUpIncludes(unknown);
    for (const std::string& u : unknown)
        ADD_FAILURE() << u << " (add it to the order in this test and README)";
    const std::set<std::string> listed = Listed();
    for (const std::string& f : found)
        if (!listed.count(f))
            ADD_FAILURE() << f << ": includes a subsystem above its own; tell it through an event instead";
    for (const std::string& l : listed)
        if (!found.count(l)) ADD_FAILURE() << l << ": gone, so take its line out of game_back_includes.txt";
}

}  // namespace
