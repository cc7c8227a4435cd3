// The quest progress label: "current / required" as plain integers, fed a
// quest directly, through event wiring, or from the scene's quest chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/BindableEvent.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "quests/PrisonQuestManager.h"
#include "quests/QuestProgressDisplay.h"

using namespace platform;
using ZAROZURIV::QuestSystem::Quest;

namespace {

struct QuestProgressDisplayTest : ::testing::Test {
    Engine engine;
    ui::Text* label = nullptr;
    QuestProgressDisplay* display = nullptr;
    void SetUp() override {
        SceneObject* o = engine.CreateObject("Progress");
        label = o->AddComponent<ui::Text>();
        display = o->AddComponent<QuestProgressDisplay>();
        // Set by hand as a scene would do it; the test below also runs with this field null.
        display->progressText = label;
    }
};

TEST_F(QuestProgressDisplayTest, ShowsCurrentOverRequired) {
    // The numbers appear exactly as stored: no digit grouping in 1234567, and -2 is neither
    // clamped to zero nor hidden. A required quantity of 0 is shown like any other.
    const std::vector<std::pair<std::vector<int32_t>, std::string>> cases = {
        {{3, 5}, "3 / 5"},
        {{0, 0}, "0 / 0"},
        {{1234567, 10000000}, "1234567 / 10000000"},
        {{-2, 3}, "-2 / 3"}};
    for (auto& [q, shown] : cases) {
        Quest quest;
        quest.currentQuantity = q[0];
        quest.requiredQuantity = q[1];
        display->HandleQuestProressed(quest);
        EXPECT_EQ(label->text(), shown);
    }
}

TEST_F(QuestProgressDisplayTest, TakesAQuestThroughWiringAndTheChainsCurrentQuest) {
    Quest quest;
    quest.currentQuantity = 2;
    quest.requiredQuantity = 4;
    BindableEvent<Quest> passes;
    // The operation is looked up by this string, so its spelling must match the registered one.
    // The trailing true passes on the quest given to Invoke.
    passes.AddPersistentCall(display, "HandleQuestProressed", Value(), true);
    passes.Invoke(quest);
    EXPECT_EQ(label->text(), "2 / 4");

    display->progressText = nullptr;  // no label: nothing to show, nothing breaks
    display->HandleQuestProressed(quest);
    display->progressText = label;

    display->ShowCurrentQuestProgress();  // no chain in the scene
    // Without a chain the label keeps its earlier text, rather than being blanked or set to zeros.
    EXPECT_EQ(label->text(), "2 / 4");
    // Built outside the engine so that the quests are in place before Place() brings the manager
    // to life.
    auto chainObject = std::make_unique<SceneObject>("Quests");
    auto* chain = chainObject->AddComponent<PrisonQuestManager>();
    PrisonQuest q;
    q.requiredQuantity = 5;
    chain->quests = {q};
    engine.Place(std::move(chainObject));
    // Nothing here wires the chain to the display, so the label is refreshed by the explicit call
    // that follows: 3 of 5 reported gives "3 / 5".
    chain->CurrentQuestProgressed(3, ZAROZURIV::QuestSystem::QuestType::Default);
    display->ShowCurrentQuestProgress();
    EXPECT_EQ(label->text(), "3 / 5");
}

}  // namespace
