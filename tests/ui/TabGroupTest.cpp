// Tab groups: the first tab from creation on, index clamping, clicks
// switching panels without changing the stored index, and buttons that
// outlive their group.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/TabGroup.h"

using namespace platform;

namespace {

// Drives a tab group on a small tree of three tabs and three panels, which ShopTabs assembles
// outside the engine and then places. Tests act through Select, button presses or destruction of
// the group, and compare two results: the string from State, which shows what is visible, and
// currentSelectedTab, which OpenTabGroup makes readable. The tab list must be filled before the
// tree is placed, since placing it already shows the first tab. No test steps a frame, so every
// effect has to happen within the call that causes it.
struct OpenTabGroup : Game::TabGroup {
    using TabGroup::currentSelectedTab;
};

// State tells sprites apart by texture name alone, so the rest can stay zero.
ui::Sprite SpriteNamed(const std::string& texture) {
    return ui::Sprite{texture, {0, 0, 0, 0}};
}

// Three tabs with their buttons and images, three panels, and the group.
struct ShopTabs {
    explicit ShopTabs(Engine& engine) {
        auto root = std::make_unique<SceneObject>("Shop");
        for (int i = 0; i < 3; ++i) {
            auto tab = std::make_unique<SceneObject>("Tab" + std::to_string(i));
            buttons.push_back(tab->AddComponent<ui::Button>());
            images.push_back(tab->AddComponent<ui::Image>());
            // The tab is never handed its button or image; it has to find them on its own object,
            // which is why they are added first.
            auto* face = tab->AddComponent<Game::Tab>();
            face->normal = SpriteNamed("normal.png");
            face->selected = SpriteNamed("selected.png");
            auto panel = std::make_unique<SceneObject>("Panel" + std::to_string(i));
            // The pointer is taken before the panel is moved into the tree, as the local owner is
            // empty afterwards.
            panels.push_back(panel.get());
            root->AddChild(std::move(tab));
            root->AddChild(std::move(panel));
            elements.push_back({Ref<Game::Tab>(face), Ref<SceneObject>(panels.back())});
        }
        group = root->AddComponent<OpenTabGroup>();
        group->tabs = elements;
        engine.Place(std::move(root));
    }

    // Which panels are shown and which tabs show the selected sprite.
    std::string State() const {
        // Three characters per tab: P or - for the panel, S or n for the sprite, then a space. "PS
        // -n -n " means that the first tab is shown, and expected strings need the trailing space.
        std::string s;
        for (size_t i = 0; i < panels.size(); ++i) {
            s += panels[i]->activeSelf() ? 'P' : '-';
            s += images[i]->sprite().texture == "selected.png" ? 'S' : 'n';
            s += ' ';
        }
        return s;
    }

    std::vector<ui::Button*> buttons;
    std::vector<ui::Image*> images;
    std::vector<SceneObject*> panels;
    std::vector<Game::TabElment> elements;
    OpenTabGroup* group = nullptr;
};

TEST(TabGroup, ShowsTheFirstTabFromCreation) {
    Engine engine;
    ShopTabs shop(engine);
    EXPECT_EQ(shop.State(), "PS -n -n ");
    EXPECT_EQ(shop.group->currentSelectedTab, 0);
    EXPECT_EQ(shop.group->rectTransform(), nullptr);  // its own creation skips the lookup
}

TEST(TabGroup, SelectByIndexClampsToTheTabs) {
    const struct {
        int32_t index, stored;
        const char* state;
    } cases[] = {
        {1, 1, "-n PS -n "}, {7, 2, "-n -n PS "}, {-1, 0, "PS -n -n "}, {2, 2, "-n -n PS "}};
    Engine engine;
    ShopTabs shop(engine);
    // One group serves all rows, so each starts from the tab the previous row left. Index 7 is
    // stored as 2, the last tab, and -1 then leads back from there to 0.
    for (const auto& c : cases) {
        shop.group->Select(c.index);
        EXPECT_EQ(shop.group->currentSelectedTab, c.stored) << c.index;
        EXPECT_EQ(shop.State(), c.state) << c.index;
    }
}

TEST(TabGroup, AClickSwitchesPanelsAndLeavesTheStoredIndex) {
    Engine engine;
    ShopTabs shop(engine);
    shop.buttons[2]->Press();
    EXPECT_EQ(shop.State(), "-n -n PS ");
    EXPECT_EQ(shop.group->currentSelectedTab, 0);
    shop.buttons[1]->Press();
    // Panel 2 is hidden although the stored index is still 0, so a switch cannot rely on that
    // index to know what to hide.
    EXPECT_EQ(shop.State(), "-n PS -n ");
    // Clicking the shown tab keeps it shown (everything is hidden first).
    shop.buttons[1]->Press();
    EXPECT_EQ(shop.State(), "-n PS -n ");
}

TEST(TabGroup, ButtonsOutlivingTheGroupStopSelecting) {
    Engine engine;
    ShopTabs shop(engine);
    // Destroys the group component alone; the tabs, panels and buttons stay in the tree.
    engine.DestroyNow(shop.group);
    EXPECT_EQ(shop.buttons[2]->onClick.listenerCount(), 0u);
    shop.buttons[2]->Press();
    EXPECT_EQ(shop.State(), "PS -n -n ");
}

TEST(TabGroup, ToleratesMissingPartsAndAnEmptyList) {
    Engine engine;
    auto root = std::make_unique<SceneObject>("Odd");
    auto panel = std::make_unique<SceneObject>("Panel");
    SceneObject* panelObject = panel.get();
    root->AddChild(std::move(panel));
    auto* group = root->AddComponent<OpenTabGroup>();
    // A tab without button or image, and an element without a tab.
    auto tab = std::make_unique<SceneObject>("BareTab");
    auto* face = tab->AddComponent<Game::Tab>();
    root->AddChild(std::move(tab));
    group->tabs = {{Ref<Game::Tab>(face), Ref<SceneObject>()},
                   {Ref<Game::Tab>(), Ref<SceneObject>(panelObject)}};
    // A second group on the same object, with its own empty list, so that creation with no tabs is
    // covered by the same Place call.
    auto* empty = root->AddComponent<OpenTabGroup>();
    engine.Place(std::move(root));
    // Creation selects element 0, which has no panel to show, and still hides the panel of element
    // 1 even though that element has no tab.
    EXPECT_FALSE(panelObject->activeSelf());
    group->Select(1);
    EXPECT_TRUE(panelObject->activeSelf());
    empty->Select(3);
    // With no tabs, clamping to the last index would give -1; the stored index stays 0 instead.
    EXPECT_EQ(empty->currentSelectedTab, 0);
}

}  // namespace
