// Buyable: an item with a price in coins and gems, paid whole or not at all.
#pragma once

#include <cstdint>

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

namespace Game {

class Buyable : public platform::Component {
  public:
    platform::BindableEvent<> onBuy;     // after a successful payment
    platform::BindableEvent<> onFailed;  // the wallet cannot pay; nothing was paid
    int32_t coinsCost = 0;
    int32_t gemsCost = 0;

    // Both balances are tested before either is paid.
    void Buy();
};

}  // namespace Game
