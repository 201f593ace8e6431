// The game killed right after each write it makes to the store or an outbox, then started again:
// counted by id, as a collector counts, no event is ever there twice and none is lost. The engine's
// fault seam (FERROUS_FAULT_LOG / FERROUS_FAULT_AT) names the writes and stops at the chosen one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <set>
#include <sstream>

#include "e2e/e2e_support.h"

namespace fs = std::filesystem;

namespace {

// One outbox line: its id and what it reports.
struct Line {
    std::string id, event, param, value;
};

std::string Field(const std::string& line, const std::string& key) {
    std::string pattern = "\"";
    pattern.append(key).append("\":\"");
    size_t at = line.find(pattern);
    if (at == std::string::npos) return {};
    at += pattern.size();
    return line.substr(at, line.find('"', at) - at);
}

std::vector<Line> Outbox(const fs::path& file) {
    std::vector<Line> out;
    std::istringstream in(e2e::ReadFile(file));
    for (std::string s; std::getline(in, s);) {
        Line l{Field(s, "id"), Field(s, "event"), "", ""};
        size_t params = s.find("\"params\":{\"");
        if (params != std::string::npos) {
            size_t at = params + 11;
            l.param = s.substr(at, s.find('"', at) - at);
            l.value = Field(s, l.param);
        }
        out.push_back(l);
    }
    return out;
}

// What one logical event is: a day's progression step is told apart by its day.
std::string Logical(const Line& l) {
    return l.event + " " + l.param + (l.event == "Day_progression" ? " " + l.value : "");
}

class KillPoints : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("FERROUS_FAULT_AT");
        unsetenv("FERROUS_FAULT_LOG");
    }
    int Run(const fs::path& data) {
        return e2e::RunGame("--headless --dev --frames 1500 --replay " + replay.string() + " --data-dir " +
                            data.string())
            .code;
    }
    e2e::ScratchDir scratch{"kill-points"};
    fs::path replay = scratch.path / "replay.txt";
};

TEST_F(KillPoints, AKillAfterAnyWriteNeitherLosesNorDoublesAnEvent) {
    // A start and one day change: every kind of day event, the install event, their commits.
    std::ofstream(replay) << "120 key down L\n121 key up L\n";
    const fs::path points = scratch.path / "points";
    setenv("FERROUS_FAULT_LOG", points.c_str(), 1);
    ASSERT_EQ(Run(scratch.path / "reference"), 0);
    unsetenv("FERROUS_FAULT_LOG");
    const int count = e2e::CountOf(e2e::ReadFile(points), "\n");
    ASSERT_GE(count, 8) << "the run makes the store and outbox writes it is meant to";
    std::set<std::string> expected;
    for (const Line& l : Outbox(scratch.path / "reference" / "analytics.jsonl")) expected.insert(Logical(l));
    expected.insert("install");

    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE(std::string("killed after write ") + std::to_string(k));
        fs::path data = scratch.path / "killed-at-";
        data += std::to_string(k);
        setenv("FERROUS_FAULT_AT", std::to_string(k).c_str(), 1);
        int killed = Run(data);
        unsetenv("FERROUS_FAULT_AT");
        if (killed != 86) continue;  // this run made fewer writes; nothing to test at k
        ASSERT_EQ(Run(data), 0);

        std::map<std::string, std::set<std::string>> ids;
        for (const Line& l : Outbox(data / "analytics.jsonl")) ids[Logical(l)].insert(l.id);
        for (const Line& l : Outbox(data / "attribution.jsonl")) ids["install"].insert(l.id);
        for (const std::string& e : expected) EXPECT_TRUE(ids.count(e)) << "lost: " << e;
        for (const auto& [e, set] : ids) EXPECT_EQ(set.size(), 1u) << "counted twice: " << e;
        fs::remove_all(data);
    }
}

}  // namespace
