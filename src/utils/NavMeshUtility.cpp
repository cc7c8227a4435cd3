/*
 * Measures walking distance by having the navigation mesh compute a path and adding up its
 * straight pieces, and snaps objects to the nearest point of the mesh. The shorter overload works
 * through the longer one with a throwaway path.
 */
#include "utils/NavMeshUtility.h"

#include <limits>

namespace Game {

float NavMeshUtility::GetNavMeshDistance(const platform::Vector3& origin,
                                         const platform::Vector3& target,
                                         platform::NavMeshPath& navMeshPath) {
    if (!platform::NavMesh::CalculatePath(origin, target, platform::NavMesh::AllAreas, navMeshPath))
        return std::numeric_limits<float>::infinity();
    float length = 0;
    // Starting at 1 pairs each corner with the one before it, so a path of no or one corner
    // measures 0. Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7, not the direct 5.
    for (size_t i = 1; i < navMeshPath.corners.size(); ++i)
        length += glm::distance(navMeshPath.corners[i - 1], navMeshPath.corners[i]);
    return length;
}

float NavMeshUtility::GetNavMeshDistance(const platform::Vector3& origin,
                                         const platform::Vector3& target) {
    platform::NavMeshPath path;
    return GetNavMeshDistance(origin, target, path);
}

void NavMeshUtility::PlaceOnNavMesh(platform::SceneObject* transform,
                                    const platform::Vector3& position, float maxDistance,
                                    int32_t areaMask) {
    if (!transform) return;
    platform::NavMeshHit hit;
    if (platform::NavMesh::SamplePosition(position, hit, maxDistance, areaMask))
        transform->position(hit.position);
}

}  // namespace Game
