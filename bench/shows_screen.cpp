// The shows screen of the real main menu at 1280 x 720: one frame with a
// championship's panel of level buttons open, against the menu with the
// screen closed, and the cost of showing a panel (its list reloaded from
// the store and every button refreshed), without drawing. Each drawn frame
// waits for the GPU (glFinish), so the figure is Mesa's software rasteriser
// on this machine.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <string>

#include "HeadlessWindow.h"
#include "RegisteredTypes.h"
#include "ShippedScene.h"
#include "platform/app/Window.h"
#include "platform/content/ContentLoader.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UISystem.h"

using namespace platform;

namespace {

SceneObject* Path(Engine& engine, std::initializer_list<const char*> names) {
    SceneObject* o = nullptr;
    for (const char* n : names) {
        if (!o) {
            for (auto& scene : engine.scenes().loadedScenes())
                if ((o = scene->FindRoot(n))) break;
        } else {
            o = o->Find(n);
        }
        if (!o) return nullptr;
    }
    return o;
}

void BM_MenuFrame(benchmark::State& state) {
    const bool open = state.range(0) != 0;
    auto previous = PreferenceStore::SetCurrent(PreferenceStore::OpenInMemory());
    auto window = bench_support::OpenHeadlessWindow(state);
    if (!window) return;
    {
        Engine engine;
        ui::UISystem::Install(engine);
        auto& renderer =
            engine.AddModule<gl::ForwardRenderer>(*window, HORSE_SOURCE_DIR "/content");
        if (!renderer.ready()) {
            state.SkipWithError(renderer.error().c_str());
            return;
        }
        if (!bench_support::LoadShippedScene(state, engine, "MainMenu")) return;
        SceneObject* screen = Path(engine, {"Shows", "Screen"});
        SceneObject* cards = screen ? screen->Find("Box/Cards") : nullptr;
        SceneObject* panel = screen ? screen->Find("Box/UK") : nullptr;
        if (!cards || !panel) {
            state.SkipWithError("the shows screen is missing");
            return;
        }
        if (open) {
            screen->SetActive(true);
            cards->SetActive(false);
            panel->SetActive(true);
        }
        for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);  // caches warm
        glFinish();
        for (auto _ : state) {
            engine.Step(1.0f / 60);
            glFinish();
        }
        state.counters["draw_calls"] = double(renderer.lastFrame().drawCalls);
    }
    PreferenceStore::SetCurrent(std::move(previous));
}
// Argument: the shows screen open on the UK panel (1) or closed (0).
BENCHMARK(BM_MenuFrame)
    ->ArgName("shows")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ShowPanel(benchmark::State& state) {
    auto previous = PreferenceStore::SetCurrent(PreferenceStore::OpenInMemory());
    {
        Engine engine;
        if (!bench_support::LoadShippedScene(state, engine, "MainMenu")) return;
        SceneObject* screen = Path(engine, {"Shows", "Screen"});
        SceneObject* panel = screen ? screen->Find("Box/UK") : nullptr;
        if (!panel) {
            state.SkipWithError("the shows screen is missing");
            return;
        }
        screen->SetActive(true);
        for (auto _ : state) {
            panel->SetActive(true);
            panel->SetActive(false);
        }
    }
    PreferenceStore::SetCurrent(std::move(previous));
}
BENCHMARK(BM_ShowPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
