// HorseSelection: the selection screen. Previewing an unlocked horse selects
// it at once; a locked one is shown with its price and a buy button (usable
// only when the wallet holds the price) until it is bought or the screen is
// left, which brings back the saved selection.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game {

class Horse;

class HorseSelection : public platform::Component {
  public:
    platform::Ref<platform::ui::Text> nameText;
    platform::Ref<platform::ui::Text> breedText;
    platform::Ref<platform::ui::Text> heightText;  // the breed's height
    platform::Ref<platform::ui::Text> priceText;
    platform::Ref<platform::ui::Button> buyButton;

    // The roster held by the GameManager singleton (nothing without one).
    Horse* horse() const;

    void PreviewHorse(int32_t index);
    // Pays the shown locked horse's price in coins, unlocks and selects it.
    void Buy();
    void UpdateHorseInfoText();

    // Shows the saved selection on entering; leaving returns the model from
    // any previewed locked horse to it.
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    void ShowBuyButton(bool shown);
};

}  // namespace Game
