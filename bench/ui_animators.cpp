// Cost of the UI toolkit per frame: many transform animations easing at once,
// and a layout pass of each grid over a screenful of cells.
#include <benchmark/benchmark.h>

#include <memory>

#include "RegisteredTypes.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "ui/AutoExpandGridLayoutGroup.h"
#include "ui/BrixUITransformAnimation.h"
#include "ui/FlexibleGridLayoutGroup.h"

using namespace platform;

namespace {

// Slow enough never to arrive while measured: every frame runs the whole pipeline.
struct Easing : ZAROZURIV::UI::BrixUITransformAnimation {
    Easing() {
        targetPositionOffset = {0, 1e6f, 0};
        targetRotationOffset = {0, 0, 90};
        targetScaleOffset = {0.5f, 0.5f, 0.5f};
        moveSpeed = rotateSpeed = scaleSpeed = 1e-6f;
    }
};

void BM_TransformAnimationFrame(benchmark::State& state) {
    Engine engine;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto o = std::make_unique<SceneObject>("Element");
        o->AddComponent<ui::RectTransform>();
        o->AddComponent<Easing>();
        engine.Place(std::move(o));
    }
    engine.Step(1.0f / 60);  // the activation starts
    for (auto _ : state) engine.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TransformAnimationFrame)->Arg(100)->Arg(1000);

template <typename G>
void BM_GridRebuild(benchmark::State& state) {
    Engine engine;
    auto root = std::make_unique<SceneObject>("Grid");
    root->AddComponent<ui::RectTransform>()->sizeDelta({1920, 1080});
    G* grid = root->AddComponent<G>();
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto child = std::make_unique<SceneObject>("Cell");
        child->AddComponent<ui::RectTransform>();
        root->AddChild(std::move(child));
    }
    engine.Place(std::move(root));
    for (auto _ : state) grid->Rebuild();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GridRebuild<ZAROZURIV::UI::Layout::FlexibleGridLayoutGroup>)->Arg(100);
BENCHMARK(BM_GridRebuild<ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup>)
    ->Arg(100);

}  // namespace
