// The back key and the stack of open panels: the top panel takes each press
// once (its own close button, its wired event, or simply closing), panels
// under it wait their turn, and only with nothing open does the scene's own
// back behaviour run: leaving (BackKeyEvent) or asking to quit (Quit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "scenes/BackKeyEvent.h"
#include "ui/BackPanel.h"
#include "utils/ExitGame.h"

using namespace platform;

namespace {

class BackKey : public ::testing::Test {
  protected:
    Engine engine;
    InputSystem& input = InputSystem::Install(engine);
    std::vector<std::string> heard;


    // A closed panel; `how` is "button", "event" or "" (closes itself).
    Game::BackPanel* Panel(const std::string& name, const std::string& how,
                           SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->SetActive(false);
        auto* panel = o->AddComponent<Game::BackPanel>();
        if (how == "button") {
            auto* close = engine.CreateObject(name + "Close", o)->AddComponent<ui::Button>();
            close->onClick.AddListener(close, [this, name, o] {
                heard.push_back(name + " x");
                o->SetActive(false);
            });
            panel->closeButton = close;
        } else if (how == "event") {
            panel->onBack.AddListener(panel, [this, name] { heard.push_back(name + " asks"); });
        }
        return panel;
    }
    void Open(Game::BackPanel* p) { p->sceneObject()->SetActive(true); }
    bool IsOpen(Game::BackPanel* p) { return p->sceneObject()->activeSelf(); }
    void Press() {
        input.scripted().KeyDown(KeyCode::Escape).KeyUp(KeyCode::Escape);
        engine.Step(0.02f);
        engine.Step(0.02f);
    }
    Game::BackKeyEvent* Fallback() {
        auto* back = engine.CreateObject("Scene")->AddComponent<Game::BackKeyEvent>();
        back->onBackKey.AddListener(back, [this] { heard.push_back("leave scene"); });
        return back;
    }
};

TEST_F(BackKey, EachPressClosesTheTopmostOpenPanelOnlyAndTheSceneIsLeftWhenNoneIsOpen) {
    Fallback();
    auto* settings = Panel("Settings", "button");
    auto* stable = Panel("Stable", "");
    auto* shows = Panel("Shows", "");
    auto* championship = Panel("UK", "", shows->sceneObject());
    Open(stable);
    Open(shows);
    Open(championship);
    Open(settings);
    engine.Step(0.02f);
    EXPECT_EQ(Game::BackPanel::Top(), settings);

    const struct {
        const char* closes;
        std::vector<bool> open;  // settings, stable, shows, championship after the press
    } presses[] = {
        {"settings (its x)", {false, true, true, true}},
        {"the championship over the shows screen", {false, true, true, false}},
        {"the shows screen", {false, true, false, false}},
        {"the stable panel", {false, false, false, false}},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.closes);
        Press();
        EXPECT_EQ((std::vector<bool>{IsOpen(settings), IsOpen(stable), IsOpen(shows),
                                     IsOpen(championship)}),
                  p.open);
        EXPECT_TRUE(std::find(heard.begin(), heard.end(), "leave scene") == heard.end());
    }
    EXPECT_EQ(heard, std::vector<std::string>{"Settings x"});
    Press();
    EXPECT_EQ(heard.back(), "leave scene");
    // A panel opened again goes back on top; a panel inside another opens above it.
    Open(championship);
    Open(stable);
    Open(shows);
    EXPECT_EQ(Game::BackPanel::Top(), championship);
    stable->sceneObject()->SetActive(false);
    Open(stable);
    EXPECT_EQ(Game::BackPanel::Top(), stable);
}

TEST_F(BackKey, AWiredPanelIsAskedInsteadOfClosedAndAHeldOrDestroyedPanelIsHandledSafely) {
    Fallback();
    auto* round = Panel("Round", "event");
    auto* loading = Panel("Loading", "");
    loading->closesOnBack = false;
    Open(round);
    Press();
    EXPECT_TRUE(IsOpen(round));
    EXPECT_EQ(heard, std::vector<std::string>{"Round asks"});
    Open(loading);
    Press();
    Press();
    EXPECT_TRUE(IsOpen(loading));
    EXPECT_EQ(heard.size(), 1u) << "nothing happens under a loading screen";
    engine.DestroyNow(loading->sceneObject());
    EXPECT_EQ(Game::BackPanel::Top(), round);
    // Held down for many frames: one press.
    input.scripted().HoldKey(KeyCode::Escape, 10);
    for (int i = 0; i < 12; ++i) engine.Step(0.02f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(BackKey, OnTheBareMenuQuitAsksFirstAndWithoutAQuestionQuitsAtOnce) {
    SceneObject* menu = engine.CreateObject("Menu");
    auto* quit = menu->AddComponent<Quit>();
    auto* question = Panel("QuitQuestion", "");  // back on the question: No
    quit->confirm = question->sceneObject();
    auto* settings = Panel("Settings", "");
    Open(settings);
    Press();
    EXPECT_FALSE(IsOpen(settings));
    EXPECT_FALSE(IsOpen(question)) << "closing a panel asks nothing";
    Press();
    EXPECT_TRUE(IsOpen(question));
    EXPECT_FALSE(Application::quitRequested());
    Press();
    EXPECT_FALSE(IsOpen(question));
    EXPECT_FALSE(Application::quitRequested());
    quit->confirm = {};
    Press();
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
