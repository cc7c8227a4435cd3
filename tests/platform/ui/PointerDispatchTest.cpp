// Pointer dispatch: clicks reach the topmost interactable button only;
// blocking groups, non-interactable buttons and UI in general stop events.
#include "platform/ui/UiFixture.h"

namespace platform::ui::testing {
namespace {

// A 3D object that counts the clicks it gets through a world ray caster.
class WorldClicks : public Component, public IPointerClickHandler {
  public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Reports `target` under every point, as a physics ray caster would.
class FakeWorldCaster : public PointerRaycaster {
  public:
    Ref<SceneObject> target;
    int asked = 0;
    void Raycast(const PointerEventData&, std::vector<RaycastResult>& results) override {
        ++asked;
        if (target) results.push_back({target, 5.0f, {1, 2, 3}});
    }
};

class PointerDispatchTest : public UiFixture {
  protected:
    SceneObject* canvas = MakeCanvas();
    int lower = 0, upper = 0;
    // Two overlapping buttons: `upperButton` is drawn later, so it is on top.
    Button* lowerButton = MakeButton(canvas, "Lower", {100, 100, 200, 100}, &lower);
    Button* upperButton = MakeButton(canvas, "Upper", {200, 150, 200, 100}, &upper);

    const Vector2 overlap{250, 175};
    const Vector2 lowerOnly{120, 120};
    const Vector2 nowhere{700, 500};
};

TEST_F(PointerDispatchTest, AClickGoesToTheTopmostButtonOnly) {
    Tap(overlap);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    Tap(lowerOnly);
    EXPECT_EQ(lower, 1);
    Tap(nowhere);
    EXPECT_EQ(lower + upper, 2);
}

TEST_F(PointerDispatchTest, PressAndReleaseMustBeOverTheSameButton) {
    PressAndRelease(lowerOnly, {390, 240});  // released over the upper button only
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 0);
    PressAndRelease(lowerOnly, {130, 110});  // moved, but still over it
    EXPECT_EQ(lower, 1);
}

TEST_F(PointerDispatchTest, ANonInteractableButtonTakesTheClickAndIgnoresIt) {
    upperButton->interactable(false);
    Tap(overlap);
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(lower, 0) << "the button beneath is covered, not uncovered";
    Tap(lowerOnly);
    EXPECT_EQ(lower, 1);
}

TEST_F(PointerDispatchTest, LaterSiblingsAndHigherSortingOrderDrawOnTop) {
    // Moving the lower button last among its siblings puts it on top.
    lowerButton->sceneObject()->SetSiblingIndex(1);
    Tap(overlap);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 0);

    // A canvas created later with a lower sorting order stays beneath.
    SceneObject* under = MakeCanvas("Under", -1);
    int hidden = 0;
    MakeButton(under, "Hidden", {0, 0, 800, 600}, &hidden);
    Tap(overlap);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(lower, 2);
    // Raised above, it covers everything.
    under->GetComponent<Canvas>()->sortingOrder = 5;
    Tap(overlap);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(lower, 2);
}

TEST_F(PointerDispatchTest, ABlockingCanvasGroupStopsEveryEventBeneathIt) {
    // A full-screen overlay, like a screen fader, drawn over both buttons.
    Image* overlay = MakeImage(canvas, "Overlay", {0, 0, 800, 600});
    auto* group = overlay->sceneObject()->AddComponent<CanvasGroup>();
    group->alpha(0);  // invisible still blocks
    Tap(overlap);
    Tap(lowerOnly);
    EXPECT_EQ(lower + upper, 0);
    EXPECT_TRUE(ui.IsPointerOverUI());

    // Once it stops blocking, the pointer passes through to the buttons.
    group->blocksRaycasts(false);
    Tap(overlap);
    EXPECT_EQ(upper, 1);
}

TEST_F(PointerDispatchTest, AGroupThatIsNotInteractableDisablesTheButtonsInIt) {
    canvas->AddComponent<CanvasGroup>()->interactable(false);
    Tap(overlap);
    Tap(lowerOnly);
    EXPECT_EQ(lower + upper, 0);
}

TEST_F(PointerDispatchTest, ALabelPassesItsPressToTheButtonAbove) {
    // The label sticks out of the button: 350..450 across, 160..180 up.
    MakeImage(upperButton->sceneObject(), "Label", {150, 10, 100, 20});
    Tap({430, 170});
    EXPECT_EQ(upper, 1);
}

TEST_F(PointerDispatchTest, InactiveAndNonTargetGraphicsAreNotHit) {
    upperButton->sceneObject()->SetActive(false);
    Tap(overlap);
    EXPECT_EQ(lower, 1);
    upperButton->sceneObject()->SetActive(true);
    upperButton->GetComponent<Image>()->raycastTarget(false);
    Tap(overlap);
    EXPECT_EQ(lower, 2);
    EXPECT_EQ(upper, 0);
}

TEST_F(PointerDispatchTest, PointerEventsOverUIDoNotReachTheWorld) {
    SceneObject* horse = engine.CreateObject("Horse");
    auto* world = horse->AddComponent<WorldClicks>();
    auto* caster = engine.CreateObject("Camera")->AddComponent<FakeWorldCaster>();
    caster->target = horse;

    Tap(overlap);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(world->clicks, 0);
    EXPECT_EQ(caster->asked, 0) << "the world is not even asked while UI is under the pointer";

    input.scripted().PointerMove(nowhere);
    Step();
    EXPECT_FALSE(ui.IsPointerOverUI());
    Tap(nowhere);
    EXPECT_EQ(world->clicks, 1);

    input.scripted().PointerMove(overlap);
    Step();
    EXPECT_TRUE(ui.IsPointerOverUI());
}

TEST_F(PointerDispatchTest, TheFirstTouchIsThePrimaryPointer) {
    input.scripted()
        .TouchDown(3, overlap)
        .NextFrame()
        .TouchDown(4, lowerOnly)
        .NextFrame()
        .TouchUp(4, lowerOnly)
        .NextFrame()
        .TouchUp(3, overlap);
    Step(4);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0) << "a second finger is not a pointer";
}

TEST_F(PointerDispatchTest, APressAndReleaseInOneFrameStillClicks) {
    input.scripted().PointerDown(lowerOnly).PointerUp(lowerOnly);
    Step();
    EXPECT_EQ(lower, 1);
}

TEST_F(PointerDispatchTest, DraggingAScrollViewCancelsTheClickOfAButtonInIt) {
    // A scroll view whose content holds the lower button.
    RectTransform* view = MakeBox(canvas, "View", {0, 0, 400, 300});
    auto* scroll = view->sceneObject()->AddComponent<ScrollRect>();
    view->sceneObject()->AddComponent<Image>();
    lowerButton->sceneObject()->SetParent(view->sceneObject(), false);
    // The button is the content: a tall strip the view can scroll along.
    scroll->content = lowerButton->GetComponent<RectTransform>();
    scroll->horizontal = false;
    lowerButton->GetComponent<RectTransform>()->sizeDelta({200, 600});
    scroll->verticalNormalizedPosition(1);
    Step();
    const Vector2 start = lowerOnly;
    input.scripted()
        .PointerDown(start)
        .NextFrame()
        .PointerMove(start + Vector2(0, 60))
        .NextFrame()
        .PointerUp(start + Vector2(0, 60));
    Step(3);
    EXPECT_EQ(lower, 0);
    // 60 pixels up of 300 hidden ones.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8f, 1e-4f) << "the drag scrolled the view";
}

}  // namespace
}  // namespace platform::ui::testing
