// The longest real-time frame while a scene loads behind the game's loading
// screen, with drawing and without: the main menu (the largest scene, entered
// from a care scene), a championship and a care scene (both entered from the
// menu). The screen must keep animating, so the target is no frame over 33 ms.
// Each iteration is one whole load (the fixed loading time on the virtual
// clock, frames as fast as they go); the first is cold (prefab templates,
// assets, meshes and textures not yet made). The counters give the longest
// frame, the longest before the new scene activates, the frame that activates
// it and the first frame that runs and draws it, the longest main-thread
// processor time of a frame (what the frame costs the game itself, however
// busy the machine) and the frame count.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "HeadlessWindow.h"
#include "RegisteredTypes.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Window.h"
#include "platform/content/ContentLoader.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UISystem.h"
#include "scenes/StuntSceneManager.h"

using namespace platform;

namespace {

// The main thread's own processor time: what the frame costs the game,
// whatever else the machine is doing.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

const bool headlessEnv = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

// As the game's own callers do: a single-mode load behind loading screen 0.
void LoadBehindTheScreen(StuntSceneManager& m, SceneType scene) {
    m.isFakeLoading = false;
    m.loadSceneMode = LoadSceneMode::Single;
    m.sceneToLoad = scene;
    m.currentLoadingIndex = 0;
    m.ShowLoadingScreen(true);
}

struct FrameFigures {
    double longest = 0, longestCpu = 0, waiting = 0, arrival = 0, first = 0;
    int64_t frames = 0;
};

// Steps until the load is over; timed, every frame goes into the figures.
void RunLoad(Engine& engine, StuntSceneManager& m, SceneType scene, bool timed,
             FrameFigures& f) {
    LoadBehindTheScreen(m, scene);
    int32_t sinceArrival = -1;
    // One frame past the end of the load: the first frame of the new scene
    // (its starts and its first drawing) belongs to the change of scene.
    while (m.IsLoading() || sinceArrival == 0) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        engine.Step(1.0f / 60);
        glFinish();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        const double cpu = ThreadCpuMs() - cpuStart;
        const bool arrived = engine.scenes().activeSceneIndex() == int32_t(scene);
        if (arrived) ++sinceArrival;
        if (!timed) continue;
        f.longest = std::max(f.longest, ms);
        f.longestCpu = std::max(f.longestCpu, cpu);
        if (!arrived) f.waiting = std::max(f.waiting, ms);
        if (sinceArrival == 0) f.arrival = std::max(f.arrival, ms);
        if (sinceArrival == 1) f.first = std::max(f.first, ms);
        ++f.frames;
    }
}

void BM_LongestFrameWhileASceneLoads(benchmark::State& state) {
    const SceneType scene = SceneType(state.range(0));
    const bool draw = state.range(1) != 0;
    const SceneType home = scene == SceneType::MainMenu ? SceneType::Feed : SceneType::MainMenu;
    const std::string data =
        std::filesystem::temp_directory_path() / ("horse-bench-" + std::to_string(getpid()));
    DataFolder::SetOverride(data);
    auto window = bench_support::OpenHeadlessWindow(state);
    if (!window) return;
    FrameFigures f;
    {
        Engine engine;
        ui::UISystem::Install(engine);
        // Without drawing, the figures are the loader's and the scenes' own.
        bool drawing = true;
        if (draw)
            drawing =
                engine.AddModule<gl::ForwardRenderer>(*window, HORSE_SOURCE_DIR "/content").ready();
        std::vector<ContentError> errors;
        ContentLoader& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
        if (!drawing || !loader.InstallSceneList(errors) ||
            !engine.scenes().LoadSceneNow(int32_t(home))) {
            state.SkipWithError("the game's content cannot be loaded");
            return;
        }
        for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60);
        StuntSceneManager* m = StuntSceneManager::Instance();
        if (!m) {
            state.SkipWithError("the scene has no StuntSceneManager");
            return;
        }
        for (auto _ : state) {
            RunLoad(engine, *m, scene, true, f);
            RunLoad(engine, *m, home, false, f);  // back to the start, untimed
        }
    }
    state.counters["longest_frame_ms"] = f.longest;
    state.counters["longest_frame_main_thread_cpu_ms"] = f.longestCpu;
    state.counters["longest_before_arrival_ms"] = f.waiting;
    state.counters["arrival_frame_ms"] = f.arrival;
    state.counters["first_frame_ms"] = f.first;
    state.counters["frames_timed"] = double(f.frames);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LongestFrameWhileASceneLoads)
    ->ArgNames({"scene", "draw"})
    ->ArgsProduct({{int32_t(SceneType::MainMenu), int32_t(SceneType::UKChamionShip),
                    int32_t(SceneType::Feed)},
                   {1, 0}})
    ->Iterations(4)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
