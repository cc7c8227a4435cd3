// ModeManager: holds the current play mode (story or endless) for scenes
// that offer both; nothing else reads it yet.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace ZAROZURIV::LevelManagement {

enum class ModeType : int32_t { Story = 0, Endless = 1 };

class ModeManager : public platform::Component {
  public:
    virtual void SetCurrentMode(ModeType modeType) { currentMode = modeType; }
    ModeType CurrentMode() const { return currentMode; }

  protected:
    ModeType currentMode = ModeType::Story;

  private:
    friend void RegisterModeManager(platform::TypeRegistry& registry);
};

}  // namespace ZAROZURIV::LevelManagement
