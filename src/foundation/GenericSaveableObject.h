// GenericSaveableObject: saves where its scene object stands. Its state holds
// the world position and the world rotation as Euler angles in degrees; a
// restore sets the position, then the rotation. Place it beside a
// SaveableEntity (the MockOut horses carry both).
#pragma once

#include "foundation/ISaveable.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

class GenericSaveableObject : public platform::Component, public ISaveable {
  public:
    platform::SaveValue CaptureState() override;
    // "position" and "rotation" must be SerializableVector3 (else SaveStateError).
    void RestoreState(const platform::SaveValue& state) override;
};

}  // namespace ZAROZURIV::DataManagement::SaveSystem
