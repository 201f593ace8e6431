// Ground budget: a day change of the largest shipped yard, headless. One full InitDay (every tile
// takes its new look, the open ones find their neighbours and describe their pieces, the starting
// yard's pieces stand three frames later) and then the 7 s look-around, in which the camera's turn
// brings every other piece into view and it is created and grows in. Reports the worst frame of the
// look-around (budget 2 ms) and the worst frame of the whole change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "content/boot.h"
#include "content/flow/flow_data.h"
#include "content/ground/ground_data.h"
#include "engine/core/core.h"
#include "engine/physics/layers.h"
#include "engine/platform/prefs.h"
#include "game/common/GameCamera.h"
#include "game/ground/GroundController.h"
#include "game/progression/LocationSettings.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double FrameMs() {
    auto t0 = Clock::now();
    World::Current().Frame(World::kHeadlessFrameTime);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_Ground_DayChange(benchmark::State& state) {
    Log::SetStderr(false);
    Prefs::Use(nullptr);
    World world;
    content::Load({FERROUS_CONTENT_DIR, ""});
    // The location with the most tiles.
    const content::LocationData* largest = nullptr;
    size_t tiles = 0;
    for (const auto& loc : content::Flow().locations) {
        size_t n = content::Ground().at(loc.key).tiles.size();
        if (n > tiles) tiles = n, largest = &loc;
    }
    game::GameCamera* camera = nullptr;
    {
        BuildScope scope;
        camera = CreateObject("Rig")->AddComponent<game::GameCamera>();
    }
    auto load = SceneManager::LoadAdditive(largest->scene);
    while (!load->isDone) world.RunFrames(1);
    auto* settings = world.FindObjectOfType<game::LocationSettings>();
    game::GroundController* ground = settings->GroundController();
    Transform* start = settings->CameraAnimStartPoint();

    double worstLook = 0.0, worstChange = 0.0, initDay = 0.0;
    size_t pieces = 0;
    for (auto _ : state) {
        // The yard as day 1 stands when the player wins it.
        ground->FirstLoad(1);
        world.RunFrames(60);
        camera->transform().SetPositionAndRotation(start->position(), start->rotation());

        auto t0 = Clock::now();
        ground->OnBorderCreateScenario(2);
        double first = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() + FrameMs();
        double worst = first;
        for (int f = 1; f < 30; ++f) worst = std::max(worst, FrameMs());  // 0.5 s until the look-around
        bool done = false;
        camera->LookAtBorders([ground] { ground->OnCameraLook(); }, [&done] { done = true; });
        double look = 0.0;
        while (!done) look = std::max(look, FrameMs());
        auto total = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(total);
        initDay = std::max(initDay, first);
        worstLook = std::max(worstLook, look);
        worstChange = std::max(worstChange, std::max(worst, look));
        pieces = ground->createdItems().size();
        if (!ground->waitingForCamera().empty()) state.SkipWithError("pieces left unseen by the look-around");
    }
    state.counters["tiles"] = double(tiles);
    state.counters["pieces"] = double(pieces);
    state.counters["initday_frame_ms"] = initDay;
    state.counters["worst_look_frame_ms"] = worstLook;
    state.counters["worst_frame_ms"] = worstChange;
    Layers::Reset();
}
BENCHMARK(BM_Ground_DayChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
