/*
 * Does plain vector arithmetic on positions: differences, range tests, a nearest-point search and
 * offsets in another object's space. Nothing is stored between calls.
 */
#include "utils/Vector3Utility.h"

#include "platform/core/Log.h"

namespace Game {

platform::Vector3 Vector3Utility::GetDirection(const platform::Vector3& source,
                                               const platform::Vector3& target) {
    return target - source;
}

bool Vector3Utility::IsInRange(const platform::Vector3& source, const platform::Vector3& target,
                               float maxDistance) {
    return glm::distance(source, target) <= maxDistance;
}

platform::Vector3 Vector3Utility::GetClosest(const platform::Vector3& source,
                                             const std::vector<platform::Vector3>& positions) {
    if (positions.empty()) {
        platform::Log::Error("GetClosest was given no position to choose from");
        // The source is also a possible real answer, so the returned value alone does not tell a
        // caller that the list was empty.
        return source;
    }
    platform::Vector3 best = positions.front();
    float bestDistance = glm::distance(source, best);
    for (size_t i = 1; i < positions.size(); ++i) {
        const float d = glm::distance(source, positions[i]);
        if (d < bestDistance) best = positions[i], bestDistance = d;
    }
    return best;
}

platform::Vector3 Vector3Utility::AddLocalOffSetInWorldSpace(
    const platform::Vector3& vector, const platform::Vector3& offSet,
    const platform::SceneObject* relative) {
    if (!relative) return vector + offSet;
    // The offset is added in relative's local space and the sum taken back to world space. With
    // relative at the origin, unrotated and scaled by 2, vector (4,0,0) becomes (2,0,0), plus
    // (1,0,0) is (3,0,0), and returns as (6,0,0).
    return relative->TransformPoint(relative->InverseTransformPoint(vector) + offSet);
}

}  // namespace Game
