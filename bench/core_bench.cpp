/*
 * Times two engine costs: a headless frame over 10000 moving objects, and 50 preference writes
 * with their commit.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/core.h"
#include "engine/platform/prefs.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float phase = 0.f;
    void OnFrame() override {
        phase += Time::DeltaTime();
        transform().SetLocalPosition({phase, 0.f, 0.f});
    }
};

void BM_Frame_10kObjects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) CreateObject("o")->AddComponent<Spinner>();
    // One frame runs untimed, so first-frame work stays out of the measurement.
    world.RunFrames(1);
    for (auto _ : state) world.Frame(World::kHeadlessFrameTime);
}
BENCHMARK(BM_Frame_10kObjects)->Unit(benchmark::kMicrosecond);

void BM_Prefs_Commit_50Writes(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("ferrous-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner block ends the store's life before its folder is removed.
        PrefStore store(PrefStore::FileIn(dir.string()));
        int v = 0;
        for (auto _ : state) {
            // `++v` gives every write a new value: 1 to 50 in the first pass, 51 to 100 in the
            // next.
            for (int i = 0; i < 50; ++i) store.SetInt("key" + std::to_string(i), ++v);
            store.Commit();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Prefs_Commit_50Writes)->Unit(benchmark::kMicrosecond);

}  // namespace
