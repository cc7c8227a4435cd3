// One Engine::Step over 10,000 active components with an empty Update, and over
// 10,000 routines resuming each frame. Reports the time per call/resume and the
// heap allocations per frame in steady state (counted by a global operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/scene/Engine.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacement pair below is matched; GCC cannot see that through malloc/free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = double(g_allocations.load() - before) / double(frames);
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
