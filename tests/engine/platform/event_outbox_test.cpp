#include "engine/platform/event_outbox.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "support/collector.h"

using engine::EventOutbox;
using testsupport::IdOf;
namespace fs = std::filesystem;

namespace {

class EventOutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        dir = fs::temp_directory_path() / ("ferrous-outbox-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "analytics.jsonl").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> Lines() const {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    static std::string Event(int n) { return "{\"event\":\"e\",\"n\":" + std::to_string(n) + "}"; }

    fs::path dir;
    std::string path;
    engine::LogCapture log;
};

TEST_F(EventOutboxTest, EachLineStartsWithAFreshId) {
    EventOutbox box(path);
    EXPECT_EQ(box.SetAsidePath(), (dir / "analytics.rejected.jsonl").string());
    std::set<std::string> ids;
    for (int i = 0; i < 500; ++i) ids.insert(box.Append(Event(i)));
    EXPECT_EQ(ids.size(), 500u);
    EXPECT_EQ(box.Append("{}").size(), 36u);
    EXPECT_TRUE(box.Append("not an object").empty());
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 501u);
    EXPECT_EQ(lines[7], "{\"id\":\"" + IdOf(lines[7]) + "\",\"event\":\"e\",\"n\":7}");
    EXPECT_EQ(lines[500], "{\"id\":\"" + IdOf(lines[500]) + "\"}");
    EXPECT_EQ(box.Size(), fs::file_size(path));
}

TEST_F(EventOutboxTest, WhatAKillLeftIsRepairedOnOpening) {
    // An event from before ids, one with its id, and half a line cut off by a kill.
    std::ofstream(path) << "{\"event\":\"old\"}\n"
                           "{\"id\":\"kept-id\",\"event\":\"new\"}\n"
                           "{\"id\":\"cut\",\"eve";
    EventOutbox box(path);
    EXPECT_EQ(log.Count("partly written last line"), 1);
    box.Append(Event(3));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(IdOf(lines[0]).size(), 36u) << lines[0];
    EXPECT_NE(lines[0].find("\"event\":\"old\""), std::string::npos);
    EXPECT_EQ(IdOf(lines[1]), "kept-id");
    EXPECT_NE(lines[2].find("\"n\":3"), std::string::npos);

    // The ids given on repair are written down: a second opening keeps them and warns no more.
    std::string given = IdOf(lines[0]);
    log.Clear();
    EventOutbox again(path);
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(IdOf(Lines()[0]), given);
}

TEST_F(EventOutboxTest, PeekTakesWholeLinesWithinBothLimits) {
    EventOutbox box(path);
    for (int i = 0; i < 10; ++i) box.Append(Event(i));
    const size_t line = Lines()[0].size() + 1;
    struct Case {
        int maxEvents;
        size_t maxBytes;
        int events;
    };
    for (Case c : {Case{100, 64 << 10, 10}, Case{4, 64 << 10, 4}, Case{100, 3 * line + line / 2, 3}}) {
        SCOPED_TRACE(std::to_string(c.maxEvents) + " events, " + std::to_string(c.maxBytes) + " bytes");
        EventOutbox::Batch b = box.Peek(0, c.maxEvents, c.maxBytes);
        EXPECT_EQ(b.events, c.events);
        EXPECT_EQ(b.body.size(), size_t(c.events) * line);
        EXPECT_FALSE(b.oversize);
    }
    EventOutbox::Batch big = box.Peek(0, 100, line / 2);
    EXPECT_TRUE(big.oversize);
    EXPECT_EQ(big.events, 1);
    EXPECT_EQ(big.body.size(), line);
    // Further on: the lines after those already taken.
    EventOutbox::Batch later = box.Peek(8 * line, 100, 64 << 10);
    EXPECT_EQ(later.events, 2);
    EXPECT_NE(later.body.find("\"n\":8}"), std::string::npos);
    EXPECT_EQ(box.Peek(10 * line, 100, 64 << 10).events, 0);
}

TEST_F(EventOutboxTest, DroppingSentLinesKeepsWhatIsAppendedMeanwhile) {
    EventOutbox box(path);
    constexpr int kEvents = 3000;
    std::thread game([&] {
        for (int i = 0; i < kEvents; ++i) box.Append(Event(i));
    });
    std::vector<std::string> sent;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (int(sent.size()) < kEvents && std::chrono::steady_clock::now() < deadline) {
        EventOutbox::Batch b = box.Peek(0, 20, 64 << 10);
        if (b.events == 0) continue;
        ASSERT_TRUE(box.DropFront(b.body.size()));
        for (size_t at = 0; at < b.body.size(); at = b.body.find('\n', at) + 1)
            sent.push_back(b.body.substr(at, b.body.find('\n', at) - at));
    }
    game.join();
    ASSERT_EQ(int(sent.size()), kEvents);
    for (int i = 0; i < kEvents; ++i)
        ASSERT_NE(sent[size_t(i)].find("\"n\":" + std::to_string(i) + "}"), std::string::npos) << i;
    EXPECT_EQ(box.Size(), 0u);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(EventOutboxTest, OverTheBoundTheOldestGo) {
    EventOutbox box(path, 4000);
    for (int i = 0; i < 100; ++i) box.Append(Event(i));
    int dropped = box.KeepInBounds();
    auto lines = Lines();
    EXPECT_EQ(dropped + int(lines.size()), 100);
    EXPECT_LE(fs::file_size(path), 3600u);
    EXPECT_GT(fs::file_size(path), 3400u);
    EXPECT_NE(lines.back().find("\"n\":99}"), std::string::npos) << "the newest stay";
    EXPECT_EQ(box.KeepInBounds(), 0) << "within bounds nothing goes";
}

}  // namespace

namespace {

// Only a plain file is an outbox: a FIFO would hang the game's thread on the first append (no one
// reads it), a link would take the events anywhere. Both are refused at open with one line.
TEST_F(EventOutboxTest, AFifoOrALinkInPlaceOfTheOutboxIsNotUsed) {
    const fs::path outside = dir / "outside";
    std::ofstream(outside) << "keep\n";
    for (int kind = 0; kind < 2; ++kind) {
        fs::remove(path);
        if (kind == 0)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            fs::create_symlink(outside, path);
        log.Clear();
        EventOutbox box(path);
        EXPECT_TRUE(box.Append(Event(1)).empty());
        EXPECT_EQ(log.Count("cannot be opened"), 1) << kind;
    }
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep\n");
}

// The temporary file of a rewrite is made new: a link standing under its name is removed, never
// written through.
TEST_F(EventOutboxTest, ALinkInPlaceOfTheTemporaryFileIsNotWrittenThrough) {
    const fs::path outside = dir / "outside";
    std::ofstream(outside) << "keep\n";
    EventOutbox box(path);
    for (int i = 0; i < 4; ++i) box.Append(Event(i));
    fs::create_symlink(outside, path + ".tmp");
    auto first = box.Peek(0, 2, 1 << 16);
    ASSERT_TRUE(box.DropFront(first.body.size()));
    EXPECT_EQ(Lines().size(), 2u);
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep\n");
}

// A huge (sparse) outbox is read within its bound: only its newest events are kept, one line says so.
TEST_F(EventOutboxTest, AnOutboxFarOverItsBoundIsReadWithinIt) {
    {
        std::ofstream out(path, std::ios::binary);
        out << "{\"id\":\"old\",\"n\":0}\n";
    }
    fs::resize_file(path, uintmax_t(1) << 30);  // a gigabyte of nothing
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "\n{\"id\":\"new\",\"n\":1}\n";
    }
    EventOutbox box(path, 3000);
    EXPECT_LE(box.Size(), 3000u);
    EXPECT_EQ(log.Count("dropped its oldest"), 1);
    auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "{\"id\":\"new\",\"n\":1}");
    EXPECT_LE(fs::file_size(path), 3000u);
}

// The file cut under the outbox: a peek says so instead of handing out bytes that are not there, and
// after a resync the outbox holds what the file holds.
TEST_F(EventOutboxTest, AFileCutUnderTheOutboxIsReportedAndResynced) {
    EventOutbox box(path);
    for (int i = 0; i < 5; ++i) box.Append(Event(i));
    fs::resize_file(path, 0);
    EXPECT_TRUE(box.Peek(0, 10, 1 << 16).unreadable);
    box.Resync();
    EXPECT_EQ(box.Size(), 0u);
    box.Append(Event(9));
    auto batch = box.Peek(0, 10, 1 << 16);
    EXPECT_FALSE(batch.unreadable);
    EXPECT_EQ(batch.events, 1);
}

}  // namespace

namespace {

// An event's id comes from the save's seed and what the event is: the same pair always gives the
// same id (a resend after a kill is dropped by the collector), any other pair another one.
TEST(EventIdForTest, TheSameEventOfTheSameSaveKeepsItsId) {
    const std::string a = engine::EventIdFor("seed-1", "Day_progression\nDay_start\n1");
    EXPECT_EQ(a, engine::EventIdFor("seed-1", "Day_progression\nDay_start\n1"));
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(a[14], '8');
    std::set<std::string> ids{a};
    for (const char* name : {"Day_progression\nDay_start\n2", "Day_progression\nDay_complete\n1", "install"})
        ids.insert(engine::EventIdFor("seed-1", name));
    ids.insert(engine::EventIdFor("seed-2", "Day_progression\nDay_start\n1"));
    EXPECT_EQ(ids.size(), 5u);
}

}  // namespace
