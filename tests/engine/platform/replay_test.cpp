/*
 * Checks scripted input from its text to the state a game reads. ParseReplay turns the text into
 * events in frame order, ReplayInput gives them out as one RawInput per Next call, and Input::Feed
 * makes touch phases and key states of these. Text that breaks the format, or a path
 * LoadReplayFile will not read, must end in a ReplayError; the tests compare its wording, which
 * names the file and, for a bad line, the line number. Input is shared state, so the test that
 * feeds it resets it before and after.
 */
#include "engine/platform/replay.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/input.h"
#include "fuzz/mutate.h"

using namespace engine;

namespace {

TEST(Replay, ParsesEveryEventKindAndSkipsCommentsAndBlankLines) {
    const char* text =
        "# a drag and a key\n"
        "\n"
        "0 touch down 100 200   # finger on\n"
        "2 touch move 110.5 190\r\n"
        "   \t\n"
        "4 touch up\n"
        "4 key down Left\n"
        "9 key up Left\n";
    std::vector<ReplayEvent> e = ParseReplay(text, "drag.txt");
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, ReplayEventKind::TouchDown);
    EXPECT_EQ(e[0].frame, 0);
    EXPECT_EQ(e[0].position, Vec2(100.f, 200.f));
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].kind, ReplayEventKind::TouchMove);
    EXPECT_EQ(e[1].position, Vec2(110.5f, 190.f));
    EXPECT_EQ(e[2].kind, ReplayEventKind::TouchUp);
    EXPECT_EQ(e[3].kind, ReplayEventKind::KeyDown);
    EXPECT_EQ(e[3].key, Key::Left);
    EXPECT_EQ(e[4].kind, ReplayEventKind::KeyUp);
    EXPECT_EQ(e[4].frame, 9);
    EXPECT_TRUE(ParseReplay("# nothing\n\n", "empty.txt").empty());
}

// Any key of the engine's set can be scripted, not only the ones the game reads.
TEST(Replay, AcceptsEveryKeyOfTheSet) {
    std::string text;
    for (int i = 0; i < int(Key::Count); ++i)
        text += "0 key down " + std::string(Input::KeyName(Key(i))) + "\n";
    text += "1 key up Escape\n";
    std::vector<ReplayEvent> e = ParseReplay(text, "all.txt");
    ASSERT_EQ(e.size(), size_t(Key::Count) + 1);
    ReplayInput replay(std::move(e));
    // The two calls run left to right, as separate declarators do, so first is frame 0 and second
    // is frame 1.
    RawInput first = replay.Next(), second = replay.Next();
    for (int i = 0; i < int(Key::Count); ++i) EXPECT_TRUE(first.keys[i]) << Input::KeyName(Key(i));
    EXPECT_FALSE(second.keys[int(Key::Escape)]);
    // No event names F12 in frame 1: a key stays held from its down until its up.
    EXPECT_TRUE(second.keys[int(Key::F12)]);
}

// The replay drives the same input state as the devices: phases and keys per frame.
TEST(Replay, FeedsTouchPhasesAndKeysFrameByFrame) {
    struct Want {
        TouchPhase phase;
        Vec2 position;
        bool sDown, sHeld;
    };
    // One row per frame. Canceled doubles as "no touch", before the down and after the Ended
    // frame; Stationary fills frames 2 and 4, which have no touch event. S goes down in frame 2
    // and up in frame 3, so only row 2 has it set.
    const Want frames[] = {
        {TouchPhase::Canceled, {0, 0}, false, false},    // 0: nothing yet
        {TouchPhase::Began, {10, 20}, false, false},     // 1
        {TouchPhase::Stationary, {10, 20}, true, true},  // 2: held still
        {TouchPhase::Moved, {15, 20}, false, false},     // 3
        {TouchPhase::Stationary, {15, 20}, false, false}, {TouchPhase::Ended, {15, 20}, false, false},  // 5
        {TouchPhase::Canceled, {15, 20}, false, false},
    };
    Input::Reset();
    ReplayInput ordered(
        ParseReplay("1 touch down 10 20\n"
                    "2 key down S\n"
                    "3 touch move 15 20\n"
                    "3 key up S\n"
                    "5 touch up\n",
                    "r.txt"));
    for (size_t f = 0; f < std::size(frames); ++f) {
        Input::Feed(ordered.Next());
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, frames[f].phase) << "frame " << f;
        // Without a touch the position is not looked at, so the values in the Canceled rows are
        // never compared.
        if (frames[f].phase != TouchPhase::Canceled) {
            EXPECT_EQ(t.position, frames[f].position) << "frame " << f;
        }
        EXPECT_EQ(Input::GetKeyDown(Key::S), frames[f].sDown) << "frame " << f;
        EXPECT_EQ(Input::GetKey(Key::S), frames[f].sHeld) << "frame " << f;
    }
    EXPECT_TRUE(ordered.finished());
    Input::Reset();
}

TEST(Replay, RefusesMalformedLinesWithFileLineAndReason) {
    struct Case {
        // A std::string, since one case holds a zero byte: its explicit length of 22 keeps the
        // text after the zero, where a C string would end.
        std::string text;
        const char* error;
    };
    // Besides spelling, the cases cover order: frames may not go back, and an up needs its down in
    // an earlier frame. With one flag per key in a frame's RawInput, a press and release in the
    // same frame would leave nothing to see.
    const Case cases[] = {
        {"x touch down 1 2\n", "bad.txt:1: \"x\" is not a frame number"},
        {"-1 touch down 1 2\n", "bad.txt:1: \"-1\" is not a frame number"},
        {"1.5 touch up\n", "bad.txt:1: \"1.5\" is not a frame number"},
        {"0 touch down 1 2\n5 touch up\n3 key down L\n", "bad.txt:3: frame 3 comes after frame 5"},
        {"7\n", "bad.txt:1: expected"},
        {"0 mouse down 1 2\n", "bad.txt:1: unknown device \"mouse\""},
        {"0 touch tap 1 2\n", "bad.txt:1: unknown touch event \"tap\""},
        {"0 touch down 1\n", "bad.txt:1: touch down needs an x and a y"},
        {"0 touch down 1 2 3\n", "bad.txt:1: touch down needs an x and a y"},
        {"0 touch down one 2\n", "bad.txt:1: \"one\" is not an x coordinate"},
        {"0 touch down 1 nan\n", "bad.txt:1: \"nan\" is not a y coordinate"},
        {"0 touch up now\n", "bad.txt:1: touch up takes nothing after it"},
        {"\n# ok\n0 touch move 1 2\n", "bad.txt:3: touch move without a touch down"},
        {"0 touch up\n", "bad.txt:1: touch up without a touch down"},
        {"0 touch down 1 2\n1 touch down 1 2\n", "bad.txt:2: touch down while the touch is already down"},
        {"4 touch down 1 2\n4 touch up\n", "bad.txt:2: touch up in the frame of its touch down"},
        {"0 key press L\n", "bad.txt:1: unknown key event \"press\""},
        {"0 key down\n", "bad.txt:1: key down needs one key name"},
        {"0 key down Shift\n", "bad.txt:1: unknown key \"Shift\""},
        {"0 key down l\n", "bad.txt:1: unknown key \"l\""},
        {"0 key up M\n", "bad.txt:1: key up M without a key down"},
        {"0 key down M\n1 key down M\n", "bad.txt:2: key down M while it is already held"},
        {"2 key down Up\n2 key up Up\n", "bad.txt:2: key up Up in the frame of its key down"},
        {std::string("0\0junk touch down 1 2\n", 22), "bad.txt:1: control byte 0 in the line"},
        {"0 touch down 1 2\x01\n", "bad.txt:1: control byte 1 in the line"},
        {"0x10 touch up\n", "bad.txt:1: \"0x10\" is not a frame number"},
        {"+3 touch up\n", "bad.txt:1: \"+3\" is not a frame number"},
        {"0 touch down 0x1p4 2\n", "bad.txt:1: \"0x1p4\" is not an x coordinate"},
        {"0 touch down 1e3 2\n", "bad.txt:1: \"1e3\" is not an x coordinate"},
        {"0 touch down 1 1.2.3\n", "bad.txt:1: \"1.2.3\" is not a y coordinate"},
        {"0 touch down 1 inf\n", "bad.txt:1: \"inf\" is not a y coordinate"},
        {"0 touch down " + std::string(10'000'000, '7') + "x 2\n",
         "bad.txt:1: \"7777777777777777777777777777777777777777...\" (10000001 characters) is not an x"},
    };
    for (const Case& c : cases) {
        try {
            ParseReplay(c.text, "bad.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReplayError& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test and the rest of the message is free.
            EXPECT_EQ(what.rfind(c.error, 0), 0u) << what.substr(0, 200);
            EXPECT_EQ(what.find('\n'), std::string::npos) << what.substr(0, 200);
            // Bad text is quoted in the message, so it must be cut: for ten million sevens and an
            // x it shows a short start and the length, 10000001.
            EXPECT_LT(what.size(), 200u);
        }
    }
}

TEST(Replay, PlainDecimalCoordinatesAreRead) {
    // Coordinates may carry a sign and leave out the digits on one side of the point, while a
    // frame number such as +3 is refused.
    auto e = ParseReplay("0 touch down -3.5 .5\n1 touch move 7. +12\n", "ok.txt");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].position, Vec2(-3.5f, 0.5f));
    EXPECT_EQ(e[1].position, Vec2(7.f, 12.f));
}

// Thousands of damaged scripts: each is read or refused with one short line, never a crash.
TEST(Replay, MutatedScriptsAreReadOrRefusedInOneLine) {
    const std::string valid =
        "# drag and keys\n0 touch down 640 360\n3 touch move 700.5 300\n9 touch up\n"
        "10 key down L\n12 key up L\n20 key down Left\n21 touch down 1 2\n30 key up Left\n";
    fuzz::Mutator mutator(17);
    for (int i = 0; i < 5000; ++i) {
        std::string text = mutator.Mutate(valid);
        // Either outcome passes, so the events are dropped. Only ReplayError is caught: another
        // exception type would leave the test body and fail it.
        try {
            ParseReplay(text, "fuzz.txt");
        } catch (const ReplayError& e) {
            std::string what = e.what();
            ASSERT_EQ(what.find('\n'), std::string::npos) << i;
            ASSERT_LT(what.size(), 200u) << i;
        }
    }
}

TEST(Replay, FolderIsRefused) {
    std::string dir = ::testing::TempDir() + "/ferrous-replay-folder";
    std::filesystem::create_directories(dir);
    try {
        LoadReplayFile(dir);
        ADD_FAILURE();
    } catch (const ReplayError& e) {
        EXPECT_EQ(std::string(e.what()), dir + ": is a folder, not a replay file");
    }
    std::filesystem::remove_all(dir);
}

TEST(Replay, UnreadableFileIsAReplayErrorNamingIt) {
    try {
        LoadReplayFile("/nonexistent/replay.txt");
        ADD_FAILURE();
    } catch (const ReplayError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/replay.txt: cannot read the replay file");
    }
    std::string path = ::testing::TempDir() + "/ferrous-replay.txt";
    std::ofstream(path) << "0 key down L\n1 key up F13\n";
    try {
        LoadReplayFile(path);
        ADD_FAILURE();
    } catch (const ReplayError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(path + ":2: unknown key \"F13\"", 0), 0u) << e.what();
    }
    std::remove(path.c_str());
}

// A device or a FIFO would be read for ever (/dev/zero grows without end, a FIFO waits for a
// writer): only a plain file is a replay.
TEST(Replay, DevicesAndFifosAreRefusedAtOnce) {
    std::string fifo = ::testing::TempDir() + "/ferrous-replay-fifo";
    // mkfifo fails if the name exists, so a leftover from an interrupted run has to go first.
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A load that read from these before checking their type would hang the test rather than fail
    // it.
    for (const std::string& path : {std::string("/dev/zero"), fifo}) {
        try {
            LoadReplayFile(path);
            ADD_FAILURE() << path;
        } catch (const ReplayError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": the replay file is not a regular file");
        }
    }
    std::remove(fifo.c_str());
}

}  // namespace
