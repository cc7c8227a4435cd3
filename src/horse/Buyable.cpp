/*
 * Sells one item. Buy tests for a full item first, then both balances, and only then takes the
 * price, applies the grants, refreshes the stats display and raises onBuy. LateUpdate asks the
 * same IsFull for the card's label, so the label and the purchase agree on what full means.
 */
#include "horse/Buyable.h"

#include <algorithm>

#include "horse/GameManager.h"
#include "horse/GameUtils.h"
#include "horse/StatsUIManager.h"
#include "platform/core/TypeRegistry.h"

namespace Game {

bool Buyable::IsFull() const {
    // none_of is true for an empty list, so the empty test is what keeps an item without grants on
    // sale.
    return !grants.empty() && std::none_of(grants.begin(), grants.end(), [](const StatGrant& g) {
        return GameUtils::WouldChange(g.stat, g.amount);
    });
}

void Buyable::Buy() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (IsFull()) {
        onFull.Invoke(fullText);
        return;
    }
    // With 100 coins and 0 gems, a price of 50 coins and 1 gem raises onFailed and the coins stay
    // at 100.
    if (manager->currentCoins() < coinsCost || manager->currentGems() < gemsCost) {
        onFailed.Invoke();
        return;
    }
    manager->currentCoins(SaturatingSub(manager->currentCoins(), coinsCost));
    manager->currentGems(SaturatingSub(manager->currentGems(), gemsCost));
    // A grant already at its limit plays no reward for nothing.
    for (const StatGrant& g : grants)
        if (GameUtils::WouldChange(g.stat, g.amount)) GameUtils::Grant(g.stat, g.amount);
    if (StatsUIManager* stats = StatsUIManager::Instance()) stats->UpdateUI();
    onBuy.Invoke();
}

void Buyable::LateUpdate() {
    platform::ui::Text* label = effectLabel.get();
    if (!label || grants.empty()) return;
    const int32_t full = IsFull() ? 1 : 0;
    if (full == shownFull_) return;
    // The label's own text is read only while fullText is not showing. Reading it on the way from
    // 1 to 0 would store fullText as the item's own text and the label would never change back.
    if (shownFull_ != 1) effectText_ = label->text();
    shownFull_ = full;
    label->text(full ? fullText : effectText_);
}

void RegisterBuyable(platform::TypeRegistry& registry) {
    platform::RegisterRecord<StatGrant>(registry, "Game::StatGrant")
        .Field("stat", &StatGrant::stat)
        .Field("amount", &StatGrant::amount)
        .Done();
    platform::RegisterType<Buyable>(registry, "Game::Buyable")
        .Base<platform::Component>()
        .Field("onBuy", &Buyable::onBuy)
        .Field("onFailed", &Buyable::onFailed)
        .Field("coinsCost", &Buyable::coinsCost)
        .Field("gemsCost", &Buyable::gemsCost)
        .Field("grants", &Buyable::grants)
        .Field("onFull", &Buyable::onFull)
        .Field("fullText", &Buyable::fullText)
        .Field("effectLabel", &Buyable::effectLabel)
        .Operation("Buy", &Buyable::Buy)
        .Done();
}

}  // namespace Game
