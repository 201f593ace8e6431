// Production budgets: one frame of a busy conveyor (16 scrap groups of 12 pieces, each piece casting
// its ray to the belt), and a day's junk of a big yard (5,000 pieces) registering, being sorted into
// weight classes and classified by one magnet upgrade.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/JunkSorter.h"
#include "game/common/LevelProgress.h"
#include "game/common/Resource.h"
#include "game/production/Scrap.h"
#include "game/production/ScrapGroup.h"
#include "game/progression/GameManager.h"

namespace {

using namespace engine;

constexpr int kScrapLine = 12;

// The setup both benchmarks share. It has to be constructed before they create objects or touch
// the resource, since it makes the world and the materials they use.
struct Game {
    World world;
    game::Resource* resource = nullptr;

    Game() {
        Log::SetStderr(false);
        Prefs::Use(nullptr);
        Layers::Reset();
        Layers::SetName(kScrapLine, "ScrapLine");
        BuildScope scope;
        CreateObject("GameManager")->AddComponent<game::GameManager>();
        resource = CreateObject("Resource")->AddComponent<game::Resource>();
        resource->trashActiveMaterial = Material::Create(Color::White());
        resource->trashPassiveMaterial = Material::Create(Color::Black());
    }
    // The layer names live outside the world, so they are reset here or the next benchmark would
    // inherit them.
    ~Game() { Layers::Reset(); }
};

void BM_Conveyor_16Groups(benchmark::State& state) {
    Game g;
    // The template holds a function that builds one piece. The resource's prefab list below gets
    // this single entry, so the groups have just one kind of scrap to pick from.
    Template::Register("BenchScrap", [] {
        GameObject* o = CreateObject("BenchScrap");
        o->transform().SetLocalScale(Vec3{0.2f});
        o->AddComponent<MeshRenderer>(Mesh::Box(), nullptr);
        o->AddComponent<game::Scrap>();
        return o;
    });
    g.resource->scrapPrefabs = {Template::Named("BenchScrap")};
    // Slow enough that no group reaches the end of the path while the benchmark runs.
    g.resource->shredderSpeedCoefficient = 0.001f;
    {
        BuildScope scope;
        GameObject* belt = CreateObject("Belt");
        belt->SetLayer(kScrapLine);
        // Centred at 20 and 60 long, the belt spans x -10 to 50, under all the groups and the
        // whole path. Its top is at 0.25 + 0.25 = 0.5, half a unit below the groups' origins.
        belt->transform().SetPosition({20.f, 0.25f, 0.f});
        belt->AddComponent<BoxCollider>(Vec3{60.f, 0.5f, 3.f});
    }
    std::vector<Handle<Transform>> path;
    // The path starts at 30, ahead of the last group, which stands at 15 * 1.5 = 22.5.
    for (float x : {30.f, 40.f, 45.f, 46.f}) {
        Transform* t = &CreateObject("Path")->transform();
        t->SetPosition({x, 1.f, 0.f});
        path.emplace_back(t);
    }
    for (int i = 0; i < 16; ++i) {
        GameObject* o;
        {
            BuildScope scope;
            o = CreateObject("Group");
            // Steps of 1.5 leave 0.7 between neighbouring trigger boxes, which are 0.8 wide.
            o->transform().SetPosition({1.5f * float(i), 1.f, 0.f});
            o->AddComponent<BoxCollider>(Vec3{0.8f, 0.3f, 0.8f}, vec3::zero, true);
            o->AddComponent<game::ScrapGroup>();
        }
        o->GetComponent<game::ScrapGroup>()->Init({{2.f, 3.f}, {4.f, 5.f}}, 12, path, nullptr);
    }
    // These frames run before the timing, so the groups' first frames are not measured.
    g.world.RunFrames(5);
    for (auto _ : state) g.world.Frame(World::kHeadlessFrameTime);
    // A check on the load: 16 groups with all their pieces give 192.
    state.counters["scraps"] = double(g.world.FindObjectsOfType<game::Scrap>().size());
}
BENCHMARK(BM_Conveyor_16Groups)->Unit(benchmark::kMillisecond);

void BM_JunkLoad_5k(benchmark::State& state) {
    Game g;
    std::vector<game::CollactableCube*> junk;
    {
        BuildScope scope;
        for (int i = 0; i < 5000; ++i) {
            GameObject* o = CreateObject("Junk");
            o->transform().SetPosition({float(i % 100) * 1.2f, 0.5f, float(i / 100) * 1.2f});
            o->AddComponent<BoxCollider>(Vec3{0.8f});
            auto* r = o->AddComponent<MeshRenderer>(Mesh::Box(), g.resource->trashPassiveMaterial);
            auto* c = o->AddComponent<game::CollactableCube>();
            // Identifiers are unique, 100000 to 104999, while the ids below repeat.
            c->_identifier = 100000 + i;
            c->id = 1 + i % 12;
            // The weight cycles every 60 pieces and the id every 12, so a weight belongs to one id
            // and each id covers five weights. Piece 75 gets id 4 and weight 15.5.
            c->_weight = 0.5f + float(i % 60);  // classes 0 to 59
            c->_meshRenderers = {r};
            junk.push_back(c);
        }
        // Registration is the piece's first frame; the benchmark calls it itself.
        for (auto* c : junk) c->SetEnabled(false);
    }
    for (auto _ : state) {
        // The sorter and the progress keep their state between iterations, so both are cleared
        // before the same pieces load again. The order matters: all pieces load, then they are
        // sorted, then the upgrade classifies them. The resets are part of the measured time.
        game::JunkSorter::Reset();
        game::LevelProgress::Reset();
        for (auto* c : junk) c->Load();
        game::JunkSorter::Sort();
        game::JunkSorter::OnUpgrade(30);
        benchmark::DoNotOptimize(game::JunkSorter::GetActivatedJunkTypes().size());
    }
    // The sorter's state outlasts this function, so it is cleared while the pieces still exist.
    game::JunkSorter::Reset();
}
BENCHMARK(BM_JunkLoad_5k)->Unit(benchmark::kMillisecond);

}  // namespace
