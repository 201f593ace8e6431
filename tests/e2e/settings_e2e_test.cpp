// The settings panel end to end: Escape, down to the volume, all the way left, Escape; the store keeps
// 0 % and a second run leaves it so.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/e2e_support.h"

namespace {

TEST(Settings, VolumeTurnedDownInThePanelStaysDownAfterARestart) {
    e2e::ScratchDir d("settings");
    e2e::fs::path replay = d.path / "settings.txt";
    {
        std::ofstream r(replay);
        int f = 200;
        auto tap = [&](const char* key) {
            r << f << " key down " << key << "\n" << f + 1 << " key up " << key << "\n";
            f += 3;
        };
        tap("Escape");
        tap("Down");
        tap("Down");
        for (int i = 0; i < 12; ++i) tap("Left");
        tap("Escape");
    }
    const std::string data = " --data-dir " + (d.path / "data").string();
    e2e::RunResult r = e2e::RunGame("--headless --frames 300 --replay " + replay.string() + data);
    ASSERT_EQ(r.code, 0) << r.err;
    auto store = e2e::ReadStore(d.path / "data");
    ASSERT_TRUE(store.count("soundVolume"));
    EXPECT_EQ(store["soundVolume"], "0");

    r = e2e::RunGame("--headless --frames 60" + data);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(e2e::ReadStore(d.path / "data")["soundVolume"], "0");
}

}  // namespace
