// HorseLevels: turns a horse's XP into levels. It sits on the statistics bar
// (prefabs/ui/StatsBar.json), so every scene that can grant XP has one.
// After every XP grant the granting code calls AfterXPGrant (the show's
// finish panel) or finds it as the scene's LevelRaiser (GameUtils::AddXP);
// the level rises through the record's own level writer to the level the
// economy table gives for the new XP, each level passed is paid once (coins,
// gems, a tack item unlocked), the bar shows the new level at once and the
// level-up card (prefabs/ui/LevelUpCard, cloned on the first rise of a
// scene) opens. The stored level
// is the record of what has been paid: a level is written before its reward,
// so a level is never paid twice.
#pragma once

#include <cstdint>
#include <string>

#include "customisation/UnlockableItems.h"
#include "horse/LevelRaiser.h"
#include "platform/scene/Component.h"
#include "progress/EconomySO.h"
#include "progress/LevelUpCard.h"

namespace Game {

class HorseDataSO;

class HorseLevels : public platform::Component, public LevelRaiser {
  public:
    platform::Ref<EconomySO> economy;
    platform::Ref<ObjectCollection> tackModels;     // where a level's tack model lies
    platform::Ref<MaterialsCollection> tackColours;  // and its tack colour
    platform::Ref<LevelUpCard> cardTemplate;  // cloned as a root of its own, over every panel

    const LevelRise& lastRise() const { return lastRise_; }
    // The card shown by the last rise of this scene (nothing before one).
    LevelUpCard* card() const { return card_.get(); }

    // Raises `record` to the level of its XP through the first active
    // HorseLevels of the loaded scenes; without one the level waits for the
    // next grant (or the next scene's bar, which catches up when it starts).
    static void AfterXPGrant(HorseDataSO& record);
    // Raises and pays; returns whether the level rose.
    bool Raise(HorseDataSO& record) override;

    // Catches up on XP granted where no bar was.
    void OnStart() override;

  private:
    bool Unlock(const LevelStep& step, platform::ui::Sprite& icon);
    void ShowCard(const HorseDataSO& record, const platform::ui::Sprite* icon);

    LevelRise lastRise_;
    platform::Ref<LevelUpCard> card_;
};

}  // namespace Game
