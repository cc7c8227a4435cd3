// Value rules of the widgets: clamping, rounding, events on change only.
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiFixture.h"

namespace platform::ui::testing {
namespace {

// Checks what widgets do with values written from code, mostly without a canvas or pointer input.
// The usual pattern is to write through a setter, read the value back and compare the events a
// listener recorded, so a silent correction and a needless event both show up. Other tests cover
// the ways around the setters: fields written before an object goes live, and cloning. The group
// and tint tests check state that depends on objects higher in the hierarchy, and the tint test
// steps a frame before each reading.
class WidgetValueTest : public UiFixture {};

// `written` goes to the value setter after the range and rounding are set; `expected` is what must
// be read back.
struct SliderCase {
    const char* name;
    float minValue, maxValue;
    bool wholeNumbers;
    float written, expected;
};

TEST_F(WidgetValueTest, SliderKeepsItsValueInRangeAndRoundsWholeNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SliderCase cases[] = {
        {"inside", 0, 10, false, 4.25f, 4.25f},
        {"below", 0, 10, false, -3, 0},
        {"above", 0, 10, false, 12, 10},
        {"negative range", -5, -1, false, 0, -1},
        {"reversed range counts as the same range", 10, 0, false, 12, 10},
        {"reversed range below", 10, 0, false, -1, 0},
        {"whole numbers round", 0, 10, true, 3.6f, 4},
        {"whole numbers: half to even (down)", 0, 10, true, 2.5f, 2},
        {"whole numbers: half to even (up)", 0, 10, true, 3.5f, 4},
        {"whole numbers after clamping", 0, 10, true, 11.7f, 10},
        {"not a number goes to the minimum", 2, 10, false, nan, 2},
    };
    // Each case gets a new slider, so no value or listener carries over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = engine.CreateObject("Slider");
        auto* s = o->AddComponent<Slider>();
        s->minValue(c.minValue);
        s->maxValue(c.maxValue);
        s->wholeNumbers(c.wholeNumbers);
        std::vector<float> raised;
        s->onValueChanged.AddListener(&raised, [&raised](float v) { raised.push_back(v); });
        // Read after the range is set, because changing the range can itself move the value. The
        // listener is added after that too, so only the write below can be recorded.
        const float before = s->value();
        s->value(c.written);
        EXPECT_FLOAT_EQ(s->value(), c.expected);
        // The event carries the clamped value, and only when the value moved.
        if (c.expected == before) {
            EXPECT_TRUE(raised.empty());
        } else {
            ASSERT_EQ(raised.size(), 1u);
            EXPECT_FLOAT_EQ(raised[0], c.expected);
        }
        // The second write passes the raw number again, for example 12 where 10 is held. It must
        // be compared after clamping and rounding, or it would count as a change.
        raised.clear();
        s->value(c.written);
        EXPECT_TRUE(raised.empty()) << "writing the same value again raises nothing";
    }
}

TEST_F(WidgetValueTest, SliderRangeChangesPullTheValueBackAndRaiseTheEvent) {
    auto* s = engine.CreateObject("Slider")->AddComponent<Slider>();
    s->maxValue(100);
    s->value(80);
    std::vector<float> raised;
    s->onValueChanged.AddListener(&raised, [&raised](float v) { raised.push_back(v); });
    // The value 80 no longer fits, so it is pulled to 50 and the first event is raised.
    s->maxValue(50);
    EXPECT_FLOAT_EQ(s->value(), 50);
    // The lower bound is now the smaller of the two, 50, so the value already fits and no event
    // follows.
    s->minValue(60);  // range now 50..60 (reversed authoring)
    EXPECT_FLOAT_EQ(s->value(), 50);
    s->value(55.5f);
    // Turning rounding on applies to the held value at once: 55.5 lies halfway and goes to the
    // even 56, which raises the third event.
    s->wholeNumbers(true);
    EXPECT_FLOAT_EQ(s->value(), 56);
    EXPECT_EQ(raised, (std::vector<float>{50, 55.5f, 56}));

    raised.clear();
    s->SetValueWithoutNotify(58);
    EXPECT_FLOAT_EQ(s->value(), 58);
    EXPECT_TRUE(raised.empty());
}

TEST_F(WidgetValueTest, AuthoredOutOfRangeValuesAreBroughtInsideOnCreation) {
    // Content writes the raw fields before the objects go live.
    auto dormant = std::make_unique<SceneObject>("Widgets");
    auto* slider = dormant->AddComponent<Slider>();
    auto* image = dormant->AddComponent<Image>();
    const TypeInfo* st = TypeRegistry::Find("UI::Slider");
    const TypeInfo* it = TypeRegistry::Find("UI::Image");
    ASSERT_TRUE(st && it);
    // Writes through the type's field description instead of the setters, so 9 and 1.5 are stored
    // unclamped. A failed ASSERT in here only leaves the lambda, not the test.
    auto set = [](const TypeInfo* t, Object* o, const char* field, Value v) {
        const FieldInfo* f = t->FindField(field);
        ASSERT_NE(f, nullptr) << field;
        ASSERT_TRUE(f->type->set(f->address(o), v)) << field;
    };
    set(st, slider, "minValue", Value(1.0f));
    set(st, slider, "maxValue", Value(5.0f));
    set(st, slider, "value", Value(9.0f));
    set(it, image, "fillAmount", Value(1.5f));
    std::vector<float> raised;
    slider->onValueChanged.AddListener(&raised, [&raised](float v) { raised.push_back(v); });

    // The listener is already attached, so an event raised while the values are corrected would be
    // seen. Ownership moves to the engine, but the raw component pointers remain in use below.
    engine.Place(std::move(dormant));
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_TRUE(raised.empty())
        << "bringing authored values in range is not a change by the player";
}

TEST_F(WidgetValueTest, AClonedWidgetKeepsItsSettingsAndPointsIntoTheClone) {
    SceneObject* canvas = MakeCanvas();
    RectTransform* rt = MakeBox(canvas, "Slider", {10, 20, 200, 30});
    auto* slider = rt->sceneObject()->AddComponent<Slider>();
    slider->maxValue(10);
    slider->wholeNumbers(true);
    slider->value(7);
    // The fill is a child of the slider and so part of the copied subtree. The references set
    // below must therefore lead to the copy's own child, not to this one.
    RectTransform* fill = MakeBox(rt->sceneObject(), "Fill", {0, 0, 1, 1});
    slider->fillRect = fill;
    slider->targetGraphic = fill->sceneObject()->AddComponent<Image>();
    // Set to false so that the check on the copy can tell a copied flag from a new slider's
    // default.
    slider->interactable(false);

    SceneObject* copy = engine.Instantiate(*rt->sceneObject(), canvas);
    auto* s2 = copy->GetComponent<Slider>();
    ASSERT_NE(s2, nullptr);
    EXPECT_FLOAT_EQ(s2->value(), 7);
    EXPECT_FLOAT_EQ(s2->maxValue(), 10);
    EXPECT_TRUE(s2->wholeNumbers());
    EXPECT_FALSE(s2->interactable());
    EXPECT_EQ(s2->fillRect.get(), copy->child(0)->GetComponent<RectTransform>());
    EXPECT_EQ(s2->targetGraphic.get(), copy->child(0)->GetComponent<Image>());
    // The copy has the same canvas as parent, so its anchored position gives the same place on
    // screen.
    ExpectRectNear(copy->GetComponent<RectTransform>()->GetScreenRect({800, 600}),
                   {10, 20, 200, 30});
}

TEST_F(WidgetValueTest, ImageFillAmountStaysWithinZeroAndOne) {
    auto* image = engine.CreateObject("Bar")->AddComponent<Image>();
    const struct {
        float written, expected;
    } cases[] = {{0.25f, 0.25f},
                 {-0.5f, 0},
                 {1.5f, 1},
                 {0, 0},
                 {1, 1},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 1}};
    for (const auto& c : cases) {
        image->fillAmount(c.written);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.expected) << "written " << c.written;
    }
}

TEST_F(WidgetValueTest, VisualChangesMoveTheGraphicVersionOnlyWhenSomethingChanged) {
    auto* image = engine.CreateObject("Icon")->AddComponent<Image>();
    auto* text = engine.CreateObject("Label")->AddComponent<Text>();
    const uint32_t i0 = image->version(), t0 = text->version();
    image->fillAmount(1);  // unchanged
    text->text("");        // unchanged
    // Equal versions show that writing a value already held is not counted as a visual change. The
    // later checks only ask for a larger number, not for a step of one.
    EXPECT_EQ(image->version(), i0);
    EXPECT_EQ(text->version(), t0);
    image->sprite(Sprite{"ui/coin.png", {0, 0, 64, 64}});
    text->text("250");
    EXPECT_GT(image->version(), i0);
    EXPECT_GT(text->version(), t0);
    EXPECT_EQ(text->text(), "250");
}

TEST_F(WidgetValueTest, ScrollbarClampsAndSnapsToSteps) {
    auto* bar = engine.CreateObject("Scrollbar")->AddComponent<Scrollbar>();
    std::vector<float> raised;
    bar->onValueChanged.AddListener(&raised, [&raised](float v) { raised.push_back(v); });
    bar->value(1.4f);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    bar->value(-2);
    EXPECT_FLOAT_EQ(bar->value(), 0);
    bar->numberOfSteps(5);  // 0, .25, .5, .75, 1
    // Five steps lie 0.25 apart: 0.6 / 0.25 = 2.4, so the nearest is step 2, at 0.5. The 0.55
    // below gives 2.2 and lands on the same step, which is why only three events are recorded.
    bar->value(0.6f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->value(0.55f);  // same step: nothing moves
    EXPECT_EQ(raised, (std::vector<float>{1, 0, 0.5f}));
}

TEST_F(WidgetValueTest, CanvasGroupsCombineDownTheHierarchy) {
    SceneObject* top = engine.CreateObject("Top");
    SceneObject* mid = engine.CreateObject("Mid", top);
    SceneObject* leaf = engine.CreateObject("Leaf", mid);
    auto* g1 = top->AddComponent<CanvasGroup>();
    auto* g2 = mid->AddComponent<CanvasGroup>();
    g1->alpha(0.5f);
    g2->alpha(0.4f);
    // The leaf has no group of its own; the alphas above it multiply: 0.5 x 0.4 = 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.2f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*leaf));

    // Only the top group is changed. The middle one still permits both, so a single refusing group
    // above is enough to block the leaf.
    g1->interactable(false);
    g1->blocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*leaf));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(*leaf));
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*engine.CreateObject("Ungrouped")));

    // The search upward ends at mid, leaving its own 0.4 and its own permissions, although the top
    // group still refuses both.
    g2->ignoreParentGroups(true);  // the top group no longer counts below mid
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.4f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*leaf));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(*leaf));

    // With mid's group out of the product, only the top group's 0.5 remains.
    g2->enabled(false);  // a disabled group does not count at all
    g2->ignoreParentGroups(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    g1->alpha(3);
    EXPECT_FLOAT_EQ(g1->alpha(), 1);
}

TEST_F(WidgetValueTest, ButtonTintFollowsPressAndInteractable) {
    SceneObject* canvas = MakeCanvas();
    Button* b = MakeButton(canvas, "Buy", {100, 100, 200, 80}, nullptr);
    auto* image = b->GetComponent<Image>();
    Step();
    EXPECT_EQ(image->tint(), b->normalColor);
    // No release is queued, so the button is still held when the tint is read after the frame.
    input.scripted().PointerDown({150, 120});
    Step();
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(image->tint(), b->pressedColor);
    input.scripted().PointerUp({150, 120});
    Step();
    EXPECT_EQ(image->tint(), b->normalColor);
    b->interactable(false);
    Step();
    EXPECT_EQ(image->tint(), b->disabledColor);
    // The button's own flag is restored first, so the disabled tint at the end can only come from
    // the canvas group.
    b->interactable(true);
    canvas->AddComponent<CanvasGroup>()->interactable(false);
    Step();
    EXPECT_EQ(image->tint(), b->disabledColor) << "a canvas group above disables it too";
}

}  // namespace
}  // namespace platform::ui::testing
