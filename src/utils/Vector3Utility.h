// Vector3Utility: directions, ranges and nearest points between world
// positions, and offsets along another object's own axes.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/SceneObject.h"

namespace Game {

class Vector3Utility {
  public:
    // target - source, not normalised.
    static platform::Vector3 GetDirection(const platform::Vector3& source,
                                          const platform::Vector3& target);
    // The bound is inclusive: exactly maxDistance away is in range.
    static bool IsInRange(const platform::Vector3& source, const platform::Vector3& target,
                          float maxDistance);
    // The element nearest to source, the earlier one on a tie; source itself
    // (logged) for an empty list.
    static platform::Vector3 GetClosest(const platform::Vector3& source,
                                        const std::vector<platform::Vector3>& positions);
    // vector moved by offSet measured along relative's local axes and scale;
    // along the world axes when relative is missing.
    static platform::Vector3 AddLocalOffSetInWorldSpace(const platform::Vector3& vector,
                                                        const platform::Vector3& offSet,
                                                        const platform::SceneObject* relative);
};

}  // namespace Game
