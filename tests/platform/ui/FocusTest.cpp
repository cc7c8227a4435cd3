// The keyboard's and game controller's focus: the first arrow shows the
// top-left selectable, each arrow moves to the nearest one that way (not one
// off in another direction), Return presses it; what a panel's backdrop
// covers, and what is hidden or not interactable, is never focused; a
// pointer press hides the frame until the next arrow.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace platform::ui::testing {
namespace {

class FocusTest : public UiFixture {
  protected:
    // A grid of buttons: a b c on top, d e below, f alone far right and up.
    void SetUp() override {
        canvas = MakeCanvas();
        const Rect boxes[] = {{100, 400, 100, 50}, {300, 400, 100, 50}, {500, 400, 100, 50},
                              {100, 200, 100, 50}, {300, 200, 100, 50}, {680, 520, 100, 50}};
        const char* names[] = {"a", "b", "c", "d", "e", "f"};
        for (int i = 0; i < 6; ++i) buttons[i] = MakeButton(canvas, names[i], boxes[i], &clicks[i]);
        Step();
    }
    void Key(KeyCode k) {
        input.scripted().KeyDown(k).NextFrame().KeyUp(k).NextFrame();
        Step(2);
    }
    std::string Focused() const {
        const Selectable* s = ui.focused();
        return s ? s->sceneObject()->name() : "-";
    }

    SceneObject* canvas = nullptr;
    Button* buttons[6] = {};
    int clicks[6] = {};
};

TEST_F(FocusTest, ArrowsMoveToTheNearestThatWayAndReturnPresses) {
    EXPECT_EQ(Focused(), "-");
    struct Case {
        KeyCode key;
        const char* focused;
    };
    const Case walk[] = {
        {KeyCode::DownArrow, "f"},   // the first arrow shows the top one
        {KeyCode::LeftArrow, "c"},   // down-left, within the way left
        {KeyCode::RightArrow, "f"},
        {KeyCode::DownArrow, "c"},
        {KeyCode::DownArrow, "e"},   // nothing straight below: the nearer one down-left
        {KeyCode::LeftArrow, "d"},
        {KeyCode::UpArrow, "a"},
        {KeyCode::UpArrow, "a"},     // nothing above: it stays
        {KeyCode::RightArrow, "b"},
    };
    for (const Case& c : walk) {
        Key(c.key);
        EXPECT_EQ(Focused(), c.focused) << int(c.key);
    }
    Key(KeyCode::Return);
    Key(KeyCode::GamepadA);
    EXPECT_EQ(clicks[1], 2);
    Rect frame;
    EXPECT_TRUE(ui.FocusFrame(frame));
    ExpectRectNear(frame, {300, 400, 100, 50});
    // A pointer press hides the frame; the next arrow only shows it again.
    Tap({20, 20});
    EXPECT_FALSE(ui.FocusFrame(frame));
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "b");
    EXPECT_TRUE(ui.FocusFrame(frame));
}

TEST_F(FocusTest, OnlyWhatAPressCouldReachIsFocused) {
    buttons[0]->interactable(false);
    buttons[2]->sceneObject()->SetActive(false);
    // A panel over the right half: its backdrop takes the presses there.
    SceneObject* panel = MakeCanvas("Panel", 5);
    MakeImage(panel, "Backdrop", {250, 0, 550, 600});
    Button* ok = MakeButton(panel, "ok", {450, 300, 100, 50}, nullptr);
    Step();
    std::vector<std::string> reachable;
    for (Selectable* s : ui.FocusCandidates()) reachable.push_back(s->sceneObject()->name());
    EXPECT_EQ(reachable, (std::vector<std::string>{"ok", "d"}));
    ui.Focus(ok);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "ok");
    // Closing the panel lets go of its focus.
    panel->SetActive(false);
    Step();
    EXPECT_EQ(Focused(), "-");
}

}  // namespace
}  // namespace platform::ui::testing
