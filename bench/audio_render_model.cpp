// Costs of the audio and rendering model per frame and per call: a frame with
// 256 playing sources, toggling the global pause over them, decoding the
// music loop, a camera's world-to-viewport conversion, and building a sphere.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "RegisteredTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

// Times engine-level audio work and three self-contained calls, with the setup kept ahead of each
// timing loop. Sources owns an engine and its playing objects for the two audio benchmarks; the
// camera benchmark makes its own engine. This constant is initialised before main, so OpenAL Soft
// sees its null driver chosen before an engine exists. The final 0 tells setenv to keep a value
// already in the environment.
const bool nullAudio = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

struct Sources {
    Engine engine;
    AudioClip* clip;
    explicit Sources(int count) {
        // 22,050 zero samples on one channel at 22,050 per second make one second of silence,
        // shared by all the sources.
        clip = engine.assets().Add(
            "sounds/tone", AudioClip::FromSamples("tone", std::vector<int16_t>(22050), 1, 22050));
        for (int i = 0; i < count; ++i) {
            auto* s = engine.CreateObject("S")->AddComponent<AudioSource>();
            // The clip is far shorter than a benchmark run, so looping keeps the sources from
            // running out.
            s->loop(true);
            s->clip(clip);
            s->Play();
        }
    }
};

void BM_FrameWith256PlayingSources(benchmark::State& state) {
    Sources s(256);
    for (auto _ : state) s.engine.Step(1.0f / 60);
}
BENCHMARK(BM_FrameWith256PlayingSources);

void BM_GlobalPauseOver256Sources(benchmark::State& state) {
    Sources s(256);
    bool on = false;
    // Flipping the flag makes each call a real change, so the figure averages pausing and
    // resuming.
    for (auto _ : state) AudioListener::pause(on = !on);
}
BENCHMARK(BM_GlobalPauseOver256Sources);

void BM_DecodeMusicLoop(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto clip = AudioClip::FromFile("music_menu.ogg", error);
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_DecodeMusicLoop)->Unit(benchmark::kMillisecond);

void BM_WorldToViewportPoint(benchmark::State& state) {
    Engine engine;
    SceneObject* o = engine.CreateObject("Cam");
    o->position({1, 2, 3});
    o->eulerAngles({10, 30, 0});
    Camera* cam = o->AddComponent<Camera>();
    Vector3 p(4, 5, 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cam->WorldToViewportPoint(p));
        // Moving the point a little gives each conversion a new input.
        p.x += 1e-3f;
    }
}
BENCHMARK(BM_WorldToViewportPoint);

void BM_BuildSphere(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Mesh::Sphere());
}
BENCHMARK(BM_BuildSphere)->Unit(benchmark::kMicrosecond);

}  // namespace
