// The dialogue panels: switching by line type (and in which order), filling
// name, portrait and typed text, panels without a name label or portrait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/DialogueUI.h"
#include "support/Trace.h"

using namespace platform;
using testing_support::Probe;
using testing_support::Trace;
using ZAROZURIV::DialogueSystem::Dialogue;
using ZAROZURIV::DialogueSystem::DialogueType;

namespace {

// Pointers into objects the engine owns. For a panel made without a speaker, name and icon stay
// null.
struct Panel {
    SceneObject* object = nullptr;
    DialogueSpeakerUI* ui = nullptr;
    ui::Text* name = nullptr;
    ui::Image* icon = nullptr;
    ui::Text* line = nullptr;
};

struct DialogueUITest : ::testing::Test {
    Engine engine;
    Trace trace;
    DialogueUI* dialogue = nullptr;
    Panel speaker1, speaker2, narration;

    // The label names both the object and its Probe, which is why trace lines read like
    // "speaker1:Deactivate". Without a speaker, the panel's nameText and icon are left unset, as
    // the narration panel needs.
    Panel MakePanel(const std::string& label, bool withSpeaker) {
        Panel p;
        p.object = engine.CreateObject(label);
        p.object->AddComponent<Probe>(label);
        p.ui = p.object->AddComponent<DialogueSpeakerUI>();
        if (withSpeaker) {
            p.name = engine.CreateObject("Name", p.object)->AddComponent<ui::Text>();
            p.icon = engine.CreateObject("Icon", p.object)->AddComponent<ui::Image>();
            p.ui->nameText = p.name;
            p.ui->icon = p.icon;
        }
        SceneObject* text = engine.CreateObject("Text", p.object);
        p.line = text->AddComponent<ui::Text>();
        auto* typer = text->AddComponent<TextTyper>();
        typer->text = p.line;
        // Equal to the step length the tests use, so one engine step types one character.
        typer->delay = 0.05f;
        p.ui->dialogueText = typer;
        return p;
    }

    void SetUp() override {
        // The sink is static, so it must point at this fixture's trace before any panel with a
        // Probe is created.
        Probe::sink = &trace;
        speaker1 = MakePanel("speaker1", true);
        speaker2 = MakePanel("speaker2", true);
        narration = MakePanel("narration", false);
        dialogue = engine.CreateObject("Dialogue")->AddComponent<DialogueUI>();
        dialogue->speaker1 = speaker1.ui;
        dialogue->speaker2 = speaker2.ui;
        dialogue->dialogueOnly = narration.ui;
        // Drops what the probes recorded while the panels were being built, so a test sees its own
        // moments.
        trace.Clear();
    }
    // The trace is declared after the engine and is therefore destroyed before it. Clearing the
    // sink here keeps probes that go down with the engine from writing to a dead trace.
    void TearDown() override { Probe::sink = nullptr; }

    static Dialogue Line(DialogueType type, std::string text, std::string speaker = {}) {
        Dialogue d;
        d.dialogueType = type;
        d.value = std::move(text);
        // Must come before the move below, which empties speaker. "Mia" gives "portraits/Mia"; an
        // empty name leaves the portrait unset.
        if (!speaker.empty()) d.speakerIcon.texture = "portraits/" + speaker;
        d.speakerName = std::move(speaker);
        return d;
    }
    // Forty steps at one character each are enough for the longest text used here, "Welcome to the
    // stable!", with 22 characters.
    void TypeOut() {
        for (int i = 0; i < 40; ++i) engine.Step(0.05f);
    }
};

TEST_F(DialogueUITest, EachLineTypeShowsItsPanelAndHidesTheOthersInOrder) {
    struct Step {
        bool fromAllActive;
        DialogueType type;
        std::vector<bool> active;  // speaker2, speaker1, narration
        std::vector<std::string> moments;
    };
    // Rows with fromAllActive set up their own state. The others continue from the panel the
    // previous row left showing, so their order matters. In both kinds, panels are hidden before
    // the new one is shown, and a panel already in the right state records no moment.
    const std::vector<Step> steps = {
        // With every panel showing, the order in which the others are hidden.
        {true,
         DialogueType::DialogueOnly,
         {false, false, true},
         {"speaker2:Deactivate", "speaker1:Deactivate"}},
        {true,
         DialogueType::Speaker1,
         {false, true, false},
         {"narration:Deactivate", "speaker2:Deactivate"}},
        {true,
         DialogueType::Speaker2,
         {true, false, false},
         {"narration:Deactivate", "speaker1:Deactivate"}},
        // One line after another.
        {false,
         DialogueType::Speaker1,
         {false, true, false},
         {"speaker2:Deactivate", "speaker1:Activate"}},
        {false,
         DialogueType::DialogueOnly,
         {false, false, true},
         {"speaker1:Deactivate", "narration:Activate"}},
        {false,
         DialogueType::Speaker2,
         {true, false, false},
         {"narration:Deactivate", "speaker2:Activate"}},
        {false, DialogueType(9), {true, false, false}, {}},  // no panel: nothing changes
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(int(s.type));
        if (s.fromAllActive)
            for (Panel* p : {&speaker1, &speaker2, &narration}) p->object->SetActive(true);
        // Cleared after the panels are switched on, so these activations do not count as part of
        // the update.
        trace.Clear();
        dialogue->UpdateUI(Line(s.type, "line"));
        EXPECT_EQ(std::vector<bool>({speaker2.object->activeSelf(), speaker1.object->activeSelf(),
                                     narration.object->activeSelf()}),
                  s.active);
        // The flags above give the end state; this also pins the order of the changes and rules
        // out extra ones.
        EXPECT_EQ(trace.lines, s.moments);
    }
}

TEST_F(DialogueUITest, TheShownPanelGetsNamePortraitAndTypedText) {
    // A marker in the panel that is not addressed, checked at the end to show that the update
    // leaves other panels' labels alone.
    speaker2.name->text("untouched");
    dialogue->UpdateUI(Line(DialogueType::Speaker1, "Welcome to the stable!", "Mia"));
    EXPECT_EQ(speaker1.name->text(), "Mia");
    EXPECT_EQ(speaker1.icon->sprite().texture, "portraits/Mia");
    EXPECT_EQ(speaker1.line->text(), "");  // typing begins at the end of the frame
    engine.Step(0.05f);
    // One step of 0.05 equals the typer's delay, so exactly the first character is out.
    EXPECT_EQ(speaker1.line->text(), "W");
    TypeOut();
    EXPECT_EQ(speaker1.line->text(), "Welcome to the stable!");
    EXPECT_EQ(speaker2.name->text(), "untouched");

    // A panel without name label or portrait shows the text only.
    dialogue->UpdateUI(Line(DialogueType::DialogueOnly, "The sun rises.", "Nobody"));
    TypeOut();
    // The line did carry the speaker "Nobody", so the panel had to cope with a name and portrait
    // it has no place for.
    EXPECT_EQ(narration.line->text(), "The sun rises.");
}

TEST_F(DialogueUITest, MissingPanelsAreSkipped) {
    dialogue->speaker1 = nullptr;
    // The dialogue's dialogueOnly is not cleared, so this covers a panel destroyed while still
    // referred to; speaker1 above covers one that was never set.
    engine.DestroyNow(narration.object);
    dialogue->UpdateUI(Line(DialogueType::Speaker1, "a"));
    // The missing speaker1 panel does not stop the update: the other panels are still hidden.
    EXPECT_FALSE(speaker2.object->activeSelf());
    dialogue->UpdateUI(Line(DialogueType::DialogueOnly, "b"));
    dialogue->UpdateUI(Line(DialogueType::Speaker2, "c"));
    TypeOut();
    // The remaining panel still shows and types normally after two updates that had no panel to
    // show.
    EXPECT_EQ(speaker2.line->text(), "c");
}

}  // namespace
