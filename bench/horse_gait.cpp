// One Engine::Step with N horses whose HorseGait animates twelve joints each,
// half of them walking across the yard and half standing (idle life). Reports
// the time per frame and the horses animated per second.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/animation/HorseGait.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

struct Walker : Component {
    float speed = 0;
    void Update() override { object().position(object().position() + Vector3(speed / 60, 0, 0)); }
};

void HorseGaitFrame(benchmark::State& state) {
    Engine engine;
    const int horses = int(state.range(0));
    for (int h = 0; h < horses; ++h) {
        SceneObject* root = engine.CreateObject("Horse" + std::to_string(h));
        root->AddComponent<Walker>()->speed = h % 2 ? 1.5f : 0.0f;
        auto* gait = root->AddComponent<HorseGait>();
        SceneObject* model = engine.CreateObject("Model", root);
        gait->model = model;
        Ref<SceneObject>* joints[] = {
            &gait->frontLeft,     &gait->frontRight,     &gait->backLeft,     &gait->backRight,
            &gait->frontLeftKnee, &gait->frontRightKnee, &gait->backLeftKnee, &gait->backRightKnee,
            &gait->neck,          &gait->tail,           &gait->body};
        for (auto* j : joints) *j = engine.CreateObject("Joint", model);
    }
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    state.SetItemsProcessed(int64_t(state.iterations()) * horses);  // horses animated
}
BENCHMARK(HorseGaitFrame)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
