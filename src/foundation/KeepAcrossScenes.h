// KeepAcrossScenes: keeps its scene object (and its children) alive across
// scene loads. It does nothing about duplicates.
#pragma once

#include "platform/scene/Component.h"

namespace Game::Utility {

class KeepAcrossScenes : public platform::Component {
  public:
    void OnCreate() override;
};

}  // namespace Game::Utility
