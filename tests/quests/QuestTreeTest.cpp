// Quest trees: counting and clamping, completion once, event orders, the
// manager's start-over on creation, moving along the chain, quest objects and
// the reporters.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "quests/PrisonQuestManager.h"
#include "quests/QuestProgressor.h"
#include "quests/QuestSystem.h"
#include "quests/QuestsTreeDataSO.h"
#include "support/Trace.h"

using namespace platform;
using testing_support::Probe;
using testing_support::Trace;
using ZAROZURIV::QuestSystem::Quest;
using ZAROZURIV::QuestSystem::QuestsTreeDataSO;
using ZAROZURIV::QuestSystem::QuestType;

namespace {

// Writes what scene wiring calls on it into the shared trace.
class QuestRecorder : public Component {
  public:
    // Static and shared with Probe's trace, so that event calls and object moments fall into one
    // ordered list. While it is null, calls are dropped.
    static inline Trace* sink = nullptr;
    void Note(std::string what) {
        if (sink) sink->Add(what);
    }
    // Uses the same "progress N" wording as the count cases, so their expected lists can be
    // compared directly.
    void Amount(int32_t v) {
        if (sink) sink->Add("progress " + std::to_string(v));
    }
};
const bool registered =
    RegisterType<QuestRecorder>(platform::TypeRegistry::Instance(), "Test::QuestRecorder")
        .Base<Component>()
        .Operation("Note", &QuestRecorder::Note)
        .Operation("Amount", &QuestRecorder::Amount)
        .Done();

struct QuestTest : ::testing::Test {
    Engine engine;
    Trace trace;
    QuestRecorder* recorder = nullptr;

    void SetUp() override {
        QuestRecorder::sink = &trace;
        Probe::sink = &trace;
        // Has to exist before any quest or manager is made, since their events are wired to this
        // pointer.
        recorder = engine.CreateObject("Recorder")->AddComponent<QuestRecorder>();
        engine.MarkPersistent(recorder->sceneObject());  // outlives scene loads
    }
    // Both sinks outlast the fixture. They are cleared before the members are destroyed, because
    // the trace goes before the engine and its remaining components.
    void TearDown() override {
        QuestRecorder::sink = nullptr;
        Probe::sink = nullptr;
    }

    // The quest's events write its own name, so a trace shows which quest started or completed.
    // objects may be null for a quest that has nothing to switch on.
    PrisonQuest MakeQuest(const std::string& name, int32_t required, SceneObject* objects) {
        PrisonQuest q;
        q.name = name;
        q.requiredQuantity = required;
        q.questGameObj = objects;
        // No trailing true here: the call receives this fixed text, whatever the event carries.
        q.onQuestStart.AddPersistentCall(recorder, "Note", Value(name + " start"));
        q.onQuestCompleted.AddPersistentCall(recorder, "Note", Value(name + " completed"));
        return q;
    }

    // A manager that is not yet live: fill it, then Place() it to create it.
    std::unique_ptr<SceneObject> DormantManager(std::vector<PrisonQuest> quests) {
        auto root = std::make_unique<SceneObject>("Quests");
        auto* m = root->AddComponent<PrisonQuestManager>();
        m->quests = std::move(quests);
        m->onCurrentQuestStart.AddPersistentCall(recorder, "Note", Value("chain start"));
        // The trailing true passes on the reported quantity, which Amount then writes.
        m->onCurrentQuestProgressed.AddPersistentCall(recorder, "Amount", Value(), true);
        m->onCurrentQuestCompleted.AddPersistentCall(recorder, "Note", Value("chain completed"));
        m->onQuestsCompleted.AddPersistentCall(recorder, "Note", Value("all done"));
        return root;
    }
    // Placing the manager starts the first quest, so its start lines are already in the trace on
    // return. Tests interested in later events clear the trace first.
    PrisonQuestManager* Manager(std::vector<PrisonQuest> quests) {
        return engine.Place(DormantManager(std::move(quests)))->GetComponent<PrisonQuestManager>();
    }
};

// ---- Counting, shared by the data asset and the scene's quest chain

struct CountCase {
    const char* name;
    int32_t required;
    int32_t start;
    std::vector<int32_t> reports;
    std::vector<std::string> expected;  // progress values and "completed" marks
    int32_t finalQuantity;
};

// The quantity is clamped between 0 and the required amount, and each report raises progress even
// when nothing changes: the fourth single report still gives "progress 3". Completion comes once,
// also after dropping back from 2 to 1 and up again. In NoOverflow, 4 plus INT_MAX does not fit in
// 32 bits and must end at 5, and INT_MIN then takes it to 0.
const std::vector<CountCase> kCountCases = {
    {"OneAtATime",
     3,
     0,
     {1, 1, 1, 1},
     {"progress 1", "progress 2", "progress 3", "completed", "progress 3"},
     3},
    {"OverTheTop", 3, 0, {10}, {"progress 3", "completed"}, 3},
    {"NeverBelowZero", 3, 1, {-2}, {"progress 0"}, 0},
    {"DownAfterCompletionDoesNotCompleteAgain",
     2,
     0,
     {2, -1, 1},
     {"progress 2", "completed", "progress 1", "progress 2"},
     2},
    {"NoOverflow", 5, 4, {INT_MAX, INT_MIN}, {"progress 5", "completed", "progress 0"}, 0},
    {"ZeroReportCompletesAZeroQuest", 0, 0, {0, 0}, {"progress 0", "completed", "progress 0"}, 0},
};

TEST_F(QuestTest, TreeAssetCountsClampsAndCompletesOnce) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.name);
        QuestsTreeDataSO tree;
        Quest q;
        q.requiredQuantity = c.required;
        q.currentQuantity = c.start;
        // The asset is filled directly and never goes through loading, so the starting quantity
        // stays as the case sets it.
        tree.quests = {q};
        std::vector<std::string> got;
        tree.onCurrentQuestProgressed.Attach(
            &got, [&](int32_t v) { got.push_back("progress " + std::to_string(v)); });
        tree.onCurrentQuestCompleted.Attach(&got, [&] { got.push_back("completed"); });
        for (int32_t r : c.reports) tree.QuestProgressed(r);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(tree.quests[0].currentQuantity, c.finalQuantity);
        // Derived from the expected events. The flag stays set once reached, so in NoOverflow it
        // is still true although the quantity ends at 0.
        const bool completes =
            std::find(c.expected.begin(), c.expected.end(), "completed") != c.expected.end();
        EXPECT_EQ(tree.quests[0].hasCompleted, completes);
    }
}

TEST_F(QuestTest, ChainCountsClampsAndCompletesOnceWithTheQuestsOwnEventFirst) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.name);
        PrisonQuestManager* m = Manager({MakeQuest("A", c.required, nullptr)});
        // Set after the manager is created, because creation starts the chain over and would wipe
        // an earlier value.
        m->quests[0].currentQuantity = c.start;
        trace.Clear();
        for (int32_t r : c.reports) m->CurrentQuestProgressed(r, QuestType::Default);
        std::vector<std::string> expected;
        for (const std::string& e : c.expected) {
            // The shared cases hold a single mark where the chain raises two events: the quest's
            // own first, then the chain's.
            if (e == "completed") {
                expected.push_back("A completed");
                expected.push_back("chain completed");
            } else {
                expected.push_back(e);
            }
        }
        EXPECT_EQ(trace.lines, expected);
        EXPECT_EQ(m->quests[0].currentQuantity, c.finalQuantity);
    }
}

TEST_F(QuestTest, TreeAssetWithoutListenersOrWithAnIndexOutsideTheListIsSafe) {
    QuestsTreeDataSO tree;
    // Two quests make 2 and -1 the indices just outside the list at either end.
    tree.quests.resize(2);
    tree.quests[0].requiredQuantity = 1;
    tree.QuestProgressed(1);  // nothing attached
    EXPECT_TRUE(tree.quests[0].hasCompleted);

    int calls = 0;
    tree.onCurrentQuestProgressed.Attach(&calls, [&](int32_t) { ++calls; });
    for (int32_t index : {2, -1}) {
        tree.curentQuestIndex = index;
        // An index outside the list gives no current quest, so the report that follows has nothing
        // to count and raises no progress.
        EXPECT_EQ(tree.currentQuest(), nullptr);
        tree.QuestProgressed(1);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(QuestTest, TreeAssetResetClearsEveryQuestAndTheIndexWithoutCallbacks) {
    QuestsTreeDataSO tree;
    tree.quests.resize(3);
    // Every quest is filled in, including those that are not current, to show that the reset
    // covers the whole list.
    for (Quest& q : tree.quests) {
        q.requiredQuantity = 2;
        q.currentQuantity = 2;
        q.hasCompleted = true;
    }
    tree.curentQuestIndex = 2;
    int calls = 0;
    tree.onCurrentQuestProgressed.Attach(&calls, [&](int32_t) { ++calls; });
    tree.onCurrentQuestCompleted.Attach(&calls, [&] { ++calls; });
    tree.ResetQuestTreeStatus();
    EXPECT_EQ(tree.curentQuestIndex, 0);
    EXPECT_EQ(tree.currentQuest(), &tree.quests[0]);
    for (const Quest& q : tree.quests) {
        EXPECT_EQ(q.currentQuantity, 0);
        EXPECT_FALSE(q.hasCompleted);
    }
    // Checked before the next report, since the listeners are still attached and would count it.
    EXPECT_EQ(calls, 0);
    // The asset never moves on by itself.
    tree.QuestProgressed(5);
    // Five reported against a required 2 completes the first quest, yet the index stays put.
    EXPECT_EQ(tree.curentQuestIndex, 0);
}

TEST_F(QuestTest, ReportsOfAnotherTypeAreIgnored) {
    PrisonQuestManager* m = Manager({MakeQuest("A", 2, nullptr)});
    trace.Clear();
    // A quest made by MakeQuest counts reports of type Default. This one has another type, so
    // neither the quantity changes nor an event is raised.
    m->CurrentQuestProgressed(5, QuestType(7));
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(m->quests[0].currentQuantity, 0);
}

// ---- The chain's life

TEST_F(QuestTest, CreationStartsTheFirstQuestBeforeAnyComponentStarts) {
    std::vector<std::string> objectStates;
    // The scene is built inside the loader callback, so creation runs as part of loading, as it
    // would for real content.
    engine.scenes().SetSceneList(
        {{"Prison", [&](Scene& s, std::string&) {
              // A component created before the manager, to show
              // the start events come before every start moment.
              s.CreateRoot("Early")->AddComponent<Probe>("early");
              SceneObject* one = s.CreateRoot("One");
              SceneObject* two = s.CreateRoot("Two");
              one->SetActive(false);  // authored inactive
              std::vector<PrisonQuest> qs = {MakeQuest("A", 1, one), MakeQuest("B", 1, two)};
              qs[0].currentQuantity = 1;  // stale progress is cleared
              qs[0].hasCompleted = true;
              // Added last, with its quests already filled in, so that the manager sees them when
              // it is created.
              s.AddRoot(DormantManager(std::move(qs)));
              return true;
          }}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    Scene* scene = engine.scenes().activeScene();
    auto* m = scene->FindRoot("Quests")->GetComponent<PrisonQuestManager>();
    // All these checks come before the first step: loading alone switches One on, switches Two off
    // and clears the stale progress.
    EXPECT_TRUE(scene->FindRoot("One")->activeSelf());
    EXPECT_FALSE(scene->FindRoot("Two")->activeSelf());
    EXPECT_EQ(m->curentQuestIndex, 0);
    EXPECT_EQ(m->currentQuest(), &m->quests[0]);
    EXPECT_EQ(m->quests[0].currentQuantity, 0);
    EXPECT_FALSE(m->quests[0].hasCompleted);
    // Start moments come with the first step, which is why "early:Start" is last in the expected
    // trace.
    engine.Step(0.02f);
    const std::vector<std::string> expected = {"early:Create", "early:Activate", "A start",
                                               "chain start", "early:Start"};
    EXPECT_EQ(trace.lines, expected);
}

TEST_F(QuestTest, MovingAlongTheChainSwapsObjectsAndReportsTheEndEachTime) {
    SceneObject* one = engine.CreateObject("One");
    SceneObject* two = engine.CreateObject("Two");
    two->AddComponent<Probe>("two");
    // Creation has already activated One and deactivated Two. Clearing the trace leaves the moves
    // alone to be checked.
    PrisonQuestManager* m = Manager({MakeQuest("A", 1, one), MakeQuest("B", 1, two)});
    trace.Clear();

    m->MoveToNextQuest();
    EXPECT_EQ(m->curentQuestIndex, 1);
    EXPECT_FALSE(one->activeSelf());
    EXPECT_TRUE(two->activeSelf());
    // The quest's objects are active before its start events run.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"two:Activate", "B start", "chain start"}));

    trace.Clear();
    // The second quest is the last, so both calls find the end: each reports it again and leaves
    // the index and the objects as they are.
    m->MoveToNextQuest();
    m->MoveToNextQuest();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"all done", "all done"}));
    EXPECT_EQ(m->curentQuestIndex, 1);
    EXPECT_TRUE(two->activeSelf());

    // Back to an earlier quest, then start over.
    m->quests[1].currentQuantity = 1;
    // Gives the second quest some progress, so that moving, which keeps it, can be told apart from
    // resetting, which clears it.
    m->quests[1].hasCompleted = true;
    trace.Clear();
    m->MoveToQuest(0);
    EXPECT_TRUE(one->activeSelf());
    EXPECT_FALSE(two->activeSelf());
    EXPECT_TRUE(m->quests[1].hasCompleted);  // moving does not reset
    // Leaves the first quest so that the reset has to bring back both the index and the objects.
    m->MoveToQuest(1);
    m->ResetQuestTreeStatus();
    EXPECT_EQ(m->curentQuestIndex, 0);
    EXPECT_FALSE(m->quests[1].hasCompleted);
    EXPECT_EQ(m->quests[1].currentQuantity, 0);
    EXPECT_TRUE(one->activeSelf());
    EXPECT_FALSE(two->activeSelf());
    // Only keeps the trace lines containing the given text, so the activations of Two drop out.
    // The three pairs come from the two moves and the reset, which starts the first quest like any
    // move to it.
    EXPECT_EQ(trace.Only("start"),
              (std::vector<std::string>{"A start", "chain start", "B start", "chain start",
                                        "A start", "chain start"}));
}

TEST_F(QuestTest, QuestsSharingAnObjectKeepItActive) {
    SceneObject* shared = engine.CreateObject("Shared");
    shared->AddComponent<Probe>("shared");
    PrisonQuestManager* m = Manager({MakeQuest("A", 1, shared), MakeQuest("B", 1, shared)});
    trace.Clear();
    // Both quests name the same object. If the old quest's object were switched off after the new
    // one's was switched on, it would end up inactive.
    m->MoveToQuest(1);
    EXPECT_TRUE(shared->activeSelf());
    // Deactivated with all the others first, then activated as the current one.
    EXPECT_EQ(trace.Only("shared:"),
              (std::vector<std::string>{"shared:Deactivate", "shared:Activate"}));
}

TEST_F(QuestTest, MovingToAQuestOutsideTheChainKeepsTheCurrentOne) {
    SceneObject* one = engine.CreateObject("One");
    PrisonQuestManager* m = Manager({MakeQuest("A", 1, one)});
    trace.Clear();
    LogCapture log;
    // The chain has one quest, so 0 is its sole valid index. Each refused move logs one warning
    // and raises no start event.
    for (int32_t index : {1, -1}) m->MoveToQuest(index);
    EXPECT_EQ(m->curentQuestIndex, 0);
    EXPECT_TRUE(one->activeSelf());
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(QuestTest, AnEmptyChainStartsNothingAndIgnoresReports) {
    // Captures from before the manager is created, so that a warning during creation would be
    // noticed too.
    LogCapture log;
    PrisonQuestManager* m = Manager({});
    m->CurrentQuestProgressed(1, QuestType::Default);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{}));
    // An empty chain is accepted quietly, unlike an explicit move to an index outside the chain,
    // which logs a warning.
    EXPECT_EQ(log.entries().size(), 0u);
    m->MoveToNextQuest();  // at the end already
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"all done"}));
}

// ---- Reporters and scene wiring

TEST_F(QuestTest, ReportersDriveAWiredChainToItsEnd) {
    SceneObject* one = engine.CreateObject("One");
    SceneObject* two = engine.CreateObject("Two");
    // Kept dormant so that the extra wiring below is in place before the chain starts.
    auto dormant = DormantManager({MakeQuest("A", 2, one), MakeQuest("B", 1, two)});
    auto* m = dormant->GetComponent<PrisonQuestManager>();
    // What a scene wires: on completion, move on.
    m->onCurrentQuestCompleted.AddPersistentCall(m, "MoveToNextQuest");
    engine.Place(std::move(dormant));
    // The reporter is given no reference to the manager; it has to find it in the scene by itself.
    auto* reporter = engine.CreateObject("Gate")->AddComponent<QuestProgressor>();
    BindableEvent<> touched;  // a trigger in the scene, reporting one each time
    // The event has no argument, so the fixed 1 is what each touch reports.
    touched.AddPersistentCall(reporter, "QuestProgressed", Value(int32_t(1)));
    trace.Clear();

    touched.Invoke();
    touched.Invoke();
    EXPECT_EQ(m->curentQuestIndex, 1);
    EXPECT_TRUE(two->activeSelf());
    EXPECT_FALSE(one->activeSelf());
    touched.Invoke();
    // The second touch completes A, and the chain moves on within the same call. The recorder was
    // wired before the move, so "chain completed" precedes "B start". The third touch completes B,
    // and the same wiring then reaches the end.
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"progress 1", "progress 2", "A completed",
                                        "chain completed", "B start", "chain start", "progress 1",
                                        "B completed", "chain completed", "all done"}));
}

TEST_F(QuestTest, ReportersFindOnlyAnActiveManager) {
    auto* reporter = engine.CreateObject("Gate")->AddComponent<QuestProgressor>();
    reporter->QuestProgressed(1);  // no manager at all: nothing happens

    PrisonQuestManager* off = Manager({MakeQuest("Off", 5, nullptr)});
    // This manager was created first, so a lookup that ignored the active state could pick it
    // instead of the second one.
    off->sceneObject()->SetActive(false);
    PrisonQuestManager* on = Manager({MakeQuest("On", 5, nullptr)});
    reporter->QuestProgressed(2);
    EXPECT_EQ(off->quests[0].currentQuantity, 0);
    EXPECT_EQ(on->quests[0].currentQuantity, 2);
}

TEST_F(QuestTest, TypesAreKnownToContentByTheirNames) {
    for (const char* name :
         {"ZAROZURIV::QuestSystem::Quest", "ZAROZURIV::QuestSystem::QuestsTreeDataSO",
          "ZAROZURIV::QuestSystem::QuestSystem", "PrisonQuest", "PrisonQuestManager",
          "QuestProgressor"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(TypeRegistry::Find(name), nullptr);
    }
    const TypeInfo* prison = TypeRegistry::Find("PrisonQuest");
    // An ASSERT, because the field lookups below dereference the pointer.
    ASSERT_NE(prison, nullptr);
    // The record carries the base quest's fields too.
    for (const char* field : {"requiredQuantity", "questType", "questGameObj", "onQuestStart"})
        EXPECT_NE(prison->FindField(field), nullptr) << field;
    const EnumInfo* type = TypeRegistry::FindEnum("ZAROZURIV::QuestSystem::QuestType");
    ASSERT_NE(type, nullptr);
    // Not the value of Default, so the final check proves that Parse wrote the 0.
    int32_t v = -1;
    EXPECT_TRUE(type->Parse("Default", v));
    EXPECT_EQ(v, 0);
}

}  // namespace
