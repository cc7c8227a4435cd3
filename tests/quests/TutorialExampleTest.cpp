// The tutorial example, built as a scene would be authored (every reaction is
// event wiring): a short talk between two speakers with narration, shown in
// three panels and moved on by a button; when it ends, a chain of two quests
// starts over and its progress shows on a label ("3 / 5").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/DialogueSystem.h"
#include "quests/DialogueUI.h"
#include "quests/PrisonQuestManager.h"
#include "quests/QuestProgressDisplay.h"
#include "quests/QuestProgressor.h"

using namespace platform;
using ZAROZURIV::DialogueSystem::Dialogue;
using ZAROZURIV::DialogueSystem::DialogueTreeSO;
using ZAROZURIV::DialogueSystem::DialogueType;

namespace {

// Fills one entry of the talk. The type decides which of the three panels shows the line, so
// narration goes in with an empty speaker name.
Dialogue Line(DialogueType type, std::string speaker, std::string text) {
    Dialogue d;
    d.dialogueType = type;
    // Must come before the name is moved away on the next line. "Mia" gives "portraits/Mia.png";
    // with an empty name the icon stays as Dialogue sets it up.
    if (!speaker.empty()) d.speakerIcon.texture = "portraits/" + speaker + ".png";
    d.speakerName = std::move(speaker);
    d.value = std::move(text);
    return d;
}

// Four lines: the first appears with the scene, three presses of Next bring the others, and a
// fourth press ends the talk.
std::unique_ptr<DialogueTreeSO> TutorialTalk() {
    auto tree = std::make_unique<DialogueTreeSO>();
    tree->dialogues = {
        Line(DialogueType::DialogueOnly, "", "Morning light falls on the paddock."),
        Line(DialogueType::Speaker1, "Mia", "Welcome to the stable! I'm Mia."),
        Line(DialogueType::Speaker2, "Leo", "Star is hungry — can you bring her some hay?"),
        Line(DialogueType::Speaker1, "Mia", "Collect five bales, then feed Star."),
    };
    return tree;
}

// Builds a panel with its children and hands it to the canvas, which owns it from then on; the
// returned pointer only serves for wiring. The child names matter, because the test looks labels
// up by paths such as "Canvas/Speaker1Panel/Name". Without a speaker, no name label or portrait is
// made.
DialogueSpeakerUI* AddPanel(SceneObject* canvas, const std::string& name, bool speaker) {
    auto panel = std::make_unique<SceneObject>(name);
    auto* ui = panel->AddComponent<DialogueSpeakerUI>();
    if (speaker) {
        auto nameLabel = std::make_unique<SceneObject>("Name");
        // Taken before the object is handed over. Moving the unique_ptr passes on ownership but
        // leaves the object where it is, so the pointer stays good.
        ui->nameText = nameLabel->AddComponent<ui::Text>();
        panel->AddChild(std::move(nameLabel));
        auto portrait = std::make_unique<SceneObject>("Portrait");
        ui->icon = portrait->AddComponent<ui::Image>();
        panel->AddChild(std::move(portrait));
    }
    auto textObject = std::make_unique<SceneObject>("Text");
    auto* typer = textObject->AddComponent<TextTyper>();
    typer->text = textObject->AddComponent<ui::Text>();
    typer->delay = 0.03f;
    ui->dialogueText = typer;
    panel->AddChild(std::move(textObject));
    canvas->AddChild(std::move(panel));
    return ui;
}

// The quest only points at its scene object, which the scene owns. The chain shows that object
// while its quest is current and hides it afterwards, as the checks on HayBales and Star expect.
PrisonQuest Quest(std::string name, int32_t required, SceneObject* objects) {
    PrisonQuest q;
    q.name = std::move(name);
    q.requiredQuantity = required;
    q.questGameObj = objects;
    return q;
}

// Builds the scene from the bottom up, so that each event's target exists before a call is wired
// to it. Calls name their method by string, which the compiler can't check; a renamed method shows
// up only when the test runs.
bool BuildTutorial(Scene& s, DialogueTreeSO* talk) {
    // Quest objects: hay bales to collect, then the horse to feed.
    SceneObject* hay = s.CreateRoot("HayBales");
    auto* bale = hay->AddComponent<QuestProgressor>();
    auto* collected = hay->AddComponent<ui::Button>();  // stands in for the pick-up trigger
    // The argument is the amount one press adds: "0 / 5" becomes "1 / 5".
    collected->onClick.AddPersistentCall(bale, "QuestProgressed", Value(int32_t(1)));
    SceneObject* star = s.CreateRoot("Star");
    auto* fed = star->AddComponent<ui::Button>();
    fed->onClick.AddPersistentCall(star->AddComponent<QuestProgressor>(), "QuestProgressed",
                                   Value(int32_t(1)));

    SceneObject* canvas = s.CreateRoot("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto* panels = canvas->AddComponent<DialogueUI>();
    panels->speaker1 = AddPanel(canvas, "Speaker1Panel", true);
    panels->speaker2 = AddPanel(canvas, "Speaker2Panel", true);
    panels->dialogueOnly = AddPanel(canvas, "NarrationPanel", false);
    auto progress = std::make_unique<SceneObject>("QuestProgress");
    auto* display = progress->AddComponent<QuestProgressDisplay>();
    display->progressText = progress->AddComponent<ui::Text>();
    canvas->AddChild(std::move(progress));

    auto quests = std::make_unique<SceneObject>("Quests");
    auto* chain = quests->AddComponent<PrisonQuestManager>();
    chain->quests = {Quest("Collect hay", 5, hay), Quest("Feed Star", 1, star)};
    // Start and progress share one display method. The start event puts up "0 / 1" when the chain
    // moves on to the second quest, before anything has been counted for it.
    chain->onCurrentQuestStart.AddPersistentCall(display, "ShowCurrentQuestProgress");
    chain->onCurrentQuestProgressed.AddPersistentCall(display, "ShowCurrentQuestProgress", Value(),
                                                      true);
    // The chain advances itself through its own event. After the last quest there is nowhere to
    // go, and the index stays at 1.
    chain->onCurrentQuestCompleted.AddPersistentCall(chain, "MoveToNextQuest");
    s.AddRoot(std::move(quests));

    SceneObject* talkObject = s.CreateRoot("Talk");
    auto* system = talkObject->AddComponent<DialogueSystem>();
    // The scene borrows the tree, which belongs to the engine's assets. Completion is recorded on
    // that shared asset, so the test can read hasCompleted through its own pointer.
    system->dialogueTree = talk;
    system->onCurrentDialogueUpdated.AddPersistentCall(panels, "UpdateUI", Value(), true);
    auto next = std::make_unique<SceneObject>("NextButton");
    next->AddComponent<ui::Button>()->onClick.AddPersistentCall(system, "ShowNextDialogue");
    canvas->AddChild(std::move(next));
    // When the talk is over the chain starts (over) at its first quest.
    system->onDialoguesCompleted.AddPersistentCall(chain, "ResetQuestTreeStatus");
    return true;
}

TEST(TutorialExample, TheTalkLeadsIntoTheQuestChain) {
    Engine engine;
    // Add takes ownership and returns the plain pointer that the scene builder captures, so the
    // asset has to be registered before the scene loads.
    DialogueTreeSO* talk = engine.assets().Add("dialogues/Tutorial", TutorialTalk());
    engine.scenes().SetSceneList(
        {{"Tutorial", [talk](Scene& s, std::string&) { return BuildTutorial(s, talk); }}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    Scene& scene = *engine.scenes().activeScene();
    auto text = [&](const char* path) {
        return scene.Find(path)->GetComponent<ui::Text>()->text();
    };
    // Asks for the object's own flag, whatever its parents' state. Find has to reach hidden
    // objects too, since several checks expect false.
    auto active = [&](const char* path) { return scene.Find(path)->activeSelf(); };
    // Presses the button directly, so the test needs no input system, screen size or layout.
    auto press = [&](const char* path) { scene.Find(path)->GetComponent<ui::Button>()->Press(); };
    auto typeOut = [&] {
        // 120 frames are 2 s. A delay of 0.03 s spans two frames at most, so the longest line, 44
        // characters, is done after about 88 frames.
        for (int i = 0; i < 120; ++i) engine.Step(1 / 60.0f);
    };

    // Narration first, in its own panel.
    typeOut();
    EXPECT_TRUE(active("Canvas/NarrationPanel"));
    EXPECT_FALSE(active("Canvas/Speaker1Panel"));
    EXPECT_FALSE(active("Canvas/Speaker2Panel"));
    EXPECT_EQ(text("Canvas/NarrationPanel/Text"), "Morning light falls on the paddock.");

    struct Expected {
        const char* panel;
        const char* speaker;
        const char* line;
    };
    const std::vector<Expected> lines = {
        {"Canvas/Speaker1Panel", "Mia", "Welcome to the stable! I'm Mia."},
        {"Canvas/Speaker2Panel", "Leo", "Star is hungry — can you bring her some hay?"},
        {"Canvas/Speaker1Panel", "Mia", "Collect five bales, then feed Star."},
    };
    for (const Expected& e : lines) {
        SCOPED_TRACE(e.line);
        press("Canvas/NextButton");
        engine.Step(1 / 60.0f);
        // size() counts bytes, and one byte is one character here because all three lines start
        // with a plain letter (W, S, C). A full line at this point would mean that typing was
        // skipped.
        EXPECT_EQ(text((std::string(e.panel) + "/Text").c_str()).size(), 1u);  // typing
        typeOut();
        EXPECT_TRUE(active(e.panel));
        EXPECT_FALSE(active("Canvas/NarrationPanel"));
        EXPECT_EQ(text((std::string(e.panel) + "/Name").c_str()), e.speaker);
        EXPECT_EQ(text((std::string(e.panel) + "/Text").c_str()), e.line);
    }

    // The chain began with the scene; bales picked up during the talk are
    // forgotten when it ends and the chain starts over.
    EXPECT_EQ(text("Canvas/QuestProgress"), "0 / 5");
    // Counts although the talk is still on its last line, which gives the reset below something to
    // undo.
    press("HayBales");
    EXPECT_EQ(text("Canvas/QuestProgress"), "1 / 5");
    // The fourth press goes past the last line: the talk completes and its event resets the chain,
    // all within Press, as no frame is stepped before the checks.
    press("Canvas/NextButton");
    EXPECT_TRUE(talk->hasCompleted);
    EXPECT_TRUE(active("HayBales"));
    EXPECT_FALSE(active("Star"));
    EXPECT_EQ(text("Canvas/QuestProgress"), "0 / 5");

    for (int i = 0; i < 3; ++i) press("HayBales");
    EXPECT_EQ(text("Canvas/QuestProgress"), "3 / 5");
    // 3 + 2 reaches the required 5. The fifth press completes the quest, switches the objects and
    // refreshes the label in the same call.
    for (int i = 0; i < 2; ++i) press("HayBales");
    // Complete: the chain moved on to feeding Star.
    EXPECT_FALSE(active("HayBales"));
    EXPECT_TRUE(active("Star"));
    EXPECT_EQ(text("Canvas/QuestProgress"), "0 / 1");
    press("Star");
    EXPECT_EQ(text("Canvas/QuestProgress"), "1 / 1");
    auto* chain = scene.Find("Quests")->GetComponent<PrisonQuestManager>();
    EXPECT_TRUE(chain->quests[0].hasCompleted);
    EXPECT_TRUE(chain->quests[1].hasCompleted);
    // Still the last valid index of two quests, not 2.
    EXPECT_EQ(chain->curentQuestIndex, 1);
}

}  // namespace
