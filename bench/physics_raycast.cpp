// Ray casts per second against 1,000 colliders (boxes, spheres and capsules
// scattered over a 100 x 100 area on two layers), in a still world and in one
// where one collider moves between casts (so every cast mirrors transforms).
#include <benchmark/benchmark.h>

#include <random>

#include "RegisteredTypes.h"
#include "platform/physics/PhysicsWorld.h"

using namespace platform;

namespace {

constexpr int kColliders = 1000;

void Populate(Engine& engine) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-50, 50), size(0.3f, 2.0f);
    for (int i = 0; i < kColliders; ++i) {
        SceneObject* o = engine.CreateObject("C");
        o->position(Vector3(at(rng), size(rng), at(rng)));
        o->layer(i % 2 ? 8 : 0);
        switch (i % 3) {
            case 0:
                o->AddComponent<BoxCollider>()->size = Vector3(size(rng));
                break;
            case 1:
                o->AddComponent<SphereCollider>()->radius = size(rng) * 0.5f;
                break;
            default:
                o->AddComponent<CapsuleCollider>()->radius = size(rng) * 0.3f;
                break;
        }
    }
    engine.Step(0.02f);
}

// Rays from above down onto the area, and level rays across it, in turn.
Ray NthRay(std::mt19937& rng) {
    std::uniform_real_distribution<float> at(-50, 50), dir(-1, 1);
    if (rng() % 2) return Ray{Vector3(at(rng), 20, at(rng)), Vector3(0, -1, 0)};
    return Ray{Vector3(at(rng), 1, at(rng)), glm::normalize(Vector3(dir(rng), 0, dir(rng)))};
}

void BM_RaycastStill(benchmark::State& state) {
    Engine engine;
    Populate(engine);
    std::mt19937 rng(11);
    RaycastHit hit;
    int64_t hits = 0;
    for (auto _ : state) {
        hits += Physics::Raycast(NthRay(rng), hit, 60.0f, int32_t(state.range(0)));
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastStill)->Arg(LayerMasks::AllLayers)->Arg(1 << 8);

void BM_RaycastWhileOneMoves(benchmark::State& state) {
    Engine engine;
    Populate(engine);
    SceneObject* mover = engine.AllObjects().front();
    std::mt19937 rng(11);
    RaycastHit hit;
    float x = 0;
    for (auto _ : state) {
        mover->position(Vector3(x += 0.01f, 1, 0));
        Physics::Raycast(NthRay(rng), hit, 60.0f);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastWhileOneMoves);

}  // namespace
