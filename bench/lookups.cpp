// Cost of the scene-wide lookups over many loaded objects.
#include <benchmark/benchmark.h>

#include "RegisteredTypes.h"
#include "platform/scene/Engine.h"
#include "utils/ResourcesUtility.h"

namespace {
struct Marker : platform::Component {};
}  // namespace

static void BM_GetObjectsInSceneAll(benchmark::State& state) {
    platform::Engine engine;
    for (int64_t i = 0; i < state.range(0); ++i) {
        platform::SceneObject* o = engine.CreateObject("O");
        // The two strides meet at each twelfth index: of 1000 objects, 250 carry a Marker and 84
        // of those are also inactive, so the lookup faces holders in both states.
        if (i % 4 == 0) o->AddComponent<Marker>();
        if (i % 3 == 0) o->SetActive(false);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Game::ResourcesUtility::GetObjectsInSceneAll<Marker>());
    // Items are the objects in the scene, not the markers found.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GetObjectsInSceneAll)->Arg(1000)->Arg(10000);
