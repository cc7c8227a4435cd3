// The coin counter of the statistics bar shown through a counting animation:
// the value appears at once when the bar opens, later changes are counted to
// in whole numbers without overshooting, and the label always ends on the
// value, also when it changes again mid-count or after the animation has
// used up its counting time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "horse/CountingStatLabel.h"
#include "horse/StatItemUI.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Authoring.h"
#include "ui/BrixUITextCountingAnimation.h"

using namespace platform;
using Game::CountingStatLabel;
using Game::StatItemUI;
using ZAROZURIV::UI::BrixUITextCountingAnimation;

namespace {

constexpr float kFrame = 1.0f / 30;

class CoinCounter : public ::testing::Test {
  protected:
    Engine engine;
    StatItemUI* item = nullptr;
    BrixUITextCountingAnimation* count = nullptr;
    ui::Text* label = nullptr;

    // The counter as the main menu authors it; `value` is what the item holds
    // when it is placed.
    void Build(int32_t value) {
        auto root = std::make_unique<SceneObject>("Coins");
        root->AddComponent<ui::RectTransform>();
        item = root->AddComponent<StatItemUI>();  // no statText: the counter owns the label
        item->statValue = value;
        auto* follow = root->AddComponent<CountingStatLabel>();
        auto valueObject = std::make_unique<SceneObject>("Value");
        valueObject->AddComponent<ui::RectTransform>();
        label = valueObject->AddComponent<ui::Text>();
        label->text("0");
        count = valueObject->AddComponent<BrixUITextCountingAnimation>();
        count->countSpeed = 0.75f;
        count->useWholeNumbers = true;
        ASSERT_TRUE(uitest::SetField(*count, "playOnActivation", Value(false)));
        follow->stat = Ref<StatItemUI>(item);
        follow->counter = Ref<BrixUITextCountingAnimation>(count);
        root->AddChild(std::move(valueObject));
        engine.Place(std::move(root));
    }

    // Frames until the label shows `value` (at most `seconds`), collecting
    // every text shown on the way.
    std::vector<std::string> Run(float seconds) {
        std::vector<std::string> shown;
        for (float t = 0; t < seconds; t += kFrame) {
            engine.Step(kFrame);
            shown.push_back(label->text());
        }
        return shown;
    }
};

TEST_F(CoinCounter, ShowsTheValueAtOnceWhenTheBarOpens) {
    Build(270);
    EXPECT_EQ(label->text(), "270");  // before the first frame is drawn
    const auto shown = Run(0.5f);
    for (const auto& s : shown) EXPECT_EQ(s, "270");
}

TEST_F(CoinCounter, ShowsTheValueAtOnceWhenTheBarFillsItAfterThisActivated) {
    Build(0);
    item->UpdateStatValue(270);  // the bar's own activation, later in the same load
    engine.Step(kFrame);
    EXPECT_EQ(label->text(), "270");
    EXPECT_FALSE(count->isPlaying());
}

TEST_F(CoinCounter, CountsDownInWholeNumbersAndEndsOnTheNewBalance) {
    Build(270);
    engine.Step(kFrame);
    item->UpdateStatValue(20);
    const auto shown = Run(2);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front(), "20") << "jumped instead of counting";
    int previous = 270, between = 0;
    for (const auto& s : shown) {
        ASSERT_EQ(s.find_first_not_of("0123456789"), std::string::npos) << s;
        const int n = std::stoi(s);
        EXPECT_LE(n, previous) << "went back up";
        EXPECT_GE(n, 20) << "overshot";
        between += n > 20 && n < 270;
        previous = n;
    }
    EXPECT_GE(between, 5);
    EXPECT_EQ(shown.back(), "20");
}

// Each row changes the value in turn, waiting the given seconds after each
// change; the label must end on the last value.
struct Changes {
    const char* name;
    std::vector<std::pair<int32_t, float>> steps;
};

class CoinCounterChanges : public CoinCounter, public ::testing::WithParamInterface<Changes> {};

TEST_P(CoinCounterChanges, EndsOnTheLastValue) {
    Build(270);
    engine.Step(kFrame);
    int32_t low = 270, high = 270;
    for (auto [value, wait] : GetParam().steps) {
        item->UpdateStatValue(value);
        low = std::min(low, item->statValue);
        high = std::max(high, item->statValue);
        for (const auto& s : Run(wait)) {
            const int n = std::stoi(s);
            EXPECT_GE(n, low);
            EXPECT_LE(n, high);
        }
    }
    Run(2);
    EXPECT_EQ(label->text(), std::to_string(item->statValue));
    EXPECT_EQ(count->targetValue, float(item->statValue));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CoinCounterChanges,
    ::testing::Values(Changes{"UpThenDownMidCount", {{320, 0.1f}, {290, 0}}},
                      Changes{"AfterEachCountFinished", {{320, 2}, {290, 2}, {1000, 2}, {0, 2}}},
                      // Long after the counting time is used up, a change still lands on the value.
                      Changes{"ManyChanges",
                              {{300, 0.05f}, {10, 1}, {5000, 0.2f}, {4999, 3}, {7, 0}}},
                      // The item never shows below 0: neither does the counter.
                      Changes{"Negative", {{-40, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinCounter, ShowsTheValueAtOnceAgainWhenShownAgain) {
    Build(270);
    engine.Step(kFrame);
    SceneObject* root = item->sceneObject();
    root->SetActive(false);
    item->UpdateStatValue(50);
    root->SetActive(true);
    EXPECT_EQ(label->text(), "50");
    Run(1);
    EXPECT_EQ(label->text(), "50");
}

}  // namespace
