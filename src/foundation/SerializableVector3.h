// SerializableVector3: a position or a set of Euler angles as the save file
// holds it (three floats x, y, z). GenericSaveableObject builds one from a
// transform and turns it back with ToVector().
#pragma once

#include "platform/core/Math.h"
#include "platform/nrbf/SaveValue.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

class SerializableVector3 {
  public:
    SerializableVector3() = default;
    explicit SerializableVector3(const platform::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    explicit SerializableVector3(const platform::SaveVector3& v) : x(v.x), y(v.y), z(v.z) {}

    platform::Vector3 ToVector() const { return platform::Vector3(x, y, z); }
    // The form the save state holds.
    operator platform::SaveValue() const { return platform::SaveVector3{x, y, z}; }

  private:
    float x = 0, y = 0, z = 0;
};

}  // namespace ZAROZURIV::DataManagement::SaveSystem
