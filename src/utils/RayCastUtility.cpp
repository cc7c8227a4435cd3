/*
 * Casts a ray and passes the hit point to TransformUtility, which takes only its height. The
 * origin and direction overload and PlaceToGround both build their ray and end in the first
 * overload.
 */
#include "utils/RayCastUtility.h"

#include "platform/physics/PhysicsWorld.h"
#include "utils/TransformUtility.h"

namespace Game {

void RayCastUtility::PlaceToRayCastHitPoint(platform::SceneObject* transform,
                                            const platform::Ray& ray, int32_t layerMask,
                                            float maxDistance) {
    if (!transform) return;
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(ray, hit, maxDistance, layerMask))
        TransformUtility::SetPositionIgnoreXZ(transform, hit.point);
}

void RayCastUtility::PlaceToRayCastHitPoint(platform::SceneObject* transform,
                                            const platform::Vector3& origin,
                                            const platform::Vector3& direction, int32_t layerMask,
                                            float maxDistance) {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length is turned away along with zero, before the
    // division below.
    if (!(length > 0)) return;
    PlaceToRayCastHitPoint(transform, platform::Ray{origin, direction / length}, layerMask,
                           maxDistance);
}

void RayCastUtility::PlaceToGround(platform::SceneObject* transform, int32_t layerMask,
                                   float maxDistance) {
    // Checked here as well because position and up are read before the callee's own check.
    if (!transform) return;
    // A tilted object casts a slanted ray: from (2,5,1) with a hit at (3,0,1) it ends at (2,0,1).
    PlaceToRayCastHitPoint(transform, transform->position(), -transform->up(), layerMask,
                           maxDistance);
}

}  // namespace Game
