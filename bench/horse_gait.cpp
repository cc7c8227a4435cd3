// One Engine::Step with N horses whose HorseGait animates twelve joints each,
// half of them walking across the yard and half standing (idle life). Reports
// the time per frame and the horses animated per second.
// The skinned horses: the five breeds' models on their bone objects, each
// animated by HorseGait and posed for drawing (the skinning matrices and the
// posed box the renderer takes each frame), alone and with the step.
#include <benchmark/benchmark.h>

#include <string>

#include "RegisteredTypes.h"
#include "platform/animation/HorseGait.h"
#include "platform/core/FileRead.h"
#include "platform/render/SkinnedMeshRenderer.h"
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

// Five skinned horses, one of each breed, their bones made from the model.
struct SkinnedHorses {
    Engine engine;
    std::vector<SkinnedMeshRenderer*> renderers;

    bool Build(benchmark::State& state) {
        const char* breeds[] = {"Pebble", "Storm", "Thunder", "Blaze", "Willow"};
        for (int h = 0; h < 5; ++h) {
            std::vector<uint8_t> bytes;
            std::string error;
            const std::string file =
                std::string(HORSE_SOURCE_DIR "/content/models/horses/") + breeds[h] + ".glb";
            std::shared_ptr<const SkinnedModel> model;
            if (ReadRegularFile(file, SkinnedModel::kMaxFileBytes, bytes, error))
                model = SkinnedModel::Parse(bytes, error);
            if (!model) {
                state.SkipWithError((file + ": " + error).c_str());
                return false;
            }
            SceneObject* root = engine.CreateObject(breeds[h]);
            root->AddComponent<Walker>()->speed = h % 2 ? 1.5f : 3.0f;
            SceneObject* body = engine.CreateObject("Model", root);
            std::vector<SceneObject*> bones;
            for (const Bone& b : model->bones) {
                SceneObject* o = engine.CreateObject(b.name, b.parent >= 0 ? bones[size_t(b.parent)] : body);
                bones.push_back(o);
            }
            auto* r = body->AddComponent<SkinnedMeshRenderer>();
            r->skinnedModel(model);
            renderers.push_back(r);
            auto* gait = root->AddComponent<HorseGait>();
            gait->model = body;
            auto bone = [&](const char* name) { return bones[size_t(model->FindBone(name))]; };
            gait->frontLeft = bone("LegFrontLeft");
            gait->frontRight = bone("LegFrontRight");
            gait->backLeft = bone("LegBackLeft");
            gait->backRight = bone("LegBackRight");
            gait->frontLeftKnee = bone("KneeFrontLeft");
            gait->frontRightKnee = bone("KneeFrontRight");
            gait->backLeftKnee = bone("KneeBackLeft");
            gait->backRightKnee = bone("KneeBackRight");
            gait->neck = bone("Neck1");
            gait->tail = bone("Tail1");
            gait->body = bone("Barrel");
            gait->mane = bone("Mane");
            gait->tailEnd = bone("Tail2");
        }
        for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
        return true;
    }
    void PoseAll(std::vector<Matrix4>& palette) {
        Vector3 lo, hi;
        for (SkinnedMeshRenderer* r : renderers) {
            r->Pose(palette, lo, hi);
            benchmark::DoNotOptimize(palette.data());
        }
    }
};

// The skinning of five horses alone: what a frame's CPU pays to draw them skinned.
void SkinningFiveHorses(benchmark::State& state) {
    SkinnedHorses horses;
    if (!horses.Build(state)) return;
    std::vector<Matrix4> palette;
    for (auto _ : state) horses.PoseAll(palette);
    state.SetItemsProcessed(int64_t(state.iterations()) * 5);  // horses skinned
    state.counters["us/horse"] = benchmark::Counter(
        double(state.iterations()) * 5, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(SkinningFiveHorses)->Unit(benchmark::kMicrosecond);

// A frame of five skinned horses: the step with their gaits, then their poses.
void SkinnedHorseGaitFrame(benchmark::State& state) {
    SkinnedHorses horses;
    if (!horses.Build(state)) return;
    std::vector<Matrix4> palette;
    for (auto _ : state) {
        horses.engine.Step(1.0f / 60);
        horses.PoseAll(palette);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 5);  // horses animated and skinned
    state.counters["us/horse"] = benchmark::Counter(
        double(state.iterations()) * 5, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(SkinnedHorseGaitFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
