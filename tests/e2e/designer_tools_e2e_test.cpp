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

}  // namespace
