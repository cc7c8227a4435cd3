// PriceShortfall: says why a greyed buy button cannot be pressed. Late each
// frame it compares the coins in the wallet with the price of the horse shown
// on the selection screen (the GameManager's roster's horseData) and, while
// the wallet is short, shows `label` with the missing amount; when the price
// can be paid, or the shown horse is owned, the label's object is hidden.
// The text is only rewritten when the amount changes.
//
// Scene use: on the selection screen's buy button (active only while a
// locked horse is shown), with `label` on a child Text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Game {

class PriceShortfall : public platform::Component {
  public:
    platform::Ref<platform::ui::Text> label;
    std::string format = "{missing} more coins needed";  // "{missing}": price - coins

    // The coins still missing for the shown horse (0 when it can be bought or is owned).
    int32_t Missing() const;
    void Refresh();

  protected:
    void OnActivate() override;
    void LateUpdate() override { Refresh(); }

  private:
    int32_t shown_ = -1;
    static const bool registered_;
};

}  // namespace Game
