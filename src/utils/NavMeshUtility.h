// NavMeshUtility: walking distances over the navigation mesh, and putting an
// object onto the mesh. No path means unreachable: positive infinity.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/SceneObject.h"

namespace Game {

class NavMeshUtility {
  public:
    // The length of the complete path over all areas, computed into the
    // caller's path; positive infinity when there is none.
    static float GetNavMeshDistance(const platform::Vector3& origin,
                                    const platform::Vector3& target,
                                    platform::NavMeshPath& navMeshPath);
    static float GetNavMeshDistance(const platform::Vector3& origin,
                                    const platform::Vector3& target);
    // To the nearest mesh point within maxDistance of position on the areas
    // of areaMask; with none found the object stays where it is.
    static void PlaceOnNavMesh(platform::SceneObject* transform, const platform::Vector3& position,
                               float maxDistance, int32_t areaMask);
};

}  // namespace Game
