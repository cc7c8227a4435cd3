// PriceShortfall: keeps a buy button in step with the wallet and says why it
// is greyed. Late each frame it compares the coins in the wallet with the
// price of the horse shown on the selection screen (the GameManager's
// roster's horseData): while the wallet is short, `button` is greyed and
// `label` shows the missing amount; once the price can be paid (coins from a
// video, a reward, anywhere) the button can be pressed and the label's object
// is hidden. Both are only touched when the amount changes.
//
// Scene use: on the selection screen's buy button (active only while a
// locked horse is shown), with `button` on it and `label` on a child Text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game {

class PriceShortfall : public platform::Component {
  public:
    platform::Ref<platform::ui::Text> label;
    platform::Ref<platform::ui::Button> button;
    std::string format = "{missing} more coins needed";  // "{missing}": price - coins
    std::string formatOne = "1 more coin needed";        // when a single coin is missing

    // The coins still missing for the shown horse (0 when it can be bought or is owned).
    int32_t Missing() const;
    void Refresh();

  protected:
    void OnActivate() override;
    void LateUpdate() override { Refresh(); }

  private:
    int32_t shown_ = -1;
    friend void RegisterPriceShortfall(platform::TypeRegistry& registry);
};

}  // namespace Game
