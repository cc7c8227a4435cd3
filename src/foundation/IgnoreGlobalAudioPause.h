// IgnoreGlobalAudioPause: keeps the audio source on its own scene object
// playing while the game pauses all audio (the show scenes' music through the
// pause menu). Placed next to that source.
#pragma once

#include "platform/scene/Component.h"

namespace ZAROZURIV::Utils {

class IgnoreGlobalAudioPause : public platform::Component {
  public:
    void OnCreate() override;
};

}  // namespace ZAROZURIV::Utils
