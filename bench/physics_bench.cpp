// Physics budgets: the junk of a big yard (5,000 static boxes) with 20 trigger volumes moving through
// it, stepped once; and 500 short downward rays against the same yard.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace {

using namespace engine;

// The grid is 100 x 50 = 5,000 boxes. At 1.2 apart their centres run from 0 to 118.8 in x and from
// 0 to 58.8 in z, and the trigger patches and ray origins below are chosen to stay inside that.
constexpr int kJunkColumns = 100;
constexpr int kJunkRows = 50;
constexpr float kSpacing = 1.2f;

// The world is declared first, so it exists before the constructor creates objects in it and
// outlives the list, whose pointers own nothing.
struct Yard {
    World world;
    std::vector<GameObject*> triggers;

    Yard() {
        Layers::Reset();
        Layers::SetName(15, "ActiveJunk");
        for (int x = 0; x < kJunkColumns; ++x)
            for (int z = 0; z < kJunkRows; ++z) {
                GameObject* g = CreateObject("junk");
                g->SetLayer(15);
                g->transform().SetPosition({float(x) * kSpacing, 0.5f, float(z) * kSpacing});
                // Angles come from the indices, not a random source, so each run measures the same
                // yard: x 10, z 5 gives 135 % 90 = 45 degrees.
                g->transform().SetEulerAngles({0.f, float((x * 7 + z * 13) % 90), 0.f});
                g->AddComponent<BoxCollider>(Vec3{0.8f + 0.01f * float(x % 20), 1.f, 0.9f});
            }
        for (int i = 0; i < 20; ++i) {
            GameObject* t = CreateObject("trigger");
            t->AddComponent<BoxCollider>(Vec3{2.f, 2.f, 2.f}, vec3::zero, true);
            triggers.push_back(t);
        }
        // The triggers take their places before three unmeasured steps, so the yard's first steps
        // stay out of the timings.
        MoveTriggers(0);
        for (int i = 0; i < 3; ++i) PhysicsWorld::Current().PhysicsStep(0.02f);
    }

    // Each trigger circles over its own patch of the yard.
    void MoveTriggers(int step) {
        for (size_t i = 0; i < triggers.size(); ++i) {
            // Positions follow from the step number alone, so no error builds up. Trigger 7 has
            // column 2 and row 1, so it circles (60, 1, 22), 6 wide in x and 4 in z.
            float a = 0.05f * float(step) + float(i);
            Vec3 c{10.f + float(i % 5) * 25.f, 1.f, 10.f + float(i / 5) * 12.f};
            triggers[i]->transform().SetPosition(c + Vec3{std::cos(a) * 6.f, 0.f, std::sin(a) * 4.f});
        }
    }
};

void BM_Physics_Step_5kStatic_20Triggers(benchmark::State& state) {
    Yard yard;
    PhysicsWorld& physics = PhysicsWorld::Current();
    int step = 0;
    for (auto _ : state) {
        // Counting starts at 1 because the constructor already placed the triggers for step 0.
        yard.MoveTriggers(++step);
        physics.PhysicsStep(0.02f);
    }
    state.counters["pairs"] = double(physics.triggerPairCount());
}
BENCHMARK(BM_Physics_Step_5kStatic_20Triggers)->Unit(benchmark::kMicrosecond);

void BM_Physics_Raycast_500(benchmark::State& state) {
    Yard yard;
    PhysicsWorld& physics = PhysicsWorld::Current();
    std::vector<Vec3> origins;
    // 25 columns by 20 rows of origins, from (0.3, 0.2) to (113.1, 55.3). From height 3 a ray of 5
    // reaches down to -2, past the box tops at 1.
    for (int i = 0; i < 500; ++i)
        origins.push_back({float(i % 25) * 4.7f + 0.3f, 3.f, float(i / 25) * 2.9f + 0.2f});
    int hits = 0;
    for (auto _ : state) {
        // Cleared for each pass, so the counter tells the hits of one pass and not a running
        // total.
        hits = 0;
        RaycastHit hit;
        for (const Vec3& o : origins) hits += physics.Raycast(o, vec3::down, 5.f, kAllLayers, &hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_Physics_Raycast_500)->Unit(benchmark::kMicrosecond);

}  // namespace
