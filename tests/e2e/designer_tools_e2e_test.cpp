// The level designers' tools on the shipped content and on a broken copy of it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/e2e_support.h"

namespace {

using e2e::ScratchDir;

// Width and height from a PNG's header, zero when the file is not a PNG.
std::pair<int, int> PngSize(const e2e::fs::path& file) {
    std::string bytes = e2e::ReadFile(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        return int((unsigned char)bytes[at]) << 24 | int((unsigned char)bytes[at + 1]) << 16 |
               int((unsigned char)bytes[at + 2]) << 8 | int((unsigned char)bytes[at + 3]);
    };
    return {be32(16), be32(20)};
}

// The balance picture is drawn from the shipped content; a broken copy is one line naming the
// file, and no picture.
TEST(BalancePlot, DrawsTheShippedBalanceAndRefusesABrokenCopy) {
    ScratchDir d("balance-plot");
    e2e::RunResult ok = e2e::RunProgram(FERROUS_BALANCE, "--plot " + (d.path / "balance.png").string());
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_EQ(PngSize(d.path / "balance.png"), (std::pair<int, int>{1280, 620}));

    e2e::fs::copy(FERROUS_CONTENT_DIR, d.path / "content", e2e::fs::copy_options::recursive);
    std::ofstream(d.path / "content" / "upgrades.json") << "{ \"magnet\": ";
    e2e::RunResult broken = e2e::RunProgram(FERROUS_BALANCE, "--content " + (d.path / "content").string() +
                                                                 " --plot " + (d.path / "b.png").string());
    EXPECT_NE(broken.code, 0);
    EXPECT_EQ(e2e::CountOf(broken.err, "\n"), 1) << broken.err;
    EXPECT_NE(broken.err.find("upgrades.json"), std::string::npos) << broken.err;
    EXPECT_FALSE(e2e::fs::exists(d.path / "b.png"));
}

// Replaces the first `from` in a copied content file; the test fails when it is not there.
void Edit(const e2e::fs::path& file, const std::string& from, const std::string& to) {
    std::string text = e2e::ReadFile(file);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file) << text;
}

// The shipped content is sound; each broken copy is reported line by line, every broken file and
// every broken rule across files, and a run of the check never makes a data directory.
TEST(CheckContent, ReportsEveryBrokenFileAndRuleAndTouchesNoStore) {
    ScratchDir d("check-content");
    std::string env = "XDG_DATA_HOME=" + (d.path / "xdg").string() + " ";
    e2e::RunResult ok =
        e2e::RunProgram(env + FERROUS_EXE, "--check-content " + std::string(FERROUS_CONTENT_DIR));
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_EQ(ok.err, "");

    struct Change {
        const char* file;
        std::string from, to;
    };
    const struct {
        const char* name;
        std::vector<Change> changes;
        std::vector<std::string> expected;  // each on a line of its own
    } cases[] = {
        {"two broken files",
         {{"flow.json", "{", "{ \"x\": "}, {"arrow.json", "{", "["}},
         {"flow.json", "arrow.json"}},
        {"a class the first crane cannot carry",
         {{"upgrades.json", "\"kgLimit\": 40", "\"kgLimit\": 30"}},
         {"upgrades.json: magnet[4].maxWeight: 35 kg is more than crane 0 can carry"}},
        {"a level dearer than the days before bring",
         {{"upgrades.json", "\"price\": 900", "\"price\": 90000"}},
         {"Scrapyard day 3 needs levels costing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::fs::remove_all(d.path / "content");
        e2e::fs::copy(FERROUS_CONTENT_DIR, d.path / "content", e2e::fs::copy_options::recursive);
        for (const Change& ch : c.changes) Edit(d.path / "content" / ch.file, ch.from, ch.to);
        e2e::RunResult r =
            e2e::RunProgram(env + FERROUS_EXE, "--check-content " + (d.path / "content").string());
        EXPECT_EQ(r.code, 1) << r.err;
        for (const std::string& e : c.expected) EXPECT_NE(r.err.find(e), std::string::npos) << r.err;
        EXPECT_GE(e2e::CountOf(r.err, "\n"), int(c.expected.size())) << r.err;
        EXPECT_EQ(e2e::CountOf(r.err, "\n"), e2e::CountOf(r.err, "ferrous: ")) << "one problem a line";
    }
    EXPECT_FALSE(e2e::fs::exists(d.path / "xdg")) << "no data directory, no store";
}

}  // namespace
