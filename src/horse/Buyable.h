// Buyable: an item with a price in coins and gems, paid whole or not at all.
// An item that carries its grants as data (`grants`) is sold only while one of
// them would still change something: with every grant at its limit (an apple
// at full health) it is full, its card's `effectLabel` says `fullText` and Buy
// raises onFull with that text instead of taking the money.
//
// Scene use: on a shop card (prefabs/ui/ShopItem) whose button calls Buy; the
// scene lists the item's grants and wires onFailed and onFull to its message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "horse/StatType.h"
#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Game {

// One grant of a bought item: the matching GameUtils operation with amount.
struct StatGrant {
    StatType stat = StatType::Health;
    int32_t amount = 0;
};

class Buyable : public platform::Component {
  public:
    platform::BindableEvent<> onBuy;     // after a successful payment
    platform::BindableEvent<> onFailed;  // the wallet cannot pay; nothing was paid
    int32_t coinsCost = 0;
    int32_t gemsCost = 0;

    // ---- What the item gives, paid after the price
    std::vector<StatGrant> grants;
    platform::BindableEvent<std::string> onFull;  // every grant is at its limit; nothing was paid
    std::string fullText = "Full";                // "Health is full"
    platform::Ref<platform::ui::Text> effectLabel;  // shows fullText while the item is full

    // Both balances are tested before either is paid.
    void Buy();
    // Every grant would change nothing (never for an item without grants).
    bool IsFull() const;

  protected:
    void LateUpdate() override;

  private:
    std::string effectText_;  // the label's own text, put back when the item is no longer full
    int32_t shownFull_ = -1;
};

}  // namespace Game
