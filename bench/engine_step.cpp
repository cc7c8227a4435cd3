// One Engine::Step over 10,000 active components with an empty Update, and over
// 10,000 routines resuming each frame. Reports the time per call/resume and the
// heap allocations per frame in steady state (counted by a global operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "RegisteredTypes.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

struct Empty : Component {
    void Update() override {}
};

struct Host : Component {};

Routine Forever() {
    while (true) co_await NextFrame{};
}

constexpr int kCount = 10000;

// Runs the engine's frames and reports allocations per frame and time per item.
void MeasureFrames(benchmark::State& state, Engine& engine, const char* perItem) {
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);  // starts done, lists settled
    const long before = bench_support::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60);
        ++frames;
    }
    state.counters["allocs/frame"] =
        double(bench_support::AllocationCount() - before) / double(frames);
    state.counters[perItem] = benchmark::Counter(
        double(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StepEmptyUpdates(benchmark::State& state) {
    Engine engine;
    SceneObject* root = engine.CreateObject("Root");
    for (int i = 0; i < kCount; ++i) engine.CreateObject("O", root)->AddComponent<Empty>();
    MeasureFrames(state, engine, "per update");
}
BENCHMARK(BM_StepEmptyUpdates)->Unit(benchmark::kMicrosecond);

void BM_StepRoutines(benchmark::State& state) {
    Engine engine;
    Host* host = engine.CreateObject("Root")->AddComponent<Host>();
    for (int i = 0; i < kCount; ++i) host->StartRoutine(Forever());
    MeasureFrames(state, engine, "per resume");
}
BENCHMARK(BM_StepRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
