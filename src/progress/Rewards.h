// Paying the progression's rewards (level rises, care, the daily calendar):
// into the wallet with the bar's reward animations and a refresh, and tack
// items stored as unlocked the way the dress-up screen stores a bought one.
#pragma once

#include <cstdint>

#include "customisation/UnlockableItems.h"
#include "platform/ui/Graphic.h"

namespace Game {

// Adds coins and gems to the wallet (no-op without a GameManager), plays the
// bar's coin or gem animation for what was paid and refreshes the bar.
void PayWallet(int32_t coins, int32_t gems);

// Stores an item of a collection as unlocked and hands back its icon; false
// when it is owned already or not in the collection.
template <typename Collection>
bool UnlockItem(Collection* collection, int32_t index, platform::ui::Sprite& icon) {
    if (!collection || index < 0 || index >= collection->count() ||
        ItemUnlocked(collection, index))
        return false;
    StoreUnlocked(*collection, index);
    icon = (*collection->items)[size_t(index)].icon;
    return true;
}

}  // namespace Game
