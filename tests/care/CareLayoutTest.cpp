// The care scenes and the Tutorial as a player sees them, at the screen sizes
// of phones and desktops: no label hides under the MENU button, and a result
// card, once shown, has nothing drawn over it but its own contents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "support/UiLayout.h"

using namespace platform;
using namespace testing_support;

namespace {

// Each name is used both to look up the scene and as the suffix of the test's name, so it must
// stay made of letters, digits or underscores.
const char* const kScenes[] = {"Feed", "Treat", "Grooming", "PadockCleanUp", "MockOut", "Tutorial"};

class CareLayout : public SceneLayout, public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { Load(GetParam()); }
};

TEST_P(CareLayout, NoLabelHidesUnderTheMenuButton) {
    SceneObject* menu = nullptr;
    for (auto* b : engine.FindAll<ui::Button>(false))
        if (b->sceneObject()->name() == "Menu" && b->sceneObject()->root()->name() == "BackToMenu")
            menu = b->sceneObject();
    if (!menu) GTEST_SKIP() << GetParam() << " has no MENU button in its corner";
    for (ScreenSize s : kLayoutScreens) {
        Resize(s);
        const ui::Rect button = RectOf(*menu);
        for (const Drawn& d : InDrawOrder())
            if (d.text && d.object != menu && !d.object->IsChildOf(menu)) {
                EXPECT_FALSE(Overlap(d.rect, button))
                    << d.object->path() << " " << Show(d.rect) << " is under the MENU button "
                    << Show(button) << " at " << Show(s);
            }
    }
}

TEST_P(CareLayout, AResultCardHasNothingDrawnOverIt) {
    std::vector<SceneObject*> cards;
    auto find = [&](auto& self, SceneObject& o) -> void {
        if (o.name() == "CardButtons" && o.parent()) cards.push_back(o.parent());
        for (auto& child : o.children()) self(self, *child);
    };
    for (auto& root : engine.scenes().activeScene()->roots()) find(find, *root);
    if (cards.empty()) GTEST_SKIP() << GetParam() << " is free play, with no result card";
    for (SceneObject* card : cards) {
        Shown shown = ShowObject(*card);
        for (ScreenSize s : kLayoutScreens) {
            Resize(s);
            ExpectNothingDrawnOver(*card, s);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, CareLayout, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param); });

// The paddock's water trough and hay are where the horses go to drink and
// graze: no panel of the screen hides them, whichever status line shows.
class PaddockLayout : public SceneLayout, public ::testing::Test {
  protected:
    void SetUp() override { Load("MockOut"); }

    // The box on screen around a unit cube or sphere drawn by a child of the object.
    ui::Rect OnScreen(const char* path) {
        SceneObject* o = Find(path);
        if (!o) return {};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const Vector3 p = Camera::main()->WorldToScreenPoint(o->TransformPoint({x, y, z}));
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

TEST_F(PaddockLayout, NoPanelHidesTheWaterTroughOrTheHay) {
    SceneObject* arrived = Find("/Canvas/Arrived");
    ASSERT_NE(arrived, nullptr);
    for (bool card : {false, true}) {
        arrived->SetActive(card);
        for (ScreenSize s : kLayoutScreens) {
            Resize(s);
            for (const char* place : {"/Paddock/Trough/Box", "/Paddock/HayPile/Heap"}) {
                const ui::Rect seen = OnScreen(place);
                for (const Drawn& d : InDrawOrder())
                    EXPECT_FALSE(Overlap(d.rect, seen))
                        << d.object->path() << " " << Show(d.rect) << " hides " << place << " "
                        << Show(seen) << " at " << Show(s);
            }
        }
    }
}

// The feeding scene's scoop track lies under the feeds: at each whole value
// the slider's handle is under the feed it stands for, the feed's tag is
// under that feed too, and the scoop in the stable hangs over it.
TEST(FeedLayout, TheScoopSliderTheTagsAndTheScoopMatchTheFeeds) {
    struct Scene : SceneLayout {
        void Check() {
            Load("Feed");
            auto* slider = Find("/Canvas/Container")->GetComponent<ui::Slider>();
            SceneObject* handle = Find("/Canvas/Container/SlideArea/Handle");
            SceneObject* scoop = Find("/Scoop");
            const char* feeds[] = {"Hay", "Oats", "Carrots"};
            for (ScreenSize s : kLayoutScreens) {
                for (int i = 0; i < 3; ++i) {
                    SCOPED_TRACE(std::string(feeds[i]) + " at " + Show(s));
                    slider->value(float(i));
                    engine.Step(1.0f / 30);
                    Resize(s);
                    const float feedX =
                        Camera::main()->WorldToScreenPoint(Find(std::string("/Feeds/") + feeds[i])->position()).x;
                    const ui::Rect knob = RectOf(*handle);
                    const ui::Rect tag = RectOf(*Find(std::string("/Canvas/FeedTags/") + feeds[i]));
                    const float scale = s.height / 720.0f;
                    EXPECT_NEAR(knob.x + knob.width / 2, feedX, 20 * scale);
                    EXPECT_NEAR(tag.x + tag.width / 2, feedX, 20 * scale);
                    // ... and just below it, whatever the screen's shape.
                    const float feedY = Camera::main()->WorldToScreenPoint(
                        Find(std::string("/Feeds/") + feeds[i])->position()).y;
                    EXPECT_NEAR(tag.y + tag.height, feedY, 40 * scale);  // screen y runs up
                    const float scoopX = Camera::main()->WorldToScreenPoint(scoop->position()).x;
                    EXPECT_NEAR(scoopX, feedX, 40 * scale);
                }
            }
        }
    } scene;
    scene.Check();
}

}  // namespace
