// The simulated ad networks: what an idle frame costs the main thread
// (publishing the clock to both workers and waiting for them to settle), and
// a load's round trip from the request through the worker thread and the
// main-thread queue back to the game, with no load delay.
#include <benchmark/benchmark.h>

#include "RegisteredTypes.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace {

using namespace platform;

AdSettings Instant() {
    AdSettings s;
    s.admob.loadDelay = 0;
    s.admob.ids = {"unit"};
    s.seed = 1;
    return s;
}

void BM_IdleFrameWithBothNetworks(benchmark::State& state) {
    Log::enabled(false);
    Engine engine;
    engine.AddModule<AdNetworks>(engine, Instant());
    for (auto _ : state) engine.Step(1.0f / 60);
    Log::enabled(true);
}
BENCHMARK(BM_IdleFrameWithBothNetworks);

void BM_LoadRoundTrip(benchmark::State& state) {
    Log::enabled(false);
    Engine engine;
    AdNetworks& networks = engine.AddModule<AdNetworks>(engine, Instant());
    SimulatedAdMob& admob = *networks.simulatedAdMob();
    admob.Initialize("", {});
    for (auto _ : state) {
        admob.LoadInterstitial("unit");
        // Answered in the next frame, heard at the start of the one after.
        engine.Step(1.0f / 60);
        engine.Step(1.0f / 60);
        if (!admob.IsInterstitialReady()) state.SkipWithError("not answered");
        admob.NextShow(AdShowOutcome::Empty);  // drops it for the next round
        admob.NextShow(AdShowOutcome::Player);
        admob.ClearRequests();
    }
    Log::enabled(true);
}
BENCHMARK(BM_LoadRoundTrip);

}  // namespace
