// One frame of a show run in the championship scene as authored: the course
// rider carrying the horse and rider along the course, the run measuring the
// distance and driving the timing slider, the pass volumes, the camera and
// the interface, without drawing. The longest course (level 6) is ridden,
// and the scene is loaded again (outside the timing) when a ride ends.
#include <benchmark/benchmark.h>

#include <string>

#include "RegisteredTypes.h"
#include "horse/GameManager.h"
#include "levels/LevelsData.h"
#include "platform/animation/Controllers.h"
#include "platform/content/ContentLoader.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "show/GameplayCore.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool StartRide(Engine& engine, int32_t scene) {
    if (!engine.scenes().LoadSceneNow(scene)) return false;
    engine.Step(kFrame);
    GameplayCore* core = GameplayCore::Instance();
    if (!core) return false;
    core->EnterGameplay();
    return true;
}

void BM_ShowRunFrame(benchmark::State& state) {
    auto previous = PreferenceStore::SetCurrent(PreferenceStore::OpenInMemory());
    {
        Engine engine;
        ContentLoader& loader =
            ContentLoader::Install(engine, std::string(HORSE_SOURCE_DIR) + "/content");
        std::vector<ContentError> errors;
        const int32_t scene =
            loader.InstallSceneList(errors) ? engine.scenes().IndexOf("UKChamionShip") : -1;
        auto* list =
            engine.assets().Load<ZAROZURIV::LevelManagement::LevelsData>("levels/UKChamionShip");
        if (scene < 0 || !list) {
            state.SkipWithError("the championship scene or its level list cannot be loaded");
            PreferenceStore::SetCurrent(std::move(previous));
            return;
        }
        list->SetCurrentLevelIndex(list->count() - 1);
        if (!StartRide(engine, scene)) {
            state.SkipWithError("the show run does not start");
            PreferenceStore::SetCurrent(std::move(previous));
            return;
        }
        Ref<CourseRider> rider = engine.FindFirst<CourseRider>();
        for (auto _ : state) {
            engine.Step(kFrame);
            if (!rider || !rider->riding()) {
                state.PauseTiming();
                StartRide(engine, scene);
                rider = engine.FindFirst<CourseRider>();
                state.ResumeTiming();
            }
        }
    }
    PreferenceStore::SetCurrent(std::move(previous));
}
BENCHMARK(BM_ShowRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
