// The tutorial scene as shipped in content/: loaded through the content
// loader and played with taps on its buttons, so a broken path, a missing
// wiring or a wrong field in the files shows up here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UI.h"
#include "quests/DialogueTreeSO.h"
#include "quests/PrisonQuestManager.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TutorialScene : public ::testing::Test {
  protected:
    void SetUp() override {
        input.SetScreenSize(1280, 720);  // not the canvas's reference size
        auto& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
        std::vector<ContentError> errors;
        ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
        const int32_t index = engine.scenes().IndexOf("Tutorial");
        ASSERT_GE(index, 0) << "no Tutorial in the scene list";
        std::string error;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(index, LoadSceneMode::Single, &error)) << error;
        scene = engine.scenes().activeScene();
    }

    SceneObject* Find(const std::string& path) {
        SceneObject* o = scene->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    std::string TextOf(const std::string& path) {
        SceneObject* o = Find(path);
        ui::Text* t = o ? o->GetComponent<ui::Text>() : nullptr;
        return t ? t->text() : "<no label at " + path + ">";
    }
    bool Shown(const std::string& path) {
        SceneObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // A tap on the middle of the object's rectangle as the screen shows it:
    // down in one frame, up in the next.
    void Tap(const std::string& path) {
        SceneObject* o = Find(path);
        ASSERT_TRUE(o && o->GetComponent<ui::RectTransform>()) << path;
        const ui::Rect box = o->GetComponent<ui::RectTransform>()->screenRect();
        input.scripted().Tap(box.center());
        Step(2);
    }
    // Each line takes two taps while it types (the first shows it whole).
    void SkipTalk() {
        for (int tap = 0; tap < 8 && Shown("Canvas/NextButton"); ++tap) Tap("Canvas/NextButton");
        ASSERT_FALSE(Shown("Canvas/NextButton")) << "the talk did not end";
    }

    Engine engine;
    InputSystem& input = InputSystem::Install(engine);
    ui::UISystem& uiSystem = ui::UISystem::Install(engine);
    Scene* scene = nullptr;
};

const char* const kPanels[] = {"Canvas/NarrationPanel", "Canvas/Speaker1Panel",
                               "Canvas/Speaker2Panel"};

TEST_F(TutorialScene, TheTalkIsTypedLineByLineInThePanelOfItsSpeaker) {
    struct Line {
        const char* panel;
        const char* speaker;  // nullptr: narration, a panel without a name
        std::string text;
    };
    const std::vector<Line> talk = {
        {"Canvas/NarrationPanel", nullptr, "Morning light falls on the paddock."},
        {"Canvas/Speaker1Panel", "Mia", "Welcome to the stable! I'm Mia."},
        {"Canvas/Speaker2Panel", "Leo", "Your horse is hungry — can you bring it some hay?"},
        {"Canvas/Speaker1Panel", "Mia", "Collect five bales, then feed your horse."},
    };
    // The first line comes with the scene; each further one with a tap on Next.
    for (size_t i = 0; i < talk.size(); ++i) {
        const Line& line = talk[i];
        SCOPED_TRACE(line.text);
        if (i > 0) {
            Tap("Canvas/NextButton");
        } else {
            Step();
        }
        for (const char* panel : kPanels)
            EXPECT_EQ(Shown(panel), panel == std::string(line.panel)) << panel;
        if (line.speaker) {
            EXPECT_EQ(TextOf(std::string(line.panel) + "/Name"), line.speaker);
        }

        // Typed one whole character at a time: always a prefix of the line
        // that ends on a character boundary, growing until it is complete.
        const std::string label = std::string(line.panel) + "/Text";
        std::string typed = TextOf(label);
        EXPECT_FALSE(typed.empty());
        EXPECT_LT(typed.size(), line.text.size() / 2) << "typed out at once";
        for (int frame = 0; frame < 180 && typed != line.text; ++frame) {
            ASSERT_EQ(line.text.compare(0, typed.size(), typed), 0) << typed;
            ASSERT_NE(uint8_t(line.text[typed.size()]) & 0xC0, 0x80) << "half a character";
            Step();
            typed = TextOf(label);
        }
        EXPECT_EQ(typed, line.text);
        // The quests wait for the talk to end.
        EXPECT_FALSE(Shown("Canvas/QuestPanel"));
        EXPECT_FALSE(Shown("Canvas/HayBales"));
    }

    // Next on the last line ends the talk and starts the chain.
    Tap("Canvas/NextButton");
    auto* tree =
        engine.assets().Load<ZAROZURIV::DialogueSystem::DialogueTreeSO>("tutorial/TutorialTalk");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->hasCompleted);
    for (const char* panel : kPanels) EXPECT_FALSE(Shown(panel)) << panel;
    EXPECT_FALSE(Shown("Canvas/NextButton"));
    EXPECT_TRUE(Shown("Canvas/QuestPanel"));
    EXPECT_EQ(TextOf("Canvas/QuestPanel/QuestTitle"), "Collect five bales of hay");
    EXPECT_EQ(TextOf("Canvas/QuestPanel/QuestProgress"), "0 / 5");
    EXPECT_TRUE(Shown("Canvas/HayBales"));
    EXPECT_FALSE(Shown("Canvas/Star"));
}

TEST_F(TutorialScene, TheQuestChainCountsBalesThenMovesOnToFeedingTheHorse) {
    // Taps where the hay button will be do nothing while the talk goes on.
    Tap("Canvas/HayBales");
    SkipTalk();
    auto* chain = Find("Quests")->GetComponent<PrisonQuestManager>();
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->quests.size(), 2u);
    EXPECT_EQ(TextOf("Canvas/QuestPanel/QuestProgress"), "0 / 5");

    for (int i = 0; i < 3; ++i) Tap("Canvas/HayBales");
    EXPECT_EQ(TextOf("Canvas/QuestPanel/QuestProgress"), "3 / 5");
    EXPECT_FALSE(chain->quests[0].hasCompleted);

    Tap("Canvas/HayBales");
    Tap("Canvas/HayBales");
    EXPECT_TRUE(chain->quests[0].hasCompleted);
    EXPECT_EQ(chain->curentQuestIndex, 1);
    EXPECT_FALSE(Shown("Canvas/HayBales"));
    EXPECT_TRUE(Shown("Canvas/Star"));
    EXPECT_EQ(TextOf("Canvas/QuestPanel/QuestTitle"), "Feed your horse");
    EXPECT_EQ(TextOf("Canvas/QuestPanel/QuestProgress"), "0 / 1");

    // The last quest done: the chain reports its end and the button goes.
    Tap("Canvas/Star");
    EXPECT_TRUE(chain->quests[1].hasCompleted);
    EXPECT_EQ(chain->curentQuestIndex, 1);
    EXPECT_EQ(TextOf("Canvas/QuestPanel/QuestProgress"), "1 / 1");
    EXPECT_EQ(TextOf("Canvas/QuestPanel/QuestTitle"), "Your horse is fed!");
    EXPECT_FALSE(Shown("Canvas/Star"));
    EXPECT_EQ(chain->quests[0].currentQuantity, 5);
    // The end card leads on: back to the menu, or the tutorial again.
    EXPECT_TRUE(Shown("Canvas/EndCard/Card/CardButtons/Menu"));
    EXPECT_TRUE(Shown("Canvas/EndCard/Card/CardButtons/Again"));
}

}  // namespace
