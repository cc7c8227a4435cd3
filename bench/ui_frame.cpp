// Cost of the UI per frame: an idle frame, a hit test, and a frame with a tap,
// for a screen of panels full of buttons.
#include <benchmark/benchmark.h>

#include "RegisteredTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UI.h"

using namespace platform;
using namespace platform::ui;

namespace {

// A row layout, so the scene has layout groups to check every frame.
class Row : public LayoutGroup {
  public:
    void SetLayoutHorizontal() override {
        // The row's total width is needed before the first cell is placed: three children take 120
        // units, so the start offset is worked out for 120 and they follow at x, x + 40 and x +
        // 80.
        float x = GetStartOffset(0, 40.0f * float(rectChildren().size()));
        for (auto& c : rectChildren()) {
            SetChildAlongAxis(c.get(), 0, x, 40);
            x += 40;
        }
    }
    void SetLayoutVertical() override {
        for (auto& c : rectChildren()) SetChildAlongAxis(c.get(), 1, GetStartOffset(1, 40), 40);
    }
};

// The engine is declared first because the input and UI references are initialised from it in
// member order; it also outlives every other use of them in a benchmark.
struct Scene {
    Engine engine;
    InputSystem& input = InputSystem::Install(engine);
    UISystem& ui = UISystem::Install(engine);

    explicit Scene(int buttons) {
        input.SetScreenSize(1920, 1080);
        SceneObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        auto* c = canvas->AddComponent<Canvas>();
        c->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        const int perRow = 20;
        // The last row may be short: 50 buttons give rows of 20, 20 and 10.
        for (int r = 0; r * perRow < buttons; ++r) {
            SceneObject* row = engine.CreateObject("Row", canvas);
            auto* rt = row->AddComponent<RectTransform>();
            // Anchored along the parent's bottom edge from side to side, so a width delta of 0
            // means the parent's full width. Rows are 40 high and 45 apart, which leaves gaps of
            // 5.
            rt->anchorMin({0, 0});
            rt->anchorMax({1, 0});
            rt->pivot({0.5f, 0});
            rt->anchoredPosition({0, 45.0f * float(r)});
            rt->sizeDelta({0, 40});
            row->AddComponent<Row>();
            for (int i = 0; i < perRow && r * perRow + i < buttons; ++i) {
                SceneObject* b = engine.CreateObject("Button", row);
                b->AddComponent<RectTransform>();
                b->AddComponent<Image>();
                b->AddComponent<Button>();
                SceneObject* label = engine.CreateObject("Label", b);
                label->AddComponent<RectTransform>();
                // Labels are left out of hit testing, so the button's own image is what a tap
                // meets.
                label->AddComponent<Text>()->raycastTarget(false);
            }
        }
        // The first frame is run here so that its one-time work stays out of the timed loops.
        engine.Step(1.0f / 60);
    }
};

void BM_IdleFrame(benchmark::State& state) {
    Scene s(int(state.range(0)));
    for (auto _ : state) s.engine.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IdleFrame)->Arg(50)->Arg(200)->Arg(800);

void BM_HitTest(benchmark::State& state) {
    Scene s(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.ui.RaycastUI({30, 20}));
}
BENCHMARK(BM_HitTest)->Arg(50)->Arg(200)->Arg(800);

void BM_TapFrames(benchmark::State& state) {
    Scene s(int(state.range(0)));
    // One iteration covers a tap and two frames, so compare its time with two idle frames, not
    // one.
    for (auto _ : state) {
        s.input.scripted().Tap({30, 20});
        s.engine.Step(1.0f / 60);
        s.engine.Step(1.0f / 60);
    }
}
BENCHMARK(BM_TapFrames)->Arg(50)->Arg(200)->Arg(800);

}  // namespace
