// The roster and the selection screen: the saved selection and its looks,
// previews that save nothing, locked horses with their price and buy button,
// buying with exactly the price, and what survives a restart.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "foundation/BrixPlayerPrefs.h"

namespace menu_test {
namespace {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;
using Look = std::pair<std::string, std::string>;

TEST_F(Menu, TheSavedSelectionIsShownWithItsLooksAndOnlySelectingSavesIt) {
    EXPECT_EQ(horse->horseDataIndex, 0);  // "selectedHorse" absent reads 0
    EXPECT_EQ(horse->horseData.get(), records[0]);
    EXPECT_EQ(Looks(), Look("BaySkin", "BayHair"));
    EXPECT_EQ(body->materials()[2].get(), eyes);  // slots nobody lists are left alone

    horse->PreviewHorseDataIndex(1);
    EXPECT_EQ(Looks(), Look("GreySkin", "GreyHair"));
    EXPECT_FALSE(BrixPlayerPrefs::HasInt("selectedHorse"));

    horse->SetHorseDataIndex(2);
    EXPECT_EQ(prefs.store().GetInt("InTEgeRselectedHorseInTEgeR", -1), 2);
    EXPECT_TRUE(BrixPlayerPrefs::HasBool("GreyisUnlocked"));  // every flag is saved with it
    EXPECT_EQ(Looks(), Look("PintoSkin", "PintoHair"));
}

TEST_F(Menu, IndexesOutsideTheRosterAreClampedIntoIt) {
    const struct { int32_t asked, shown; } cases[] = {{-1, 0}, {3, 2}, {1000, 2}, {1, 1}};
    for (auto c : cases) {
        horse->PreviewHorseDataIndex(c.asked);
        EXPECT_EQ(horse->horseDataIndex, c.shown) << "preview " << c.asked;
        horse->SetHorseDataIndex(c.asked);
        EXPECT_EQ(horse->horseData.get(), records[c.shown]) << "select " << c.asked;
        EXPECT_EQ(BrixPlayerPrefs::LoadInt("selectedHorse"), c.shown) << "select " << c.asked;
    }
    // A stored selection from a longer roster.
    BrixPlayerPrefs::SaveInt(7, "selectedHorse");
    horse->LoadHorsesData();
    EXPECT_EQ(horse->horseDataIndex, 2);
    EXPECT_EQ(Looks(), Look("PintoSkin", "PintoHair"));
}

TEST_F(Menu, TheBarShowsTheHorseSelectedAtTheRefresh) {
    records[0]->health(80);
    records[1]->health(30);
    records[1]->level(6);
    horse->PreviewHorseDataIndex(1);
    EXPECT_EQ(Shown(stats->health), "30");
    EXPECT_EQ(Shown(stats->level), "6");
    horse->SetHorseDataIndex(0);
    EXPECT_EQ(Shown(stats->health), "80");
}

TEST_F(Menu, PreviewingAnOwnedHorseSelectsIt) {
    records[2]->isUnlocked = true;
    OpenSelection();
    selection->PreviewHorse(2);
    EXPECT_EQ(BrixPlayerPrefs::LoadInt("selectedHorse"), 2);
    EXPECT_FALSE(BuyShown());
    CloseSelection();
    EXPECT_EQ(horse->horseData.get(), records[2]);
}

TEST_F(Menu, ALockedHorseIsShownWithItsPriceAndABuyButtonUsableOnlyWithThePrice) {
    OpenSelection();
    EXPECT_FALSE(BuyShown());  // entering shows the saved, owned horse

    selection->PreviewHorse(1);  // 500 coins, the wallet holds 270
    selection->UpdateHorseInfoText();
    EXPECT_EQ(nameText->text(), "Grey the horse");
    EXPECT_EQ(breedText->text(), "Grey breed");
    EXPECT_EQ(priceText->text(), "500");
    EXPECT_TRUE(BuyShown());
    EXPECT_FALSE(buyButton->interactable());
    EXPECT_EQ(Looks(), Look("GreySkin", "GreyHair"));
    selection->Buy();  // not enough coins: nothing happens
    EXPECT_EQ(manager->currentCoins(), 270);
    EXPECT_FALSE(records[1]->isUnlocked);

    selection->PreviewHorse(2);  // 270 coins
    EXPECT_EQ(priceText->text(), "270");
    EXPECT_TRUE(buyButton->interactable());

    selection->PreviewHorse(0);  // back to the owned one
    EXPECT_FALSE(BuyShown());
}

TEST_F(Menu, LeavingTheScreenAfterAPreviewRestoresTheSavedSelectionAndLooks) {
    horse->SetHorseDataIndex(0);
    OpenSelection();
    selection->PreviewHorse(1);
    EXPECT_EQ(Looks(), Look("GreySkin", "GreyHair"));
    CloseSelection();
    EXPECT_EQ(horse->horseData.get(), records[0]);
    EXPECT_EQ(Looks(), Look("BaySkin", "BayHair"));
    EXPECT_EQ(BrixPlayerPrefs::LoadInt("selectedHorse"), 0);
}

TEST_F(Menu, BuyingWithExactlyThePriceUnlocksAndSelectsAndSurvivesARestart) {
    OpenSelection();
    selection->PreviewHorse(2);
    selection->Buy();
    EXPECT_EQ(manager->currentCoins(), 0);
    EXPECT_TRUE(records[2]->isUnlocked);
    EXPECT_EQ(BrixPlayerPrefs::LoadInt("selectedHorse"), 2);
    EXPECT_FALSE(BuyShown());
    EXPECT_EQ(Shown(stats->coins), "0");  // the selection refreshed the bar

    selection->Buy();  // an owned horse is not paid for again
    EXPECT_EQ(manager->currentCoins(), 0);
    manager->currentCoins(40);
    selection->Buy();
    EXPECT_EQ(manager->currentCoins(), 40);

    Restart();
    EXPECT_TRUE(records[2]->isUnlocked);
    EXPECT_FALSE(records[1]->isUnlocked);
    EXPECT_EQ(horse->horseData.get(), records[2]);
    EXPECT_EQ(Looks(), Look("PintoSkin", "PintoHair"));
    EXPECT_EQ(Shown(stats->coins), "40");
}

TEST_F(Menu, WithoutAGameManagerTheScreenDoesNothing) {
    engine->DestroyNow(manager->sceneObject());
    platform::LogCapture log;
    OpenSelection();
    selection->PreviewHorse(1);
    selection->Buy();
    EXPECT_FALSE(BuyShown());
    EXPECT_FALSE(records[1]->isUnlocked);
    EXPECT_GE(log.Count(platform::LogLevel::Error,
                        "There is No Instance Available of type: GameManager !"),
              1u);
}

}  // namespace
}  // namespace menu_test
