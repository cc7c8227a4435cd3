// HealthBarDisplay: writes a value (a health reading) into a slider.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"

class HealthBarDisplay : public platform::Component {
  public:
    platform::Ref<platform::ui::Slider> slider;

    void UpdateUI(float currentHealth);
};
