#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/core.h"
#include "game/progression/Analytics.h"
#include "tests/support/collector.h"

using game::Analytics;
namespace fs = std::filesystem;

namespace {

// A scratch outbox; emptied every so often so a long run does not fill the disk.
struct ScratchOutbox {
    ScratchOutbox() {
        fs::create_directories(dir);
        Reset();
    }
    ~ScratchOutbox() {
        Analytics::StopUploads();
        Analytics::SetOutbox("");
        fs::remove_all(dir);
    }
    void Reset() {
        fs::remove(path);
        Analytics::SetOutbox(path.string());
    }
    fs::path dir = fs::temp_directory_path() / ("ferrous-bench-analytics-" + std::to_string(::getpid()));
    fs::path path = dir / "analytics.jsonl";
};

// What the game pays on its own thread for one event: the log line, the JSON line, its id, the write.
void BM_Analytics_AppendEvent(benchmark::State& state) {
    engine::Log::SetStderr(false);
    ScratchOutbox outbox;
    int n = 0;
    for (auto _ : state) {
        Analytics::DayCompletePercentage(3, n % 101);
        if (++n % 50000 == 0) {
            state.PauseTiming();
            outbox.Reset();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Analytics_AppendEvent)->Unit(benchmark::kMicrosecond);

class Wanderer : public engine::Component {
public:
    void OnFrame() override { transform().SetLocalPosition({engine::Time::DeltaTime(), 0.f, 0.f}); }
};

// A frame of 2000 moving objects with one event in it, with the uploader idle (no URL) or sending
// every event to a collector on this machine: the two should cost the same.
void AnalyticsFrame(benchmark::State& state, bool sending) {
    engine::Log::SetStderr(false);
    testsupport::Collector collector;
    if (sending) {
        setenv("FERROUS_ANALYTICS_URL", collector.Url().c_str(), 1);
        setenv("FERROUS_ANALYTICS_KEY", "BENCHKEY000000000000", 1);
    }
    {
        ScratchOutbox outbox;
        engine::World world;
        for (int i = 0; i < 2000; ++i) engine::CreateObject("o")->AddComponent<Wanderer>();
        // A backlog, so the uploader is busy from its first pass on.
        for (int i = 0; i < 1000; ++i) Analytics::DayCompletePercentage(2, i % 101);
        engine::CreateObject("Analytics")->AddComponent<Analytics>();
        world.RunFrames(1);
        int n = 0;
        for (auto _ : state) {
            Analytics::DayCompletePercentage(3, ++n % 101);
            world.Frame(engine::World::kHeadlessFrameTime);
        }
        state.counters["sent"] = double(collector.Accepted().size());
    }
    unsetenv("FERROUS_ANALYTICS_URL");
    unsetenv("FERROUS_ANALYTICS_KEY");
}
void BM_Analytics_Frame_Idle(benchmark::State& state) {
    AnalyticsFrame(state, false);
}
void BM_Analytics_Frame_Sending(benchmark::State& state) {
    AnalyticsFrame(state, true);
}
BENCHMARK(BM_Analytics_Frame_Idle)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Analytics_Frame_Sending)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
