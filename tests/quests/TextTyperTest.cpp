// The text typer on the virtual clock: the first character at the end of the
// frame, real-time delays, restarting, empty texts, pausing, deactivation and
// characters that take more than one byte, and long texts grown in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "quests/NextLineControl.h"
#include "quests/TextTyper.h"

using namespace platform;

namespace {

// Calls Play from inside the frame (as a scene event would), in its Update.
class PlayInUpdate : public Component {
  public:
    TextTyper* typer = nullptr;
    std::string what;
    bool armed = false;
    std::string seenAfterPlay;
    void Update() override {
        if (!armed) return;
        armed = false;
        typer->Play(what);
        seenAfterPlay = typer->text->text();
    }
};

struct TextTyperTest : ::testing::Test {
    Engine engine;
    SceneObject* object = nullptr;
    ui::Text* label = nullptr;
    TextTyper* typer = nullptr;

    void SetUp() override {
        object = engine.CreateObject("Line");
        label = object->AddComponent<ui::Text>();
        typer = object->AddComponent<TextTyper>();
        typer->text = label;
        typer->delay = 0.05f;
    }
    bool Typing() { return engine.routines().IsRunning(typer->typingRoutine); }

    // Steps frames of `dt` until the routine ends (at most `frames`), noting
    // each frame whose end shows a new label text.
    std::vector<std::pair<int, std::string>> Run(float dt, int frames) {
        std::vector<std::pair<int, std::string>> changes;
        std::string last = label->text();
        for (int f = 1; f <= frames && Typing(); ++f) {
            engine.Step(dt);
            if (label->text() != last) changes.emplace_back(f, last = label->text());
        }
        return changes;
    }
};

TEST_F(TextTyperTest, TypesOneCharacterAtTheEndOfTheFrameThenOneEveryDelay) {
    auto* player = engine.CreateObject("Player")->AddComponent<PlayInUpdate>();
    player->typer = typer;
    player->what = "abc";
    player->armed = true;
    label->text("old");
    engine.Step(0.01f);
    EXPECT_EQ(player->seenAfterPlay, "");  // cleared at once
    EXPECT_EQ(label->text(), "a");         // the end of that same frame
    EXPECT_EQ(typer->targetText, "abc");

    // Frames of 0.01 s: 0.05 s later (frame 6) "ab", another 0.05 s "abc".
    std::vector<std::pair<int, std::string>> changes;
    int endedAt = 0;
    for (int f = 2; f <= 30 && !endedAt; ++f) {
        engine.Step(0.01f);
        if (changes.empty() ? label->text() != "a" : label->text() != changes.back().second)
            changes.emplace_back(f, label->text());
        if (!Typing()) endedAt = f;
    }
    EXPECT_EQ(changes, (std::vector<std::pair<int, std::string>>{{6, "ab"}, {11, "abc"}}));
    EXPECT_EQ(endedAt, 16);  // one wait after the last character
}

TEST_F(TextTyperTest, DelaysAreRealTimeSoTypingGoesOnWhilePaused) {
    engine.time().timeScale = 0;
    typer->Play("abc");
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(Run(0.05f, 10),
              (std::vector<std::pair<int, std::string>>{{1, "a"}, {2, "ab"}, {3, "abc"}}));
    EXPECT_FALSE(Typing());
}

TEST_F(TextTyperTest, PlayWhileTypingStartsTheNewTextFromItsFirstCharacter) {
    typer->Play("abcdef");
    Run(0.05f, 3);
    ASSERT_EQ(label->text(), "abc");
    const RoutineHandle first = typer->typingRoutine;
    typer->Play("xy");
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(engine.routines().IsRunning(first));
    EXPECT_EQ(Run(0.05f, 10), (std::vector<std::pair<int, std::string>>{{1, "x"}, {2, "xy"}}));
}

// The next-line control: a press while a line types shows it whole and
// stays on it; the press after that (or a press on a line already whole)
// moves the conversation on.
TEST_F(TextTyperTest, TheNextLineControlFirstCompletesTheLineBeingTyped) {
    auto tree = std::make_unique<ZAROZURIV::DialogueSystem::DialogueTreeSO>();
    for (const char* line : {"First line.", "Second line."}) {
        ZAROZURIV::DialogueSystem::Dialogue d;
        d.value = line;
        tree->dialogues.push_back(d);
    }
    auto* asset = engine.assets().Add("talk", std::move(tree));
    SceneObject* talk = engine.CreateObject("Talk");
    talk->SetActive(false);
    auto* system = talk->AddComponent<DialogueSystem>();
    system->dialogueTree = asset;
    system->onCurrentDialogueUpdated.AddListener(
        this, [this](const ZAROZURIV::DialogueSystem::Dialogue& d) { typer->Play(d.value); });
    talk->SetActive(true);
    auto* next = engine.CreateObject("Next")->AddComponent<NextLineControl>();
    next->typers.emplace_back(typer);
    next->dialogue = system;

    Run(0.05f, 3);
    ASSERT_EQ(label->text(), "Fir");
    EXPECT_TRUE(typer->IsTyping());
    next->Press();
    EXPECT_EQ(label->text(), "First line.");
    EXPECT_FALSE(typer->IsTyping());
    EXPECT_FALSE(Typing());
    EXPECT_EQ(asset->currentDialogueIndex, 0);
    engine.Step(0.05f);
    EXPECT_EQ(label->text(), "First line.");  // nothing typed on over it

    next->Press();
    EXPECT_EQ(asset->currentDialogueIndex, 1);
    Run(0.05f, 100);
    EXPECT_EQ(label->text(), "Second line.");
    EXPECT_FALSE(typer->IsTyping());
    next->Press();  // a whole line: the conversation ends
    EXPECT_TRUE(asset->hasCompleted);
}

TEST_F(TextTyperTest, AnEmptyTextEndsAfterTheFirstEndOfFrame) {
    label->text("old");
    typer->Play("");
    EXPECT_TRUE(Typing());
    engine.Step(0.01f);
    EXPECT_FALSE(Typing());
    EXPECT_EQ(label->text(), "");
}

TEST_F(TextTyperTest, DeactivationStopsTypingForGood) {
    typer->Play("abcdef");
    Run(0.05f, 2);
    ASSERT_EQ(label->text(), "ab");
    object->SetActive(false);
    EXPECT_FALSE(Typing());
    object->SetActive(true);
    for (int i = 0; i < 5; ++i) engine.Step(0.05f);
    EXPECT_EQ(label->text(), "ab");  // kept, and not resumed
}

TEST_F(TextTyperTest, CharactersOfSeveralBytesAreTypedWhole) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {"Letters", "Grüß", {"G", "Gr", "Grü", "Grüß"}},
        {"ThreeAndFourBytes", "€🐴!", {"€", "€🐴", "€🐴!"}},
        // Bytes that are no valid UTF-8 are typed one by one, and typing still ends.
        {"Invalid", "a\xFF\xE2\x82", {"a", "a\xFF", "a\xFF\xE2", "a\xFF\xE2\x82"}},
        {"LeadWithoutContinuation", "\xC3x", {"\xC3", "\xC3x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typer->Play(c.text);
        std::vector<std::string> seen;
        for (auto& [frame, text] : Run(0.05f, 20)) seen.push_back(text);
        EXPECT_EQ(seen, c.steps);
        EXPECT_FALSE(Typing());
    }
}

TEST_F(TextTyperTest, ALongTextGrowsInPlaceExactlyAndEveryLetterMarksTheLabelChanged) {
    // Longer than a short string's inline room, with letters of several bytes,
    // then a short text typed into the grown buffer.
    const std::string first = "Welcome to the stables, rider! Grüß dich 🐴 — let's begin.";
    for (const std::string& target : {first, std::string("Ok")}) {
        SCOPED_TRACE(target);
        typer->Play(target);
        std::vector<std::string> expected;
        for (size_t i = 0; i < target.size(); i += TextTyper::CharacterLength(target, i))
            expected.push_back(target.substr(0, i + TextTyper::CharacterLength(target, i)));
        std::vector<std::string> seen;
        uint32_t version = label->version();
        bool everyChangeMarked = true;
        for (int f = 0; f < 200 && Typing(); ++f) {
            const std::string before = label->text();
            engine.Step(0.05f);
            if (label->text() == before) continue;
            seen.push_back(label->text());
            everyChangeMarked = everyChangeMarked && label->version() != version;
            version = label->version();
        }
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(everyChangeMarked);
        EXPECT_EQ(label->text(), target);
    }
}

TEST_F(TextTyperTest, ALabelWrittenByOthersOrRemovedEndsTheTyping) {
    typer->Play("abc");
    engine.Step(0.05f);
    label->text("something else");  // would never match the target again
    Run(0.05f, 10);
    EXPECT_FALSE(Typing());

    typer->Play("abc");
    engine.Step(0.05f);
    engine.DestroyNow(label);
    engine.Step(0.05f);
    EXPECT_FALSE(Typing());
}

}  // namespace
