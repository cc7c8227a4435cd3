// The statistics bar: counters bounded for display only, the refresh order,
// the refresh on activation and a moment after start, reward animations that
// fly on unscaled time; the fill bar and the slider display.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "horse/BarUI.h"
#include "horse/HealthBarDisplay.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace menu_test {
namespace {

// The floor of zero applies with or without a maximum, as -5 shows "0" in both kinds of row. The
// ceiling counts only under useMaxValue: 250 against a maximum of 100 shows "100" with the flag on
// and "250" with it off.
TEST(StatItem, ShowsTheValueBoundedBelowByZeroAndAboveByItsMaximumIfUsed) {
    Engine engine;
    SceneObject* o = engine.CreateObject("Item");
    auto* item = o->AddComponent<StatItemUI>();
    item->statText = o->AddComponent<Text>();
    const struct {
        bool useMax;
        int32_t max, value;
        const char* shown;
    } cases[] = {
        {true, 100, 250, "100"},        {false, 100, 250, "250"}, {true, 100, 100, "100"},
        {true, 100, -5, "0"},           {false, 0, -5, "0"},      {false, 0, 0, "0"},
        {false, 0, 1234567, "1234567"},
    };
    for (auto c : cases) {
        item->useMaxValue = c.useMax;
        item->maxValue = c.max;
        item->UpdateStatValue(c.value);
        EXPECT_EQ(item->statText->text(), c.shown) << c.value << (c.useMax ? " bounded" : "");
        // The item keeps the bounded number, not the one it was handed: after 250 with a maximum
        // of 100, statValue is 100. Code that reads it back must not take it for the real
        // statistic.
        EXPECT_EQ(item->statValue, std::stoi(c.shown));
    }
}

// Seven different values expose a label wired to its neighbour's number. Counters() lists love
// before energy, while the refresh itself runs energy first, as the second half of the test
// proves.
TEST_F(Menu, CountersAreRefreshedInTheirOrderEachWithItsOwnValue) {
    manager->currentCoins(11);
    manager->currentGems(12);
    records[0]->health(13);
    records[0]->love(14);
    records[0]->energy(15);
    records[0]->level(16);
    records[0]->xp(17);
    stats->UpdateUI();
    EXPECT_EQ(Counters(), (std::vector<std::string>{"11", "12", "13", "14", "15", "16", "17"}));

    // Two counters sharing one label: the one refreshed later wins.
    const struct {
        // The rows chain adjacent pairs into one full order: coins, gems, health, energy, love,
        // level, xp. In the row of energy and love, energy writes 15 into the shared label and
        // love then overwrites it with 14.
        Ref<StatItemUI> StatsUIManager::*earlier;
        Ref<StatItemUI> StatsUIManager::*later;
        const char* shown;
    } order[] = {
        {&StatsUIManager::coins, &StatsUIManager::gems, "12"},
        {&StatsUIManager::gems, &StatsUIManager::health, "13"},
        {&StatsUIManager::health, &StatsUIManager::energy, "15"},
        {&StatsUIManager::energy, &StatsUIManager::love, "14"},
        {&StatsUIManager::love, &StatsUIManager::level, "16"},
        {&StatsUIManager::level, &StatsUIManager::xp, "17"},
    };
    for (auto& c : order) {
        StatItemUI& earlier = *(stats->*c.earlier);
        StatItemUI& later = *(stats->*c.later);
        // Kept so the label can be handed back at the end of the row; otherwise the sharing would
        // pile up and the next pair would not be tested alone.
        const Ref<Text> own = later.statText;
        later.statText = earlier.statText;
        earlier.statText->text("?");
        stats->UpdateUI();
        EXPECT_EQ(earlier.statText->text(), c.shown);
        later.statText = own;
    }
}

TEST_F(Menu, TheBarRefreshesOnActivationAndAgainAFifthOfARealSecondAfterStart) {
    manager->currentCoins(99);  // changed behind the bar's back
    stats->sceneObject()->SetActive(false);
    stats->sceneObject()->SetActive(true);
    EXPECT_EQ(Shown(stats->coins), "99");

    Restart();
    engine->time().timeScale = 0;  // real seconds go on while paused
    // The activation after the restart has already shown 99, so the bar can learn of the 7 only
    // through its delayed refresh.
    manager->currentCoins(7);
    // Counted from the restart, the bar starts at 0.01 s and its second refresh falls due at about
    // 0.21 s. The next step ends at 0.20 s, just too early, and the last one at 0.22 s, just past
    // it.
    Step(0.01f);  // the bar starts in this frame
    EXPECT_EQ(Shown(stats->coins), "99");
    Step(0.19f);
    EXPECT_EQ(Shown(stats->coins), "99");
    Step(0.02f);
    EXPECT_EQ(Shown(stats->coins), "7");
}

TEST_F(Menu, EachAnimationOperationShowsItsOwnAnimationOnly) {
    using Play = void (StatsUIManager::*)();
    const struct {
        Play play;
        const char* shown;
    } cases[] = {
        {&StatsUIManager::PlayCoinAnimation, "CoinReward"},
        {&StatsUIManager::PlayGemAnimation, "GemReward"},
        {&StatsUIManager::PlayXPAnimation, "XPReward"},
        {&StatsUIManager::PlayHealthAnimation, "HealthReward"},
        {&StatsUIManager::PlayLoveAnimation, "LoveReward"},
        {&StatsUIManager::PlayEnergyAnimation, "EnergyReward"},
    };
    for (auto& c : cases) {
        (stats->*c.play)();
        (stats->*c.play)();  // showing a shown one changes nothing
        EXPECT_EQ(ShownAnimations(), std::vector<std::string>{c.shown});
        // Refreshing the numbers must leave a running animation on the screen.
        stats->UpdateUI();
        EXPECT_EQ(ShownAnimations(), std::vector<std::string>{c.shown});
        // Hidden by hand between rows, because an animation still showing would turn up in the
        // next row's list.
        for (auto* a : {&stats->coinAnim, &stats->gemAnim, &stats->xpAnim, &stats->healthAnim,
                        &stats->loveAnim, &stats->energyAnim})
            (*a)->sceneObject()->SetActive(false);
    }
}

// A follower flying to its target, in world units outside any canvas.
class Follower : public ::testing::Test {
  protected:
    Engine engine;
    SceneObject* holder = engine.CreateObject("CoinReward");
    UIFollowAnimation* anim = nullptr;
    std::vector<double> reached;  // real times of onTargetReached

    void SetUp() override {
        // The holder stays inactive while follower and target are wired, so activation finds both
        // in place. The tests switch it on themselves and then expect originalPosition to hold the
        // icon's starting point.
        holder->SetActive(false);
        anim = holder->AddComponent<UIFollowAnimation>();
        auto* icon = engine.CreateObject("Icon", holder)->AddComponent<ui::RectTransform>();
        icon->anchoredPosition({0, 0});
        auto* counter = engine.CreateObject("Counter")->AddComponent<ui::RectTransform>();
        counter->anchoredPosition({3, 4});  // 5 units away
        anim->follower = icon;
        anim->target = counter;
        anim->onTargetReached.AddListener(
            this, [this] { reached.push_back(engine.time().realtimeSinceStartup); });
    }
    Vector2 At() const { return Vector2(anim->follower->position()); }
};

TEST_F(Follower, ReachesTheTargetAfterDistanceOverSpeedOnUnscaledTimeAndOnlyThenReports) {
    holder->SetActive(true);
    EXPECT_EQ(anim->originalPosition, Vector2(0, 0));
    engine.time().timeScale = 0;  // paused: the reward still flies
    // At the default speed, 1 unit per second, 49 steps of 0.1 s cover 4.9 of the 5 units and
    // leave 0.1. The fiftieth step arrives, hence the report at 5.0 s.
    for (int i = 0; i < 49; ++i) engine.Step(0.1f);
    EXPECT_TRUE(reached.empty());
    EXPECT_NEAR(glm::length(At() - Vector2(3, 4)), 0.1f, 1e-3f);
    engine.Step(0.1f);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_NEAR(reached[0], 5.0, 1e-6);
    EXPECT_NEAR(glm::length(At() - Vector2(3, 4)), 0.0f, 1e-5f);
    engine.Step(0.1f);
    EXPECT_EQ(At(), Vector2(3, 4));  // never past the target
    engine.Step(0.1f);
    EXPECT_EQ(reached.size(), 3u);  // every frame while it stays there
    EXPECT_EQ(anim->follower->sceneObject()->localPosition().z, 0.0f);
}

// One step at this speed would cover 1000 * 0.1 = 100 units where 5 are needed, so the move has to
// be cut off at the target instead of swinging past it.
TEST_F(Follower, ASpeedThatOvershootsLandsOnTheTargetAndResetPutsItBack) {
    anim->maxSpeed = 1000;
    holder->SetActive(true);
    engine.Step(0.1f);
    EXPECT_EQ(At(), Vector2(3, 4));
    EXPECT_EQ(reached.size(), 1u);
    // Wired in the scene: hide on arrival and go back for the next reward.
    holder->SetActive(false);
    // Resetting works on a hidden holder too, which matters because the icon is put back after the
    // reward has been hidden.
    anim->ResetPosition();
    EXPECT_EQ(At(), Vector2(0, 0));
    engine.Step(0.1f);
    EXPECT_EQ(reached.size(), 1u);  // hidden: no movement, no reports
    EXPECT_EQ(At(), Vector2(0, 0));
}

TEST(BarAndSlider, TheBarReportsThenFillsAndShowsItsFirstChild) {
    Engine engine;
    SceneObject* o = engine.CreateObject("Bar");
    o->AddComponent<ui::RectTransform>();
    SceneObject* frame = engine.CreateObject("Frame", o);
    engine.CreateObject("Other", o);
    auto* fill = frame->AddComponent<ui::Image>();
    auto* bar = o->AddComponent<ZAROZURIV::UI::BarUI>();
    bar->barFill = fill;
    EXPECT_TRUE(bar->rectTransform());
    std::vector<float> seen;
    // The event hands over no value, so the listener reads the image itself. It sees the old fill:
    // 1 before the change to 0.25, then 0.25 before the change to 2, which ends up as 1.
    bar->onValueChanged.AddListener(&seen, [&] { seen.push_back(fill->fillAmount()); });
    bar->UpdateBarFill(0.25f);
    bar->UpdateBarFill(2.0f);
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.25f}));  // raised before the fill changes
    EXPECT_EQ(fill->fillAmount(), 1.0f);
    // ShowBar switches the first child, not the bar's own object: Frame was created before Other,
    // so Frame goes and Other stays. The order of the children in a scene therefore matters.
    bar->ShowBar(false);
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_TRUE(o->child(1)->activeSelf());
    bar->ShowBar(true);
    EXPECT_TRUE(frame->activeSelf());

    auto* slider = engine.CreateObject("Health")->AddComponent<ui::Slider>();
    slider->maxValue(100);
    auto* display = slider->sceneObject()->AddComponent<HealthBarDisplay>();
    display->slider = slider;
    // The display passes the number on as it is: 42.5 with a maximum of 100 sets 42.5, not the
    // fraction 0.425.
    display->UpdateUI(42.5f);
    EXPECT_EQ(slider->value(), 42.5f);
}

}  // namespace
}  // namespace menu_test
