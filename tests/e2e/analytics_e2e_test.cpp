// Delivery through the real executable: the game is killed while a batch is on its way, then
// started again; the collectors (threads of this test on 127.0.0.1) end up with every event, and
// counting by id nothing twice.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <set>

#include "e2e/e2e_support.h"
#include "support/collector.h"

// The fixture passes the addresses and keys of two local collectors through the environment, which
// the spawned game inherits, and keeps one data folder for the killed run and the restarts. The
// test holds the reply to the first batch, kills the game in that window and reruns it until its
// outbox file is empty. The ids the collectors accepted are then compared with the game's own log.
extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::Collector;
using testsupport::IdOf;

namespace {

// The two keys differ, so a key sent to the wrong collector fails the header checks.
constexpr const char* kEventsKey = "EVENTSKEY01234567890";
constexpr const char* kAttributionKey = "AttributionKey0123456";

class AnalyticsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("FERROUS_ANALYTICS_URL", events.Url().c_str(), 1);
        setenv("FERROUS_ANALYTICS_KEY", kEventsKey, 1);
        setenv("FERROUS_ATTRIBUTION_URL", attribution.Url().c_str(), 1);
        setenv("FERROUS_ATTRIBUTION_KEY", kAttributionKey, 1);
    }
    // Later tests in this process would otherwise start games pointed at collectors that are gone.
    void TearDown() override {
        for (const char* name : {"FERROUS_ANALYTICS_URL", "FERROUS_ANALYTICS_KEY", "FERROUS_ATTRIBUTION_URL",
                                 "FERROUS_ATTRIBUTION_KEY"})
            unsetenv(name);
    }

    // Starts the game headless with no end; the caller kills it.
    pid_t Spawn() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // A named string, because argv keeps a pointer into it until the spawn.
        std::string dataDir = data.string();
        const char* argv[] = {FERROUS_EXE, "--headless", "--data-dir", dataDir.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        posix_spawn(&pid, FERROUS_EXE, &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    static std::set<std::string> Ids(const std::vector<std::string>& lines) {
        // A batch delivered twice adds its ids once, which is how a collector recognises a resend.
        std::set<std::string> ids;
        for (auto& l : lines) ids.insert(IdOf(l));
        return ids;
    }

    Collector events, attribution;
    // Must stay above data, whose initialiser reads scratch.path.
    e2e::ScratchDir scratch{"analytics"};
    fs::path data = scratch.path / "data";
};

TEST_F(AnalyticsE2E, AKillDuringASendLosesNothingAndCountsNothingTwice) {
    events.Script({{200, "", 60000}});  // held until the game is gone
    pid_t pid = Spawn();
    ASSERT_GT(pid, 0);
    // Stored instead of asserted here: a failed assertion leaves the test at once, and the game
    // has to be killed and reaped first.
    bool sending = events.WaitForRequests(1, 30s);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(sending) << "the first run never sent a batch";
    // The held request must show status 0 before its body is taken as the batch that was in doubt.
    ASSERT_TRUE(Collector::WaitFor([&] { return events.Requests()[0].status == 0; }, 5s));
    std::string held = events.Requests()[0].body;
    ASSERT_FALSE(held.empty());

    // Starts until the outbox is empty; the first one sends at once, more are only a margin.
    for (int run = 0; run < 3 && fs::file_size(data / "analytics.jsonl") > 0; ++run)
        ASSERT_EQ(e2e::RunGame("--headless --data-dir " + data.string() + " --frames 300").code, 0);
    // The loop also ends after three runs, so an empty outbox still has to be checked.
    EXPECT_EQ(fs::file_size(data / "analytics.jsonl"), 0u);

    std::string log = e2e::ReadFile(data / "ferrous.log");
    std::set<std::string> delivered = Ids(events.Accepted());
    // A lost event makes the set smaller than the log's count, and one resent under a new id makes
    // it larger.
    EXPECT_EQ(int(delivered.size()), e2e::CountOf(log, "////")) << "every event once, counted by id";
    // The interrupted batch has to arrive under the ids it had before the kill.
    for (const std::string& id : Ids({held})) EXPECT_TRUE(delivered.count(id)) << id;

    std::vector<std::string> installs = attribution.Accepted();
    ASSERT_FALSE(installs.empty());
    // The install may be delivered more than once, but under a single id.
    EXPECT_EQ(Ids(installs).size(), 1u) << "one install";
    EXPECT_NE(installs[0].find("\"event\":\"install\""), std::string::npos);
    EXPECT_EQ(attribution.Requests()[0].headers["x-api-key"], kAttributionKey);
    EXPECT_EQ(events.Requests()[0].headers["x-api-key"], kEventsKey);

    // Keys belong in request headers alone, so neither may turn up in the log, the outboxes or the
    // store.
    for (const char* file : {"ferrous.log", "analytics.jsonl", "attribution.jsonl", "prefs.sqlite"}) {
        std::string text = e2e::ReadFile(data / file);
        EXPECT_EQ(text.find(kEventsKey), std::string::npos) << file;
        EXPECT_EQ(text.find(kAttributionKey), std::string::npos) << file;
    }
}

}  // namespace
