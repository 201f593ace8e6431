/*
 * Builds one crowded screen and times two things on it: turning it into overlay quads, and finding
 * what lies under a single point. Both benchmarks go the same way: make a world, set a portrait
 * screen size, build the canvas, loop, then put the screen size back. The screen is built once
 * outside the loop and nothing on it changes between iterations, so the figures are for a still
 * interface.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace {

// A busy screen: 20 panels under canvas groups, each with a background, a row of 10 tiles, a button
// with a label and two more labels: 300 objects, 60 texts.
void BuildScreen(Canvas* canvas) {
    // The same size the benchmarks give the screen.
    canvas->SetReferenceResolution({1080, 1920});
    for (int p = 0; p < 20; ++p) {
        GameObject* panel = CreateObject("panel", &canvas->transform());
        // Offsets run from 20 to 1825 in steps of 95, five more than the panel's height, so
        // neighbours do not overlap.
        panel->AddComponent<UIRect>()->Place({0.5f, 0.f}, {1000, 90}, {0, 20.f + 95.f * float(p)});
        panel->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
        panel->AddComponent<Image>()->SetColor(Color::Hex(0x203040));
        GameObject* row = CreateObject("row", &panel->transform());
        row->AddComponent<UIRect>()->Place({0.f, 0.5f}, {600, 60}, {10, 0});
        row->AddComponent<HorizontalRow>()->spacing = 4.f;
        // Tiles get a size but no place, which is the row's work. Ten of 50 with nine gaps of 4
        // take 536 of its 600.
        for (int t = 0; t < 10; ++t) {
            GameObject* tile = CreateObject("tile", &row->transform());
            tile->AddComponent<UIRect>()->SetSizeDelta({50, 50});
            tile->AddComponent<Image>()->SetColor(Color::Green());
        }
        GameObject* button = CreateObject("button", &panel->transform());
        button->AddComponent<UIRect>()->Place({1.f, 0.5f}, {200, 70}, {-10, 0});
        button->AddComponent<Image>();
        button->AddComponent<Button>()->AddListener([] {});
        for (int l = 0; l < 3; ++l) {
            // The first label sits on the button, the other two on the panel at offsets 120 and
            // 240.
            GameObject* label = CreateObject("label", l == 0 ? &button->transform() : &panel->transform());
            label->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {180, 40}, {float(l) * 120.f, 0});
            // The number differs for each label, so no two texts are equal: panel 2, label 1 reads
            // "Level 7 1250 kg".
            label->AddComponent<Text>()->SetText("Level " + std::to_string(p * 3 + l) + " 1250 kg");
        }
    }
}

void BM_UI_FillOverlay_300Objects(benchmark::State& state) {
    World world;
    Screen::SetSize(1080, 1920);
    BuildScreen(CreateObject("Canvas")->AddComponent<Canvas>());
    OverlayBatch batch;
    for (auto _ : state) {
        // Emptied first, so the quads counter after the loop is that of one fill.
        batch.Clear();
        UISystem::Get().FillOverlay(batch);
        benchmark::DoNotOptimize(batch.quads().data());
    }
    state.counters["quads"] = double(batch.quads().size());
    // The screen size is not part of the world and would otherwise carry over into the next
    // benchmark.
    Screen::SetSize(1280, 720);
}
BENCHMARK(BM_UI_FillOverlay_300Objects)->Unit(benchmark::kMicrosecond);

void BM_UI_Raycast_300Objects(benchmark::State& state) {
    World world;
    Screen::SetSize(1080, 1920);
    BuildScreen(CreateObject("Canvas")->AddComponent<Canvas>());
    // The result is handed to the benchmark library so that the compiler cannot drop the call.
    for (auto _ : state) benchmark::DoNotOptimize(UISystem::Get().Raycast({900, 1000}));
    Screen::SetSize(1280, 720);
}
BENCHMARK(BM_UI_Raycast_300Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
