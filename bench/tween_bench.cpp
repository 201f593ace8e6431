#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/core.h"
#include "engine/tween/tween_system.h"

// Counts every heap allocation of the benchmark executable, so that a benchmark can report how many
// it made per iteration. It only counts; memory comes from malloc as usual.
namespace {
std::atomic<size_t> gAllocations{0};
}  // namespace

void* operator new(size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
// The compiler cannot see that the replaced new above pairs with free here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

using namespace engine;

namespace {

struct Gauge : Component {
    float value = 0.f;
};

// 5,000 float tweens on components and 5,000 vector tweens on transforms, all running (endless
// back-and-forth), advanced one frame per iteration.
void BM_Tween_Update_10k(benchmark::State& state) {
    World world;
    tween::Reserve(10000, 100);
    for (int i = 0; i < 5000; ++i) {
        GameObject* obj = CreateObject("tweened");
        Gauge* g = obj->AddComponent<Gauge>();
        tween::Property(
            g, [g] { return g->value; }, [g](float v) { g->value = v; }, 1.f, 2.f)
            .Looping(-1, LoopMode::BackAndForth);
        tween::MoveLocalTo(obj->transform(), {1.f, 2.f, float(i)}, 3.f).Looping(-1, LoopMode::BackAndForth);
    }
    TweenSystem& tweens = TweenSystem::Current();
    const float dt = World::kHeadlessFrameTime;
    tweens.Animate(dt, dt);  // past their start: start values read
    if (tweens.tweenCount() != 10000) state.SkipWithError("tweens did not start");

    const size_t before = gAllocations.load();
    for (auto _ : state) tweens.Animate(dt, dt);
    const size_t allocations = gAllocations.load() - before;
    state.counters["allocs_per_frame"] =
        double(allocations) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["tweens"] = tweens.tweenCount();
}
BENCHMARK(BM_Tween_Update_10k)->Unit(benchmark::kMicrosecond);

}  // namespace
