// The small main menu of tests/horse (a roster of three, the bar, a wallet)
// with the progression beside it: an economy table of four levels, the bar's
// HorseLevels with a level-up card to clone, and the tack collection a level
// unlocks from. Restart() starts a new run on the same preference store.
#pragma once

#include <memory>

#include "customisation/UnlockableItems.h"
#include "horse/MenuFixture.h"
#include "progress/EconomySO.h"
#include "progress/HorseLevels.h"
#include "progress/HorseNeeds.h"
#include "progress/LevelUpCard.h"

namespace progress_test {

using namespace menu_test;

class Progress : public Menu {
  protected:
    EconomySO* economy = nullptr;
    ObjectCollection* tack = nullptr;
    HorseLevels* levels = nullptr;
    HorseNeeds* needs = nullptr;
    Text* cardLevel = nullptr;  // the template's labels; the clone has its own
    Text* cardReward = nullptr;

    void SetUp() override { Start(); }

    void Start() {
        Menu::Start();
        for (HorseDataSO* r : records) r->_level = PlayerPrefInt(r->name() + "level", 1);
        auto e = std::make_unique<EconomySO>();
        // Level 2 at 100 XP pays 150 coins, 3 at 250 a gem and tack model 1, 4 at 450 200 coins.
        e->levels = {{0, 0, 0, -1, -1}, {100, 150, 0, -1, -1}, {250, 0, 1, 1, -1}, {450, 200, 0, -1, -1}};
        ConfigureEconomy(*e);
        economy = engine->assets().Add("economy/Economy", std::move(e));
        auto t = std::make_unique<ObjectCollection>();
        t->items->push_back({{}, nullptr, true});
        t->items->push_back({{}, nullptr, false});
        tack = engine->assets().Add("customisation/Tack", std::move(t));

        levels = stats->sceneObject()->AddComponent<HorseLevels>();
        levels->economy = economy;
        levels->tackModels = tack;
        levels->cardTemplate = CardTemplate();
        needs = stats->sceneObject()->AddComponent<HorseNeeds>();
        needs->economy = economy;
        AfterStart();
        Step();
    }
    virtual void ConfigureEconomy(EconomySO&) {}
    virtual void AfterStart() {}

    void Restart() {
        engine.reset();
        Start();
    }

    LevelUpCard* CardTemplate() {
        auto* root = engine->scenes().activeScene()->CreateRoot("CardTemplate");
        root->SetActive(false);
        auto* card = root->AddComponent<LevelUpCard>();
        card->levelText = Label(*root, "Level");
        card->rewardText = Label(*root, "Reward");
        return card;
    }

    int32_t Coins() const { return manager->currentCoins(); }
    int32_t Gems() const { return manager->currentGems(); }
};

}  // namespace progress_test
