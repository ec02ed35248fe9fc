// What a frame costs with many tweens and delayed calls under way. The budget is 0.2 ms.
#include <benchmark/benchmark.h>

#include "engine/core/Frame.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace {

void TweensAndDelayedCalls(benchmark::State& state) {
    constexpr float kNever = 1e7f;
    const Ref<Node> root = Node::Create("root");
    for (int i = 0; i < state.range(0); ++i) {
        const Ref<Node> node = Node::Create("piece", root);
        const Tween tween =
            i % 2 == 0 ? Tween::LocalMove(node, {1, 2, 0}, 1) : Tween::Scale(node, 2, 1).SetEase(Ease::OutBack);
        tween.SetLoops(Tween::kEndless, LoopType::Yoyo);
        Delay(node, kNever, [] {});
    }
    for (auto _ : state) Frame::Step();
    DestroyNow(root);
}

}

BENCHMARK(TweensAndDelayedCalls)->Arg(1500)->Unit(benchmark::kMillisecond);
