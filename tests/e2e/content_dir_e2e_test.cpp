// Where the game reads its content: beside the executable unless --content names another directory.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"

namespace {

using e2e::RunGame;
using e2e::ScratchDir;

// The option is honoured: a broken copy stops the run naming the copy's file, and a directory that is
// not there is one line; in neither case is a store created.
TEST(ContentDir, ContentOptionReadsTheGivenDirectory) {
    ScratchDir d("content-dir");
    e2e::fs::copy(FERROUS_CONTENT_DIR, d.path / "content", e2e::fs::copy_options::recursive);
    std::ofstream(d.path / "content" / "flow.json") << "{ not json";
    const struct {
        std::string dir;
        std::string named;
    } cases[] = {
        {(d.path / "content").string(), (d.path / "content" / "flow.json").string()},
        {(d.path / "missing").string(), (d.path / "missing").string() + ": no content there"},
    };
    for (const auto& c : cases) {
        e2e::RunResult r =
            RunGame("--headless --frames 5 --data-dir " + (d.path / "data").string() + " --content " + c.dir);
        EXPECT_NE(r.code, 0) << c.dir;
        EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_FALSE(e2e::fs::exists(d.path / "data" / "prefs.sqlite")) << c.dir;
    }
    EXPECT_NE(RunGame("--content").code, 0);
}

}  // namespace
