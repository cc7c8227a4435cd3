// GenericSaveableObject: saves where its scene object stands. Its state holds
// the world position and the world rotation as Euler angles in degrees; a
// restore sets the position, then the rotation. A saved position outside
// kMaxCoordinate (or not a number) and a rotation that is not finite are not
// applied: the object keeps the value it has, and an error names the entity,
// so a damaged save cannot make a horse vanish. Place it beside a
// SaveableEntity (the MockOut horses carry both).
#pragma once

#include "foundation/ISaveable.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

class GenericSaveableObject : public platform::Component, public ISaveable {
  public:
    // Far beyond any scene, well inside what a float holds exactly enough.
    static constexpr float kMaxCoordinate = 1.0e6f;

    platform::SaveValue CaptureState() override;
    // "position" and "rotation" must be SerializableVector3 (else SaveStateError).
    void RestoreState(const platform::SaveValue& state) override;
};

}  // namespace ZAROZURIV::DataManagement::SaveSystem
