// Frame time of the real main menu at 1280 x 720 for each graphics level,
// with and without shadows, as a player picks them on the settings screen:
// the choice is stored first, and the scene applies it when it loads. Each
// frame waits for the GPU (glFinish), so the figure is Mesa's software
// rasteriser on this machine.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <string>

#include "HeadlessWindow.h"
#include "RegisteredTypes.h"
#include "ShippedScene.h"
#include "foundation/BrixKeys.h"
#include "foundation/BrixPlayerPrefs.h"
#include "platform/app/Window.h"
#include "platform/content/ContentLoader.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UISystem.h"

using namespace platform;
using ZAROZURIV::DataManagement::BrixPlayerPrefs;

namespace {

void BM_MainMenuFrame(benchmark::State& state) {
    const int32_t level = int32_t(state.range(0));
    const bool shadows = state.range(1) != 0;
    auto previous = PreferenceStore::SetCurrent(PreferenceStore::OpenInMemory());
    BrixPlayerPrefs::SaveInt(level, BrixKeys::GRAPHICS_LEVEL_KEY);
    BrixPlayerPrefs::SaveBool(shadows, BrixKeys::ENABLE_SHADOWS_KEY);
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
        for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);  // caches warm
        glFinish();
        if (QualitySettings::GetQualityLevel() != level ||
            QualitySettings::shadowsEnabled() != shadows) {
            state.SkipWithError("the stored settings were not applied");
            return;
        }
        for (auto _ : state) {
            engine.Step(1.0f / 60);
            glFinish();
        }
        state.counters["fps"] =
            benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = double(renderer.lastFrame().drawCalls);
    }
    PreferenceStore::SetCurrent(std::move(previous));
}
// Arguments: graphics level, shadows on (1) or off (0).
BENCHMARK(BM_MainMenuFrame)
    ->ArgNames({"level", "shadows"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
