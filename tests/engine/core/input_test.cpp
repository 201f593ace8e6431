/*
 * Checks that the key-to-name table works both ways: KeyName gives each key below Key::Count a
 * unique, non-empty name, and KeyFromName turns it back into the same key.
 */
#include "engine/core/input.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace engine;

namespace {

// Replays name keys, so every key needs a name of its own that reads back as that key.
TEST(InputKeys, EveryKeyHasOneNameThatReadsBack) {
    std::set<std::string> seen;
    for (int i = 0; i < int(Key::Count); ++i) {
        const char* name = Input::KeyName(Key(i));
        ASSERT_NE(std::string(name), "") << "key " << i;
        EXPECT_TRUE(seen.insert(name).second) << "two keys are named " << name;
        // Key::Count is no real key, so a lookup that reports success without writing its result
        // is caught.
        Key back = Key::Count;
        ASSERT_TRUE(Input::KeyFromName(name, &back)) << name;
        EXPECT_EQ(back, Key(i)) << name;
    }
}

TEST(InputKeys, NamesAreExactAndUnknownNamesAreRefused) {
    const struct {
        const char* name;
        Key key;
    } known[] = {{"L", Key::L},         {"M", Key::M},     {"S", Key::S},        {"Up", Key::Up},
                 {"Right", Key::Right}, {"0", Key::Num0},  {"9", Key::Num9},     {"Escape", Key::Escape},
                 {"F1", Key::F1},       {"F12", Key::F12}, {"Space", Key::Space}};
    for (const auto& k : known) {
        Key got = Key::Count;
        EXPECT_TRUE(Input::KeyFromName(k.name, &got)) << k.name;
        EXPECT_EQ(got, k.key) << k.name;
    }
    // Matching is by exact case and whole name: "Num7" is refused because digit keys are named by
    // the bare digit, as in "9". A refused name must also leave the output untouched.
    for (const char* bad : {"", "l", "up", "F13", "F0", "Num7", "Esc", "10"}) {
        Key got = Key::Count;
        EXPECT_FALSE(Input::KeyFromName(bad, &got)) << bad;
        EXPECT_EQ(got, Key::Count) << bad;
    }
}

}  // namespace
