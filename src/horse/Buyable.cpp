/*
 * Pays for an item out of the GameManager's wallet and reports the outcome through one of two
 * events.
 */
#include "horse/Buyable.h"

#include "horse/GameManager.h"
#include "horse/GameUtils.h"
#include "horse/StatsUIManager.h"
#include "platform/core/TypeRegistry.h"

namespace Game {

void Buyable::Buy() {
    GameManager* manager = GameManager::Instance();
    // Without a manager neither event is raised.
    if (!manager) return;
    // A price equal to the balance can be paid: 270 coins buy an item that costs 270.
    if (manager->currentCoins() < coinsCost || manager->currentGems() < gemsCost) {
        onFailed.Invoke();
        return;
    }
    // Both balances are stored before the display refresh and onBuy, so listeners already read the
    // reduced wallet.
    manager->currentCoins(SaturatingSub(manager->currentCoins(), coinsCost));
    manager->currentGems(SaturatingSub(manager->currentGems(), gemsCost));
    if (StatsUIManager* stats = StatsUIManager::Instance()) stats->UpdateUI();
    onBuy.Invoke();
}

namespace {
const bool registered = platform::RegisterType<Buyable>("Game::Buyable")
                            .Base<platform::Component>()
                            .Field("onBuy", &Buyable::onBuy)
                            .Field("onFailed", &Buyable::onFailed)
                            .Field("coinsCost", &Buyable::coinsCost)
                            .Field("gemsCost", &Buyable::gemsCost)
                            .Operation("Buy", &Buyable::Buy)
                            .Done();
}  // namespace

}  // namespace Game
