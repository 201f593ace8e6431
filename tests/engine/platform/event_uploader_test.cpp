#include "engine/platform/event_uploader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "support/collector.h"

using engine::EventOutbox;
using engine::EventUploader;
using testsupport::Collector;
using testsupport::IdOf;
using testsupport::Reply;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "UPLOADKEY0123456789X";

class EventUploaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        dir = fs::temp_directory_path() / ("ferrous-uploader-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "analytics.jsonl").string();
        settings.url = collector.Url();
        settings.key = kKey;
        settings.poll = 10ms;
        settings.backoffBase = 20ms;
        settings.backoffMax = 160ms;
    }
    void TearDown() override {
        uploader.reset();
        // Whatever happened, the key went nowhere but the request header.
        for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        for (auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(Read(e.path()).find(kKey), std::string::npos) << e.path();
        for (auto& r : collector.Requests()) EXPECT_EQ(r.target.find(kKey), std::string::npos);
        fs::remove_all(dir);
    }

    // A start of the game: the outbox opened afresh and an uploader on it.
    void Start() {
        Open();
        StartUploader();
    }
    void Open() {
        uploader.reset();
        outbox = std::make_shared<EventOutbox>(path);
    }
    // Events appended between Open and this go out in full batches: the worker's first look
    // cannot fall between two appends.
    void StartUploader() { uploader = std::make_unique<EventUploader>(outbox, settings); }
    void Append(int from, int to) {
        for (int i = from; i < to; ++i) outbox->Append("{\"event\":\"e\",\"n\":" + std::to_string(i) + "}");
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static int NumberOf(const std::string& line) { return std::stoi(line.substr(line.find("\"n\":") + 4)); }
    bool AcceptedAtLeast(size_t n) {
        return collector.WaitFor([&] { return collector.Accepted().size() >= n; });
    }
    // Every event 0..n-1 arrived, in order, once each, and nothing is left to send.
    void ExpectDeliveredOnceInOrder(int n) {
        ASSERT_TRUE(AcceptedAtLeast(size_t(n)));
        ASSERT_TRUE(collector.WaitFor([&] { return outbox->Size() == 0; }, 2s));
        auto lines = collector.Accepted();
        ASSERT_EQ(lines.size(), size_t(n));
        std::set<std::string> ids;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(NumberOf(lines[size_t(i)]), i);
            ids.insert(IdOf(lines[size_t(i)]));
        }
        EXPECT_EQ(ids.size(), size_t(n));
    }

    Collector collector;
    fs::path dir;
    std::string path;
    engine::UploaderSettings settings;
    std::shared_ptr<EventOutbox> outbox;
    std::unique_ptr<EventUploader> uploader;
    engine::LogCapture log;
};

TEST_F(EventUploaderTest, EventsArriveInOrderOnceEachAcrossRestarts) {
    settings.maxEvents = 10;
    Start();
    Append(0, 25);
    ASSERT_TRUE(AcceptedAtLeast(25));
    uploader->Stop();
    Start();
    Append(25, 40);
    ExpectDeliveredOnceInOrder(40);
    for (auto& r : collector.Requests()) {
        EXPECT_EQ(r.target, "/events");
        EXPECT_EQ(r.headers["x-api-key"], kKey);
        EXPECT_EQ(r.headers["content-type"], "application/x-ndjson");
        EXPECT_LE(std::count(r.body.begin(), r.body.end(), '\n'), 10);
    }
}

TEST_F(EventUploaderTest, AfterTheCollectorWasDownEverythingArrives) {
    collector.Down();
    Start();
    Append(0, 30);
    std::this_thread::sleep_for(300ms);  // several failed tries, the waits growing to their cap
    collector.Up();
    Append(30, 35);
    ExpectDeliveredOnceInOrder(35);
    uploader.reset();
    EXPECT_EQ(log.Count("collector not reached"), 1) << "one line for the whole outage";
}

TEST_F(EventUploaderTest, CollectorAnswersDecideWhatHappensToABatch) {
    struct Case {
        const char* name;
        std::vector<Reply> script;
        int rejected;                       // events set aside
        std::chrono::milliseconds minWait;  // between the first two tries
    };
    const Case cases[] = {
        {"500 then 200 delivers once", {{500}}, 0, 0ms},
        {"400 sets the batch aside, the rest goes on", {{400}}, 2, 0ms},
        {"429 waits as Retry-After asks", {{429, "Retry-After: 1\r\n"}}, 0, 900ms},
        // The normal back-off (20 ms, half of it fixed) is the floor of a wait told by the collector.
        {"429 with Retry-After 0 waits the back-off", {{429, "Retry-After: 0\r\n"}}, 0, 10ms},
        {"429 with a date gone by waits the back-off",
         {{429, "Retry-After: Wed, 21 Oct 2015 07:28:00 GMT\r\n"}},
         0,
         10ms},
    };
    settings.maxEvents = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path);
        fs::remove(dir / "analytics.rejected.jsonl");
        collector.Script(c.script);
        size_t before = collector.Requests().size();
        size_t acceptedBefore = collector.Accepted().size();
        log.Clear();
        Open();
        Append(0, 4);
        StartUploader();
        ASSERT_TRUE(collector.WaitFor(
            [&] { return collector.Accepted().size() - acceptedBefore >= size_t(4 - c.rejected); }));
        ASSERT_TRUE(collector.WaitFor([&] { return outbox->Size() == 0; }, 2s));
        uploader.reset();

        auto requests = collector.Requests();
        ASSERT_GE(requests.size(), before + 2);
        EXPECT_GE(requests[before + 1].at - requests[before].at, c.minWait);
        auto accepted = collector.Accepted();
        std::vector<std::string> mine(accepted.begin() + long(acceptedBefore), accepted.end());
        ASSERT_EQ(mine.size(), size_t(4 - c.rejected));
        for (size_t i = 0; i < mine.size(); ++i) EXPECT_EQ(NumberOf(mine[i]), int(i) + c.rejected);

        std::string aside = Read(dir / "analytics.rejected.jsonl");
        EXPECT_EQ(std::count(aside.begin(), aside.end(), '\n'), c.rejected);
        EXPECT_EQ(log.Count("set aside in analytics.rejected.jsonl"), c.rejected ? 1 : 0);
    }
}

TEST_F(EventUploaderTest, QuitWaitsASecondAtMostAndTheBatchIsSentAgainWithItsIds) {
    collector.Script({{200, "", 10000}});
    Start();
    Append(0, 3);
    ASSERT_TRUE(collector.WaitForRequests(1));
    auto t0 = std::chrono::steady_clock::now();
    uploader->Stop();
    auto waited = std::chrono::steady_clock::now() - t0;
    EXPECT_GE(waited, 900ms);
    // The collector holds the answer for 10 s; a loaded machine may add to the 1 s wait, never 9 s.
    EXPECT_LT(waited, 4s);
    EXPECT_GT(outbox->Size(), 0u) << "no answer, so nothing left the outbox";

    Start();
    ExpectDeliveredOnceInOrder(3);
    // The held first try and the resend carry the same ids, so the collector counts each once. The
    // first try may hold fewer events than were appended, when the worker woke between appends.
    std::set<std::string> accepted;
    for (const std::string& line : collector.Accepted()) accepted.insert(IdOf(line));
    std::istringstream first(collector.Requests()[0].body);
    int held = 0;
    for (std::string line; std::getline(first, line);) {
        if (line.empty()) continue;
        ++held;
        EXPECT_EQ(accepted.count(IdOf(line)), 1u) << line;
    }
    EXPECT_GT(held, 0);
}

TEST_F(EventUploaderTest, WithoutAURLNothingIsSentAndTheOutboxStaysBounded) {
    settings.url.clear();
    uploader.reset();
    outbox = std::make_shared<EventOutbox>(path, 3000);
    uploader = std::make_unique<EventUploader>(outbox, settings);
    for (int round = 0; round < 3; ++round) {
        Append(round * 100, round * 100 + 100);
        ASSERT_TRUE(collector.WaitFor([&] { return outbox->Size() <= 3000; }, 2s));
        std::this_thread::sleep_for(30ms);
    }
    uploader.reset();
    EXPECT_TRUE(collector.Requests().empty());
    EXPECT_EQ(log.Count("oldest events"), 1) << "one line a day";
    std::string left = Read(path);
    EXPECT_NE(left.find("\"n\":299}"), std::string::npos);
}

// The file cut under the uploader (another program, a full disk repair): no spinning, no empty
// batches set aside, one warning, and what is appended afterwards still goes out.
TEST_F(EventUploaderTest, AnOutboxCutUnderTheUploaderIsReadAgainWithoutSpinning) {
    collector.Script({{200, "", 300}});
    Open();
    Append(0, 10);
    StartUploader();
    ASSERT_TRUE(collector.WaitForRequests(1));
    fs::resize_file(path, 0);
    Append(10, 12);
    ASSERT_TRUE(collector.WaitFor([&] { return collector.Accepted().size() >= 12; }, 10s));
    std::this_thread::sleep_for(200ms);
    uploader.reset();
    EXPECT_EQ(log.Count("set aside"), 0);
    EXPECT_LE(log.Count("shrank while it was read"), 1);
    EXPECT_LT(collector.Requests().size(), 10u);
    auto accepted = collector.Accepted();
    EXPECT_EQ(NumberOf(accepted.back()), 11);
}

// A key (or URL) with a line break would add headers of its own to the request: nothing is sent.
TEST_F(EventUploaderTest, AKeyWithALineBreakIsRefused) {
    settings.key = "KEY\r\nX-Injected: 1";
    Start();
    Append(0, 3);
    std::this_thread::sleep_for(100ms);
    uploader.reset();
    EXPECT_TRUE(collector.Requests().empty());
    EXPECT_EQ(log.Count("line break"), 1);
    EXPECT_EQ(outbox->Size(), fs::file_size(path));
}

// Two uploaders whose collectors both hang: asked to stop together, they take one quit wait.
TEST_F(EventUploaderTest, UploadersAskedTogetherStopInParallel) {
    Collector attribution;
    collector.Script({{200, "", 10000}});
    attribution.Script({{200, "", 10000}});
    Start();
    auto second = std::make_shared<EventOutbox>((dir / "attribution.jsonl").string());
    engine::UploaderSettings otherSettings = settings;
    otherSettings.url = attribution.Url();
    auto other = std::make_unique<EventUploader>(second, otherSettings);
    Append(0, 2);
    second->Append("{\"event\":\"install\"}");
    ASSERT_TRUE(collector.WaitForRequests(1));
    ASSERT_TRUE(attribution.WaitForRequests(1));
    auto t0 = std::chrono::steady_clock::now();
    uploader->RequestStop();
    other->RequestStop();
    uploader.reset();
    other.reset();
    auto waited = std::chrono::steady_clock::now() - t0;
    EXPECT_LT(waited, 1800ms);
}

}  // namespace
