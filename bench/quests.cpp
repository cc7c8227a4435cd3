// Cost of a progress report through the scene's quest chain (events wired to
// a label), and of a frame in which 1,000 typers each type one character.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "RegisteredTypes.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "quests/PrisonQuestManager.h"
#include "quests/QuestProgressDisplay.h"
#include "quests/QuestProgressor.h"
#include "quests/TextTyper.h"

using namespace platform;

namespace {

void BM_QuestReportToLabel(benchmark::State& state) {
    Engine engine;
    SceneObject* ui = engine.CreateObject("Progress");
    auto* display = ui->AddComponent<QuestProgressDisplay>();
    display->progressText = ui->AddComponent<ui::Text>();
    // The chain is built on a detached object and handed to the engine only once its quest and its
    // listener are set, so it never sits in the scene half configured.
    auto chainObject = std::make_unique<SceneObject>("Quests");
    auto* chain = chainObject->AddComponent<PrisonQuestManager>();
    PrisonQuest q;
    // The steps passed in alternate between 1 and -1, so their running sum goes 1, 0, 1, 0, far
    // short of this quantity however long the benchmark runs.
    q.requiredQuantity = 1000000;
    chain->quests = {q};
    chain->onCurrentQuestProgressed.AddPersistentCall(display, "ShowCurrentQuestProgress", Value(),
                                                      true);
    engine.Place(std::move(chainObject));
    auto* reporter = engine.CreateObject("Gate")->AddComponent<QuestProgressor>();
    int32_t step = 1;
    for (auto _ : state) {
        reporter->QuestProgressed(step);
        step = -step;  // stays below completion
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuestReportToLabel);

void BM_ThousandTypersOneCharacterEach(benchmark::State& state) {
    constexpr int kTypers = 1000;
    Engine engine;
    std::vector<TextTyper*> typers;
    for (int i = 0; i < kTypers; ++i) {
        SceneObject* o = engine.CreateObject("Line");
        auto* t = o->AddComponent<TextTyper>();
        t->text = o->AddComponent<ui::Text>();
        t->delay = 0;  // a character every frame
        typers.push_back(t);
    }
    // Must be longer than the frames between two restarts: one untimed step and 150 timed ones
    // type at most 151 of the 200 characters at one a frame, so no typer runs out of text while
    // timed.
    const std::string line(200, 'x');
    long frames = 0;
    for (auto _ : state) {
        // Also true at frame 0, so the typers are started before the first timed step. Restarting
        // and the first step after it are kept out of the measured time.
        if (frames % 150 == 0) {
            state.PauseTiming();
            for (auto* t : typers) t->Play(line);
            engine.Step(1.0f / 60);  // the first characters
            state.ResumeTiming();
        }
        engine.Step(1.0f / 60);
        ++frames;
    }
    // An inverted rate is time per item: the counter shows seconds per character, so a frame of 1
    // ms shared by 1000 typers reads as 1 microsecond.
    state.counters["characters"] = benchmark::Counter(
        double(frames) * kTypers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandTypersOneCharacterEach);

}  // namespace
