// Toggles, sliders and scroll views operated by the pointer, and the list of
// loaded buttons.
#include <algorithm>

#include "platform/ui/UiFixture.h"

namespace platform::ui::testing {
namespace {

// Runs real pointer input through complete widgets and checks the resulting value, the event
// raised and the rectangle on screen together. The tests build a widget on the shared canvas from
// pixel boxes, wire its parts by hand, then tap or drag at points chosen so that the expected
// value can be worked out from the box. Listeners append to local vectors or counters, which shows
// missing events as well as repeated ones. The scroll view tests and the button listing set state
// from code instead of using the pointer.
class WidgetInteractionTest : public UiFixture {
  protected:
    SceneObject* canvas = MakeCanvas();

    // The mark covers the whole toggle, so it is taken out of raycasting and the background image
    // receives the hit. Pass `mark` to get the check image back; null skips that.
    Toggle* MakeToggle(Rect box, Image** mark = nullptr) {
        RectTransform* rt = MakeBox(canvas, "Toggle", box);
        rt->sceneObject()->AddComponent<Image>();
        auto* t = rt->sceneObject()->AddComponent<Toggle>();
        Image* check = MakeImage(rt->sceneObject(), "Check", {0, 0, box.width, box.height});
        check->raycastTarget(false);
        t->graphic = check;
        if (mark) *mark = check;
        return t;
    }
};

TEST_F(WidgetInteractionTest, ATogglesClickFlipsItAndRaisesTheNewState) {
    Image* mark = nullptr;
    Toggle* toggle = MakeToggle({100, 100, 50, 50}, &mark);
    std::vector<bool> raised;
    toggle->onValueChanged.AddListener(&raised, [&raised](bool on) { raised.push_back(on); });
    ASSERT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(mark->crossFadeAlpha(), 1);

    Tap({120, 120});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(mark->crossFadeAlpha(), 0) << "the mark shows exactly while on";
    Tap({120, 120});
    EXPECT_TRUE(toggle->isOn());
    // Exactly two entries: one event for each tap, carrying the state after the flip.
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));

    Tap({300, 300});  // beside it
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(WidgetInteractionTest, ATogglesStateIsKeptWhenItCannotBeOperated) {
    Toggle* toggle = MakeToggle({100, 100, 50, 50});
    int raised = 0;
    toggle->onValueChanged.AddListener(&raised, [&raised](bool) { ++raised; });
    // Two separate ways to block the toggle are tried: its own flag first, then a group on the
    // canvas above while its own flag is on again.
    toggle->interactable(false);
    Tap({120, 120});
    EXPECT_TRUE(toggle->isOn());
    toggle->interactable(true);
    canvas->AddComponent<CanvasGroup>()->interactable(false);
    Tap({120, 120});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(raised, 0);

    // Code may still set it; without notification when asked.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(raised, 0);
    // The group is still not interactable here, so the setter works regardless of it. The silent
    // write left the toggle off, which makes this a real change and raises one event.
    toggle->isOn(true);
    EXPECT_EQ(raised, 1);
}

TEST_F(WidgetInteractionTest, PressingAndDraggingASliderMovesItsValueToThePointer) {
    RectTransform* rt = MakeBox(canvas, "Slider", {100, 100, 200, 20});
    rt->sceneObject()->AddComponent<Image>();
    auto* slider = rt->sceneObject()->AddComponent<Slider>();
    slider->maxValue(10);
    slider->wholeNumbers(true);
    // The fill stretches from the left edge to the value.
    RectTransform* fill =
        engine.CreateObject("Fill", rt->sceneObject())->AddComponent<RectTransform>();
    // With no size of its own, the fill is exactly as large as the span between its anchors.
    fill->sizeDelta({0, 0});
    slider->fillRect = fill;

    input.scripted().PointerDown({150, 110});  // a quarter of the way: 2.5 rounds to 2
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 2);
    // 170 of 200 pixels is 0.85, or 8.5 on the 0..10 range, which rounds to the even 8. The fill
    // is then 0.8 x 200 = 160 pixels wide.
    input.scripted().PointerMove({270, 110}).NextFrame().PointerUp({270, 110});
    Step(2);
    EXPECT_FLOAT_EQ(slider->value(), 8);
    ExpectRectNear(fill->GetScreenRect({800, 600}), {100, 100, 160, 20});

    slider->direction(SliderDirection::RightToLeft);
    // Now 150 of 200 pixels count from the right end: 7.5 rounds to the even 8. The same point
    // gave 2 from the left.
    Tap({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 8) << "0.75 from the right end";
}

TEST_F(WidgetInteractionTest, PressingAndDraggingAScrollbarPutsItsHandleUnderThePointer) {
    RectTransform* rt = MakeBox(canvas, "Bar", {100, 100, 200, 20});
    rt->sceneObject()->AddComponent<Image>();
    auto* bar = rt->sceneObject()->AddComponent<Scrollbar>();
    RectTransform* handle =
        engine.CreateObject("Handle", rt->sceneObject())->AddComponent<RectTransform>();
    handle->sizeDelta({0, 0});
    bar->handleRect = handle;
    bar->size(0.2f);  // a 40-pixel handle travelling 160 pixels

    // The press is 50 pixels into the bar. Centring the 40-pixel handle there puts its left edge
    // 30 pixels in, and 30 / 160 = 0.1875.
    input.scripted().PointerDown({150, 110});  // the handle's centre 30 pixels in
    Step();
    EXPECT_FLOAT_EQ(bar->value(), 0.1875f);
    ExpectRectNear(handle->GetScreenRect({800, 600}), {130, 100, 40, 20});
    // Centring the handle here would put its left edge 175 pixels in, past the 160 of travel, so
    // the value stops at 1.
    input.scripted().PointerMove({295, 110}).NextFrame().PointerUp({295, 110});
    Step(2);
    EXPECT_FLOAT_EQ(bar->value(), 1) << "kept within the bar";

    bar->direction(ScrollbarDirection::RightToLeft);
    // The point is 150 pixels from the right end. Less half the handle that is 130, and 130 / 160
    // = 0.8125. The handle covers the same pixels as after the first press, although the value
    // differs.
    Tap({150, 110});
    EXPECT_FLOAT_EQ(bar->value(), 0.8125f) << "measured from the right end";
    ExpectRectNear(handle->GetScreenRect({800, 600}), {130, 100, 40, 20});
}

TEST_F(WidgetInteractionTest, AScrollViewMovesItsContentAndReportsItsPosition) {
    RectTransform* view = MakeBox(canvas, "View", {100, 100, 300, 200});
    auto* scroll = view->sceneObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeBox(view->sceneObject(), "Content", {0, 0, 900, 600});
    scroll->content = content;
    std::vector<Vector2> raised;
    scroll->onValueChanged.AddListener(&raised, [&raised](Vector2 p) { raised.push_back(p); });

    // (0, 1): the content's top-left corner in the view's top-left corner.
    scroll->normalizedPosition({0, 1});
    ExpectRectNear(content->screenRect(), {100, -300, 900, 600});
    // The content exceeds the view by 600 x 400 pixels. At (1, 0) its right edge meets the view's
    // at 400, so it starts at 400 - 900 = -500, and the bottom edges meet at 100.
    scroll->normalizedPosition({1, 0});
    ExpectRectNear(content->screenRect(), {-500, 100, 900, 600});
    // Half of the 600 hidden pixels moves the left edge from 100 to -200. The 2 becomes 1, which
    // aligns the tops: 300 - 600 = -300.
    scroll->normalizedPosition({0.5f, 2});  // kept within 0..1
    EXPECT_EQ(scroll->normalizedPosition(), Vector2(0.5f, 1));
    ExpectRectNear(content->screenRect(), {-200, -300, 900, 600});
    ASSERT_EQ(raised.size(), 2u) << "the first write did not move it";
    EXPECT_EQ(raised.back(), Vector2(0.5f, 1));
}

TEST_F(WidgetInteractionTest, AScrollbarAndItsScrollViewFollowEachOther) {
    RectTransform* view = MakeBox(canvas, "View", {100, 100, 300, 200});
    RectTransform* content = MakeBox(view->sceneObject(), "Content", {0, 0, 900, 200});
    RectTransform* barRect = MakeBox(canvas, "Bar", {100, 80, 300, 20});
    auto* bar = barRect->sceneObject()->AddComponent<Scrollbar>();
    auto* scroll = view->sceneObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontalScrollbar = bar;
    // Wiring is taken up on activation.
    view->sceneObject()->SetActive(false);
    view->sceneObject()->SetActive(true);
    std::vector<Vector2> raised;
    scroll->onValueChanged.AddListener(&raised, [&raised](Vector2 p) { raised.push_back(p); });

    bar->value(0.5f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_FLOAT_EQ(raised[0].x, 0.5f);
    // Driving the link from the other side adds one event, not two: the bar's new value does not
    // come back to the scroll view as a second change.
    scroll->horizontalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(raised.size(), 2u) << "the bar follows without echoing back";

    view->sceneObject()->SetActive(false);
    bar->value(1);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.25f) << "unlinked while inactive";
}

TEST_F(WidgetInteractionTest, EveryLoadedButtonIsListedActiveOrNot) {
    Button* shown = MakeButton(canvas, "Shown", {0, 0, 10, 10}, nullptr);
    Button* hidden = MakeButton(canvas, "Hidden", {0, 0, 10, 10}, nullptr);
    hidden->sceneObject()->SetActive(false);
    SceneObject* closedPanel = engine.CreateObject("ClosedPanel", canvas);
    Button* inClosed = MakeButton(closedPanel, "InClosed", {0, 0, 10, 10}, nullptr);
    closedPanel->SetActive(false);
    Button* disabled = MakeButton(canvas, "Disabled", {0, 0, 10, 10}, nullptr);
    disabled->enabled(false);
    SceneObject* kept = MakeCanvas("Kept");
    Button* persistent = MakeButton(kept, "Persistent", {0, 0, 10, 10}, nullptr);
    engine.MarkPersistent(kept);
    Button* doomed = MakeButton(canvas, "Doomed", {0, 0, 10, 10}, nullptr);
    // Destroyed before the search, so this button must be absent from the result, unlike the
    // inactive and disabled ones.
    engine.DestroyNow(doomed->sceneObject());

    std::vector<Button*> all = Button::FindAllLoaded();
    std::vector<Button*> expected = {shown, hidden, inClosed, disabled, persistent};
    // Both lists are sorted because the order of the result is not under test. Comparing whole
    // vectors still catches a missing, extra or repeated button.
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}

}  // namespace
}  // namespace platform::ui::testing
