// The main menu as a player sees it at the screen sizes of phones and
// desktops: no two controls overlap, every screen or dim that covers the SHOWS
// button takes its taps, the stable's coins-needed line and the coins toast
// read in full; and the shared statistics bar spans the screen in every scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "support/UiLayout.h"

using namespace platform;
using namespace testing_support;

namespace {

class MainMenuLayout : public SceneLayout, public ::testing::Test {
  protected:
    void SetUp() override { Load("MainMenu"); }

    static bool Related(const SceneObject* a, const SceneObject* b) {
        return a == b || a->IsChildOf(b) || b->IsChildOf(a);
    }
};

TEST_F(MainMenuLayout, NoTwoControlsOverlap) {
    std::vector<SceneObject*> controls;
    for (auto* c : engine.FindAll<ui::Selectable>(false))
        if (c->sceneObject()->activeInHierarchy() && c->sceneObject()->GetComponent<ui::RectTransform>())
            controls.push_back(c->sceneObject());
    ASSERT_GT(controls.size(), 10u);
    for (ScreenSize s : kLayoutScreens) {
        Resize(s);
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                if (Related(controls[i], controls[j])) continue;
                EXPECT_FALSE(Overlap(RectOf(*controls[i]), RectOf(*controls[j])))
                    << controls[i]->path() << " " << Show(RectOf(*controls[i])) << " overlaps "
                    << controls[j]->path() << " " << Show(RectOf(*controls[j])) << " at " << Show(s);
            }
    }
}

// Whatever the menu shows over the SHOWS button (the settings screen, the
// PLAY panel, the ads, the shows screen itself) is drawn over it and takes
// the taps meant for it.
TEST_F(MainMenuLayout, EveryScreenOrDimOverTheShowsButtonTakesItsTaps) {
    SceneObject* shows = Find("/Shows/Bar/Open");
    ASSERT_NE(shows, nullptr);
    std::vector<SceneObject*> overlays;  // what appears later, catching the pointer
    for (auto* image : engine.FindAll<ui::Image>(true))
        if (image->raycastTarget() && !image->sceneObject()->activeInHierarchy())
            overlays.push_back(image->sceneObject());
    std::vector<std::string> covering;
    for (SceneObject* overlay : overlays) {
        Shown shown = ShowObject(*overlay);
        for (ScreenSize s : kLayoutScreens) {
            Resize(s);
            const ui::Rect button = RectOf(*shows), over = RectOf(*overlay);
            const Vector2 centre{button.x + button.width / 2, button.y + button.height / 2};
            if (!over.Contains(centre)) continue;
            if (s.width == 1280) covering.push_back(overlay->path());
            SceneObject* hit = ui.RaycastUI(centre);
            EXPECT_TRUE(hit && hit != shows && !hit->IsChildOf(shows))
                << "a tap on the SHOWS button under " << overlay->path() << " reaches "
                << (hit ? hit->path() : "nothing") << " at " << Show(s);
        }
    }
    for (const char* path : {"/Canvas/Settings/Screen", "/Places/Screen/Backdrop", "/Shows/Screen/Dim"})
        EXPECT_NE(std::find(covering.begin(), covering.end(), path), covering.end())
            << path << " does not cover the SHOWS button";
}

// The dearest horse, far beyond a new player's coins.
TEST_F(MainMenuLayout, TheCoinsNeededLineHasNothingDrawnOverIt) {
    SceneObject* willow = Find("/Canvas/Stable/Horses/Willow");
    SceneObject* shortfall = Find("/Canvas/Stable/Buy/Short");
    ASSERT_TRUE(willow && shortfall);
    willow->GetComponent<ui::Button>()->Press();
    engine.Step(1.0f / 30);
    ASSERT_TRUE(shortfall->activeInHierarchy());
    ASSERT_NE(shortfall->GetComponent<ui::Text>()->text(), "");
    for (ScreenSize s : kLayoutScreens) {
        Resize(s);
        ExpectNothingDrawnOver(*shortfall, s);
    }
}

TEST_F(MainMenuLayout, TheCoinsToastLeavesTheTitleInSight) {
    SceneObject* toast = Find("/Canvas/Toast");
    SceneObject* title = Find("/Canvas/Title/Text");
    ASSERT_TRUE(toast && title);
    Shown shown = ShowObject(*toast);
    for (ScreenSize s : kLayoutScreens) {
        Resize(s);
        EXPECT_FALSE(Overlap(RectOf(*toast), RectOf(*title)))
            << "the toast " << Show(RectOf(*toast)) << " covers the title " << Show(RectOf(*title))
            << " at " << Show(s);
        ExpectNothingDrawnOver(*toast, s);
    }
}

// The dress-up screen opens where the stable panel stands and hides it whole:
// no edge of the panel behind it may show around it.
TEST_F(MainMenuLayout, TheDressUpScreenCoversTheStablePanel) {
    SceneObject* stable = Find("/Canvas/Stable");
    SceneObject* dressUp = Find("/Canvas/Customisation/Screen/Panel");
    ASSERT_TRUE(stable && dressUp);
    ASSERT_TRUE(stable->activeInHierarchy());
    Shown shown = ShowObject(*dressUp);
    for (ScreenSize s : kLayoutScreens) {
        Resize(s);
        const ui::Rect behind = RectOf(*stable), front = RectOf(*dressUp);
        EXPECT_TRUE(behind.x >= front.x - 0.5f && behind.y >= front.y - 0.5f &&
                    behind.x + behind.width <= front.x + front.width + 0.5f &&
                    behind.y + behind.height <= front.y + front.height + 0.5f)
            << "the stable panel " << Show(behind) << " shows around the dress-up screen "
            << Show(front) << " at " << Show(s);
    }
}

// Every scene's statistics bar spans the screen's width, its stats as far
// from the right edge as from the left, leaving no empty strip at either side.
class StatsBarLayout : public SceneLayout, public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { Load(GetParam()); }
};

TEST_P(StatsBarLayout, SpansTheScreenWithItsStatsFromEdgeToEdge) {
    SceneObject* bar = nullptr;
    for (auto* c : engine.FindAll<ui::RectTransform>(false))
        if (c->sceneObject()->name() == "StatsBar") bar = c->sceneObject();
    ASSERT_NE(bar, nullptr) << GetParam() << " shows no statistics bar";
    for (ScreenSize s : kLayoutScreens) {
        Resize(s);
        const ui::Rect r = RectOf(*bar);
        EXPECT_NEAR(r.x, 0, 0.5) << Show(s);
        EXPECT_NEAR(r.width, s.width, 0.5) << Show(s);
        float left = 1e9f, right = -1e9f;
        for (const char* stat : {"Level", "XP", "Health", "Love", "Energy", "Coins", "Gems"}) {
            SceneObject* item = bar->Find(stat);
            ASSERT_NE(item, nullptr) << stat;
            const ui::Rect i = RectOf(*item);
            left = std::min(left, i.x);
            right = std::max(right, i.x + i.width);
        }
        EXPECT_NEAR(s.width - right, left, 0.05f * s.height)
            << GetParam() << ": the stats run from " << left << " to " << right << " at " << Show(s);
    }
}

const char* const kScenesWithTheBar[] = {"MainMenu", "Feed", "Grooming", "MockOut", "UKChamionShip",
                                         "AfricanChamionShip"};
INSTANTIATE_TEST_SUITE_P(Scenes, StatsBarLayout, ::testing::ValuesIn(kScenesWithTheBar),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
