// What drawing costs. 2,000 sprites of one atlas must take one draw call, and a still scene must allocate nothing.
// With the argument 1 the frames are also rasterised, off screen.
#include "Allocations.h"
#include "engine/core/Frame.h"
#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Masks.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"

#include <benchmark/benchmark.h>

namespace {

// Frames run before the allocation count is first read, so what the scene allocates in its first
// three frames is left out of the figure.
constexpr int kWarmUpFrames = 3;

// Takes over a scene that the caller has already built: it opens the display, runs the frames,
// then destroys the scene before it closes the display, so the caller must not use the nodes
// afterwards. `move` runs ahead of each step, so its changes belong to the frame that is measured.
template <class Move>
void MeasureFrames(benchmark::State& state, Ref<Node> scene, Move move) {
    const bool rasterise = state.range(0) != 0;
    Display::Open({.mode = rasterise ? DisplayMode::Offscreen : DisplayMode::Off, .width = 540, .height = 960});
    const auto runFrame = [&] {
        move();
        Frame::Step();
        // Without a display the frame is still ordered and batched here, which gives the counters
        // below their draw figures.
        if (!rasterise) Renderer::Measure();
    };
    for (int i = 0; i < kWarmUpFrames; i++) runFrame();
    const size_t before = AllocationCount();
    for (auto _ : state) runFrame();
    const size_t allocations = AllocationCount() - before;
    // Divided by the iterations, so 5 allocations over 1,000 frames read as 0.005 and even a rare
    // one shows above zero.
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // The draw figures are those of the last frame, not averages.
    state.counters["drawCalls"] = Renderer::Stats().drawCalls;
    state.counters["overdraw"] = Renderer::Stats().overdraw;
    DestroyNow(scene);
    Display::Close();
}

void MovingSprites(benchmark::State& state) {
    constexpr int kCount = 2000;
    const Ref<Node> scene = Node::Create("scene");
    const Sprite sprite = Sprite::Load("coin");
    for (int i = 0; i < kCount; i++) {
        const Ref<SpriteRenderer> renderer = Node::Create("piece", scene)->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSize(Vec2(0.4f));
        renderer->SetSortingOrder(i % 7);
    }
    MeasureFrames(state, scene, [scene] {
        float turn = Time::Now() * 90;
        for (const Ref<Node>& piece : scene->ChildSpan()) {
            // Positions come afresh from the clock, so no error builds up over frames. At time 0
            // the first piece has turn 137.5 and factor 137.5 mod 5.3 = 5.0, the second 275 and
            // 4.7.
            turn += 137.5f;
            piece->SetLocalPosition(Math::DirectionOf(turn) * std::fmod(turn, 5.3f));
        }
    });
}

Ref<Node> AddPicture(Ref<Node> parent, std::string_view art, Vec2 size) {
    const Ref<Node> node = Node::Create(art, parent);
    node->SetSize(size);
    node->AddComponent<Image>()->SetSprite(Sprite::Load(art));
    return node;
}

// A backdrop, and over it a masked list of rows with an icon and a label each.
void StillScene(benchmark::State& state) {
    const Ref<Node> scene = Node::Create("canvas");
    scene->AddComponent<Canvas>();
    AddPicture(scene, "meadow", {1080, 1920});
    const Ref<Node> list = AddPicture(scene, "rounded", {900, 1400});
    list->AddComponent<RectMask>()->softness = {0, 40};
    list->AddComponent<ColumnLayout>();
    scene->AddComponent<ScrollView>()->SetContent(list);
    for (int i = 0; i < 20; i++) {
        const Ref<Node> row = AddPicture(list, "rounded", {840, 100});
        AddPicture(row, "coin", {80, 80})->SetAnchoredPosition({-340, 0});
        Node::Create("label", row)->AddComponent<Label>()->SetText(Format("Level {0}", i));
    }
    // Nothing moves, so any allocation counted comes from the engine's own frame.
    MeasureFrames(state, scene, [] {});
}

}

// Wall time is used because the rasteriser works on other threads, whose work the main thread's
// processor time would miss.
BENCHMARK(MovingSprites)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StillScene)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
