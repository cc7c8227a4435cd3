// StatsUIManager: the statistics bar. Seven counters show the wallet and the
// selected horse's five statistics; it does not watch the stored values, so
// whatever changes one asks for a full refresh (UpdateUI). Grants also show
// one of six reward animations.
#pragma once

#include "foundation/Singleton.h"
#include "horse/StatItemUI.h"
#include "horse/UIFollowAnimation.h"

namespace Game {

class StatsUIManager : public ZAROZURIV::Core::Singleton<StatsUIManager> {
  public:
    platform::Ref<StatItemUI> coins;
    platform::Ref<StatItemUI> gems;
    platform::Ref<StatItemUI> health;
    platform::Ref<StatItemUI> love;
    platform::Ref<StatItemUI> energy;
    platform::Ref<StatItemUI> level;
    platform::Ref<StatItemUI> xp;
    platform::Ref<UIFollowAnimation> coinAnim;
    platform::Ref<UIFollowAnimation> gemAnim;
    platform::Ref<UIFollowAnimation> xpAnim;
    platform::Ref<UIFollowAnimation> healthAnim;
    platform::Ref<UIFollowAnimation> loveAnim;
    platform::Ref<UIFollowAnimation> energyAnim;

    // Every counter from the store, in the order coins, gems, health, energy,
    // love, level, xp.
    void UpdateUI();

    // Each shows its reward animation's object; nothing else.
    void PlayCoinAnimation() { Show(coinAnim); }
    void PlayGemAnimation() { Show(gemAnim); }
    void PlayXPAnimation() { Show(xpAnim); }
    void PlayHealthAnimation() { Show(healthAnim); }
    void PlayLoveAnimation() { Show(loveAnim); }
    void PlayEnergyAnimation() { Show(energyAnim); }

    void OnActivate() override { UpdateUI(); }
    // Once more a moment after start, when every roster has loaded its selection.
    void OnStart() override;

    static constexpr float kLateRefreshSeconds = 0.2f;

  private:
    static void Show(const platform::Ref<UIFollowAnimation>& animation);
    platform::Routine RefreshLater();
};

}  // namespace Game
