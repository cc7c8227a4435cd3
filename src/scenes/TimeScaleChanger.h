// TimeScaleChanger: lets scene controls (a pause button, a slow-motion
// toggle) set the time scale together with the global audio pause.
#pragma once

#include "platform/scene/Component.h"

namespace ZAROZURIV::Utils::MiniComponents::Misc {

class TimeScaleChanger : public platform::Component {
  public:
    // Clamped to 0 ... 1; audio pauses exactly at 0: a paused game is silent,
    // any running speed, however slow, keeps its sound.
    void SetTimeScale(float value);
};

}  // namespace ZAROZURIV::Utils::MiniComponents::Misc
