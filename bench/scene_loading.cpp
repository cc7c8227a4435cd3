// The longest real-time frame while the largest scene (the main menu) loads
// behind a loading screen, from a care scene, with rendering: the screen must
// keep animating, so the target is no frame over 50 ms. Each iteration is one
// whole load (the fixed loading time on the virtual clock, frames as fast as
// they go); the counters give the longest frame, the longest before the new
// scene arrives, the frame in which it arrives (and is drawn for the first
// time), the longest main-thread processor time of a frame (what the frame
// costs the game itself, however busy the machine) and the frame count.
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
#include "scenes/StuntSceneLoader.h"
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

void BM_LongestFrameWhileTheMainMenuLoads(benchmark::State& state) {
    const std::string data =
        std::filesystem::temp_directory_path() / ("horse-bench-" + std::to_string(getpid()));
    DataFolder::SetOverride(data);
    auto window = bench_support::OpenHeadlessWindow(state);
    if (!window) return;
    double longest = 0, waiting = 0, arrival = 0, longestCpu = 0;
    int64_t frames = 0;
    {
        Engine engine;
        ui::UISystem::Install(engine);
        // Without drawing, the figures are the loader's and the scenes' own.
        const bool draw = state.range(0) != 0;
        bool drawing = true;
        if (draw)
            drawing =
                engine.AddModule<gl::ForwardRenderer>(*window, HORSE_SOURCE_DIR "/content").ready();
        std::vector<ContentError> errors;
        ContentLoader& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
        if (!drawing || !loader.InstallSceneList(errors) ||
            !engine.scenes().LoadSceneNow(int32_t(SceneType::Feed))) {
            state.SkipWithError("the game's content cannot be loaded");
            return;
        }
        for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60);
        for (auto _ : state) {
            StuntSceneManager* m = StuntSceneManager::Instance();
            StuntSceneLoader* button =
                engine.CreateObject("Button")->AddComponent<StuntSceneLoader>();
            if (engine.scenes().activeSceneIndex() == int32_t(SceneType::MainMenu))
                button->LoadFeed();  // back to the start, untimed below
            else
                button->LoadMainMenu();
            const bool timed = m->sceneToLoad == SceneType::MainMenu;
            bool sawArrival = false;
            while (m->IsLoading()) {
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = ThreadCpuMs();
                engine.Step(1.0f / 60);
                glFinish();
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
                const double cpu = ThreadCpuMs() - cpuStart;
                if (timed) {
                    longest = std::max(longest, ms);
                    longestCpu = std::max(longestCpu, cpu);
                    // The frame that activates the scene also draws it for the first time.
                    const bool arrived =
                        engine.scenes().activeSceneIndex() == int32_t(SceneType::MainMenu);
                    if (arrived && !sawArrival) arrival = std::max(arrival, ms);
                    if (!arrived) waiting = std::max(waiting, ms);
                    sawArrival = arrived;
                    ++frames;
                }
            }
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_frame_main_thread_cpu_ms"] = longestCpu;
    state.counters["longest_before_arrival_ms"] = waiting;
    state.counters["arrival_frame_ms"] = arrival;
    state.counters["frames_timed"] = double(frames);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LongestFrameWhileTheMainMenuLoads)
    ->ArgName("draw")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(4)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
