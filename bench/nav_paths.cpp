// Path queries per second on a paddock-sized navigation mesh: a 100 x 100
// paddock with 40 scattered obstacles (troughs, bales, fences), queried
// between random points. Also the time to build that mesh.
#include <benchmark/benchmark.h>

#include <random>

#include "RegisteredTypes.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSources.h"

using namespace platform;

namespace {

// Lays out the ground and its obstacles. Half the ground's 0.2 thickness is 0.1 and half an
// obstacle's 1.5 height is 0.75, so boxes centred on their objects meet at y = 0. The seed is
// fixed and the generator local, so within one build each benchmark gets the same layout.
void Paddock(Engine& engine) {
    SceneObject* ground = engine.CreateObject("Paddock");
    ground->position(Vector3(0, -0.1f, 0));
    ground->AddComponent<NavMeshWalkable>()->size = Vector3(100, 0.2f, 100);
    std::mt19937 rng(3);
    // Centres stay within 45 of the middle, and the longest obstacle reaches about 4 from its
    // centre, so at any turn it stays on ground that ends at 50.
    std::uniform_real_distribution<float> at(-45, 45), len(1, 8), turn(0, 180);
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = engine.CreateObject("Obstacle");
        o->position(Vector3(at(rng), 0.75f, at(rng)));
        o->eulerAngles(Vector3(0, turn(rng), 0));
        o->AddComponent<NavMeshObstacle>()->size = Vector3(len(rng), 1.5f, 1.0f);
    }
}

// The paddock with its navigation mesh built.
NavMeshWorld& BuiltPaddock(Engine& engine) {
    Paddock(engine);
    NavMeshWorld& nav = NavMeshWorld::Of(engine);
    nav.Build();
    return nav;
}

void BM_PathQuery(benchmark::State& state) {
    Engine engine;
    NavMeshWorld& nav = BuiltPaddock(engine);
    std::mt19937 rng(5);
    // Keeps both ends of a query 2 units inside the ground's edge, though a point can still land
    // where an obstacle stands.
    std::uniform_real_distribution<float> at(-48, 48);
    NavMeshPath path;
    int64_t complete = 0, corners = 0;
    for (auto _ : state) {
        const bool ok = nav.CalculatePath(Vector3(at(rng), 0, at(rng)),
                                          Vector3(at(rng), 0, at(rng)), NavMesh::AllAreas, path);
        complete += ok;
        // Counted whether or not ok is true, so corners_per_path averages over all queries, not
        // just the complete ones.
        corners += int64_t(path.corners.size());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["complete_ratio"] = double(complete) / double(state.iterations());
    state.counters["corners_per_path"] = double(corners) / double(state.iterations());
    state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_PathQuery);

void BM_NearestPoint(benchmark::State& state) {
    Engine engine;
    NavMeshWorld& nav = BuiltPaddock(engine);
    std::mt19937 rng(5);
    // Reaches 5 units past the ground's edge at 50, so some samples start beside the ground.
    std::uniform_real_distribution<float> at(-55, 55);
    NavMeshHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(nav.SamplePosition(Vector3(at(rng), 1, at(rng)), hit, 4, -1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NearestPoint);

// The objects are created once, before the loop, so the time covers repeated builds of one
// unchanged layout.
void BM_BuildPaddock(benchmark::State& state) {
    Engine engine;
    Paddock(engine);
    NavMeshWorld& nav = NavMeshWorld::Of(engine);
    for (auto _ : state) benchmark::DoNotOptimize(nav.Build());
}
BENCHMARK(BM_BuildPaddock)->Unit(benchmark::kMillisecond);

}  // namespace
