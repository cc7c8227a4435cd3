// Cost of raising event channels and BrixEvents with many listeners, and of
// a frame full of running event sequences.
#include <benchmark/benchmark.h>

#include <memory>

#include "RegisteredTypes.h"
#include "events/BrixEvent.h"
#include "events/CustomEventSequence.h"
#include "events/EventChannels.h"
#include "events/EventListeners.h"
#include "platform/content/DataAsset.h"
#include "platform/scene/Engine.h"

using namespace ZAROZURIV::Events;

// Connects N listeners to one channel or event and times only the raise; the last benchmark times
// engine frames over N sequences instead. Listener objects are activated only after their event
// and handler are set, so activation finds them complete. The handlers update a local total that
// DoNotOptimize reads after the loop, which keeps the work observable.
static void BM_IntChannelRaise(benchmark::State& state) {
    platform::Engine engine;
    auto* channel = engine.assets().Add("events/Score", std::make_unique<IntEventChannelSO>());
    int64_t sum = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        platform::SceneObject* o = engine.CreateObject("L");
        o->SetActive(false);
        auto* l = o->AddComponent<IntEventListener>();
        l->channel = channel;
        l->onEventRaised.AddListener(l, [&sum](int32_t v) { sum += v; });
        l->object().SetActive(true);
    }
    int32_t v = 0;
    for (auto _ : state) channel->RaiseEvent(++v);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IntChannelRaise)->Arg(1)->Arg(16)->Arg(256);

// Wired like the channel benchmark, but the handlers take no value, so the event is raised without
// an argument.
static void BM_BrixEventInvoke(benchmark::State& state) {
    platform::Engine engine;
    auto* event = engine.assets().Add("events/Whistle", std::make_unique<BrixEvent>());
    int64_t count = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        platform::SceneObject* o = engine.CreateObject("L");
        o->SetActive(false);
        auto* l = o->AddComponent<BrixEventListener>();
        l->brixEvent = event;
        l->response.AddListener(l, [&count] { ++count; });
        l->object().SetActive(true);
    }
    for (auto _ : state) event->Invoke();
    benchmark::DoNotOptimize(count);
    // Items are listener calls: one Invoke with 256 listeners counts 256, which makes the three
    // sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BrixEventInvoke)->Arg(1)->Arg(16)->Arg(256);

// One engine frame with N looping sequences counting towards their steps.
static void BM_SequenceFrame(benchmark::State& state) {
    platform::Engine engine;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* seq = engine.CreateObject("S")->AddComponent<CustomEventSequence>();
        // Looping keeps the sequences busy for however many iterations run; otherwise later frames
        // would time finished ones.
        seq->isLooping = true;
        seq->sequenceEvents.resize(3);
        // At 60 frames a second the three delays are 30, 60 and 15 frames long, so many frames
        // only count time.
        seq->sequenceEvents[0].delay = 0.5f;
        seq->sequenceEvents[1].delay = 1.0f;
        seq->sequenceEvents[2].delay = 0.25f;
        seq->Play();
    }
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    // Items are sequence-frames, so the rates for 100 and 1,000 sequences can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequenceFrame)->Arg(100)->Arg(1000);
