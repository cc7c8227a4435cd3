// BarUI: a fill bar (an image whose fill amount, 0..1, is the bar).
#pragma once

#include "foundation/BrixUIElement.h"
#include "platform/core/BindableEvent.h"
#include "platform/ui/Image.h"

namespace ZAROZURIV::UI {

class BarUI : public BrixUIElement {
  public:
    platform::Ref<platform::ui::Image> barFill;
    platform::BindableEvent<> onValueChanged;

    // Raises onValueChanged, then sets the fill amount.
    virtual void UpdateBarFill(float fillAmount);
    // Shows or hides the first child of the bar's own object.
    void ShowBar(bool active);
};

}  // namespace ZAROZURIV::UI
