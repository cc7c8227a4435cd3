// The care scenes and the Tutorial as a player sees them, at the screen sizes
// of phones and desktops: no label hides under the MENU button, and a result
// card, once shown, has nothing drawn over it but its own contents.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UI.h"
#include "support/Prefs.h"

using namespace platform;
using platform::ui::Rect;

namespace {

struct Screen {
    int32_t width, height;
};
// The shapes are 16:9, 20:9 and 19.5:9, so the layout is tried at different widths for its height
// and not just at different scales.
const Screen kScreens[] = {{1280, 720}, {1600, 720}, {2340, 1080}};
// Each name is used both to look up the scene and as the suffix of the test's name, so it must
// stay made of letters, digits or underscores.
const char* const kScenes[] = {"Feed", "Treat", "Grooming", "PadockCleanUp", "MockOut", "Tutorial"};

// Each extent is negative when the rectangles are apart on that axis. More than half a pixel must
// be shared on both axes, so edges that touch, or cross by 0.4 of a pixel through rounding, do not
// count.
bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

std::string Show(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.width)) + " x " + std::to_string(int(r.height)) + ")";
}

class CareLayout : public ::testing::TestWithParam<const char*> {
  protected:
    // Members are built in this order and destroyed in reverse. The preferences are therefore in
    // place before the engine exists and outlive it, and the engine exists before the input and UI
    // systems are installed into it.
    testing_support::ScopedMemoryPrefs prefs;
    Engine engine;
    InputSystem& input = InputSystem::Install(engine);
    ui::UISystem& ui = ui::UISystem::Install(engine);

    // The scene list has to be installed before IndexOf can find the scene by name. The single
    // step afterwards gives the scene's objects one frame before anything is measured.
    void SetUp() override {
        ContentLoader& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
        std::vector<ContentError> errors;
        ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
        std::string error;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(engine.scenes().IndexOf(GetParam()),
                                                 LoadSceneMode::Single, &error))
            << error;
        engine.Step(1.0f / 30);
    }

    // The layout is recomputed at once and no frame is stepped, so the scene's own logic does not
    // advance between one screen size and the next.
    void Resize(Screen s) {
        input.SetScreenSize(s.width, s.height);
        ui.UpdateLayoutAndTransforms();
    }

    // Every visible element (an image or a label) with its place in the draw order.
    struct Drawn {
        SceneObject* object;
        Rect rect;
        bool text;
    };
    // Canvases come in their draw order and each one is walked from its root, so an element later
    // in the list is painted over an earlier one.
    std::vector<Drawn> InDrawOrder() {
        std::vector<Drawn> out;
        for (ui::Canvas* canvas : ui::Canvas::RootCanvasesInDrawOrder())
            Walk(*canvas->sceneObject(), out);
        return out;
    }
    // A parent is added before its children, and siblings in their order, which is the order they
    // are painted in. An inactive object ends the walk for everything below it.
    static void Walk(SceneObject& o, std::vector<Drawn>& out) {
        if (!o.activeInHierarchy()) return;
        auto* rect = o.GetComponent<ui::RectTransform>();
        auto* text = o.GetComponent<ui::Text>();
        auto* image = o.GetComponent<ui::Image>();
        // An empty label or a nearly transparent image, with alpha 0.05 or less, covers nothing a
        // player would notice and is left out. Its children are still visited.
        const bool shows = (text && text->enabled() && !text->text().empty()) ||
                           (image && image->enabled() && image->color().a > 0.05f);
        if (rect && shows) out.push_back({&o, rect->screenRect(), text != nullptr});
        for (auto& child : o.children()) Walk(*child, out);
    }
};

TEST_P(CareLayout, NoLabelHidesUnderTheMenuButton) {
    SceneObject* menu = nullptr;
    // The root's name is checked as well, so a button called Menu elsewhere in the scene, on a
    // card for example, is not taken for the one in the corner.
    for (auto* b : engine.FindAll<ui::Button>(false))
        if (b->sceneObject()->name() == "Menu" && b->sceneObject()->root()->name() == "BackToMenu")
            menu = b->sceneObject();
    if (!menu) GTEST_SKIP() << GetParam() << " has no MENU button in its corner";
    for (Screen s : kScreens) {
        Resize(s);
        // The button's rectangle is read again after each resize, because it changes with the
        // screen. The button's own label is excluded below, as it is meant to lie there.
        const Rect button = menu->GetComponent<ui::RectTransform>()->screenRect();
        for (const Drawn& d : InDrawOrder())
            if (d.text && d.object != menu && !d.object->IsChildOf(menu))
                EXPECT_FALSE(Overlap(d.rect, button))
                    << d.object->path() << " " << Show(d.rect) << " is under the MENU button "
                    << Show(button) << " at " << s.width << " x " << s.height;
    }
}

TEST_P(CareLayout, AResultCardHasNothingDrawnOverIt) {
    std::vector<SceneObject*> cards;
    // A lambda cannot call itself by name, so it is handed itself as a parameter. It does not look
    // at the active state, so cards that are still hidden are found too.
    auto find = [&](auto& self, SceneObject& o) -> void {
        if (o.name() == "CardButtons" && o.parent()) cards.push_back(o.parent());
        for (auto& child : o.children()) self(self, *child);
    };
    for (auto& root : engine.scenes().activeScene()->roots()) find(find, *root);
    if (cards.empty()) GTEST_SKIP() << GetParam() << " is free play, with no result card";
    for (SceneObject* card : cards) {
        std::vector<SceneObject*> shown;  // what the card's showing activates
        // A card is visible when it and all its ancestors are active, so the walk goes up to the
        // root. Objects that were inactive are noted so that just those are switched off again.
        for (SceneObject* o = card; o; o = o->parent())
            if (!o->activeSelf()) {
                o->SetActive(true);
                shown.push_back(o);
            }
        for (Screen s : kScreens) {
            Resize(s);
            const Rect box = card->GetComponent<ui::RectTransform>()->screenRect();
            // Everything listed before the card lies beneath it and may overlap it. From the card
            // onwards, each element outside the card's own subtree must stay clear of its box.
            bool after = false;
            for (const Drawn& d : InDrawOrder()) {
                if (d.object == card) after = true;
                if (!after || d.object == card || d.object->IsChildOf(card)) continue;
                EXPECT_FALSE(Overlap(d.rect, box))
                    << d.object->path() << " " << Show(d.rect) << " is drawn over the card "
                    << card->path() << " " << Show(box) << " at " << s.width << " x " << s.height;
            }
        }
        // Hiding the card again lets the next one be judged without this one on top of it.
        for (SceneObject* o : shown) o->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, CareLayout, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
