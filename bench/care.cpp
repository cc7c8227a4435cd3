// Frame costs of the care mini-games: N free horses chasing moving targets
// on a paddock's navigation mesh (each frame re-plans, as FollowTarget sets
// the destination every frame), and a frame of the soap tool (one ray cast
// through the camera and one foam blob cloned).
#include <benchmark/benchmark.h>

#include <memory>

#include "RegisteredTypes.h"
#include "care/HorseAI.h"
#include "care/Soap.h"
#include "platform/animation/Controllers.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavMeshSources.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace {

// Both benchmarks build a small scene, run one untimed step, then in each iteration move the input
// (targets or pointer) and step the engine by this fixed frame time. Simulated time therefore
// advances equally on fast and slow machines.
constexpr float kFrame = 1.0f / 60.0f;

void BM_HorsesFollowingTargets(benchmark::State& state) {
    Engine engine;
    SceneObject* ground = engine.CreateObject("Paddock");
    // A 0.2 high slab centred at -0.1 has its top at y = 0, the height at which horses and targets
    // are placed.
    ground->position(Vector3(0, -0.1f, 0));
    ground->AddComponent<NavMeshWalkable>()->size = Vector3(40, 0.2f, 40);
    std::vector<SceneObject*> targets;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* target = engine.CreateObject("Target");
        targets.push_back(target);
        SceneObject* horse = engine.CreateObject("Horse");
        // The horse stays inactive until its components and fields are set, so activation finds
        // the target and entry state in place.
        horse->SetActive(false);
        // Rows of eight, 4 apart, starting at -14: horse 23 stands at x = 7 * 4 - 14 = 14, z = 2 *
        // 4 - 14 = -6, inside the ground's 20 either way.
        horse->position(Vector3(float(i % 8) * 4 - 14, 0, float(i / 8) * 4 - 14));
        horse->AddComponent<NavigationAgent>()->stoppingDistance = 0.5f;
        horse->AddComponent<AnimationController>()->states = {{0, "Idle", AnimationMotion::None},
                                                              {6, "Walk", AnimationMotion::Walk},
                                                              {7, "Run", AnimationMotion::Run}};
        horse->AddComponent<HorseLocomotion>();
        auto* ai = horse->AddComponent<Game::HorseAI>();
        ai->target = target;
        ai->entryState = Game::AIState::FollowTarget;
        horse->SetActive(true);
    }
    engine.Step(kFrame);
    int64_t frame = 0;
    for (auto _ : state) {
        // The targets wander, so every horse keeps following.
        const float t = float(frame++) * kFrame;
        // Adding i to the angle spreads the targets out, and the factor 15 keeps them on the
        // ground.
        for (size_t i = 0; i < targets.size(); ++i)
            targets[i]->position(
                Vector3(15 * std::sin(t * 0.3f + float(i)), 0, 15 * std::cos(t * 0.2f + float(i))));
        engine.Step(kFrame);
    }
    // Items are horse-frames: with 24 horses, one iteration counts 24.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HorsesFollowingTargets)->Arg(3)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_SoapFrame(benchmark::State& state) {
    Engine engine;
    ScriptedInput& script = InputSystem::Install(engine).scripted();
    SceneObject* cam = engine.CreateObject("Main Camera");
    cam->tag(Camera::kMainCameraTag);
    cam->position(Vector3(0, 1, -10));
    cam->AddComponent<Camera>();
    SceneObject* horse = engine.CreateObject("Horse");
    horse->position(Vector3(0, 1, 0));
    horse->layer(9);
    horse->AddComponent<BoxCollider>()->size = Vector3(8, 4, 2);
    // The foam template is owned here and not by the engine; the soap is only handed its address,
    // so it must outlive the steps that clone it.
    auto foam = std::make_unique<SceneObject>("Foam");
    foam->tag(Game::kSoapParticleTag);
    foam->layer(10);
    foam->AddComponent<SphereCollider>()->radius = 0.05f;
    auto* soap = engine.CreateObject("Soap")->AddComponent<Game::Soap>();
    soap->soapParticle = foam.get();
    // The bits match the horse's layer 9 and the foam's layer 10.
    soap->layerMask = (1 << 9) | (1 << 10);
    // The press happens in the untimed step, so the timed frames are all dragging.
    script.PointerDown(Vector2(400, 300)).NextFrame();
    engine.Step(kFrame);
    int64_t i = 0;
    for (auto _ : state) {
        // Rub across the horse's side, onto bare spots each frame.
        ++i;
        // x sweeps from 400 in steps of 7 and wraps after 480, about 69 frames, when i / 69 moves
        // y on by 7. Frame 70 gives x = 400 + 490 % 480 = 410 and y = 307.
        script.PointerMove(Vector2(float(400 + (i * 7) % 480), float(300 + (i / 69 * 7) % 240)))
            .NextFrame();
        engine.Step(kFrame);
        // Blobs would otherwise pile up and make later frames dearer than early ones. The
        // clearing, and the step after it, run with the timer paused.
        if (i % 2000 == 0) {
            state.PauseTiming();
            for (SceneObject* b : engine.FindAllWithTag(Game::kSoapParticleTag)) engine.Destroy(b);
            engine.Step(kFrame);
            state.ResumeTiming();
        }
    }
    state.counters["blobs"] = double(soap->currentValue);
}
BENCHMARK(BM_SoapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
