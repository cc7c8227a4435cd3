// RayCastUtility: setting an object's height to where a ray meets the
// colliders of some layers. Only the height changes; with no hit (or no
// physics) nothing does.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/SceneObject.h"

namespace Game {

class RayCastUtility {
  public:
    static void PlaceToRayCastHitPoint(platform::SceneObject* transform, const platform::Ray& ray,
                                       int32_t layerMask, float maxDistance);
    // The ray from origin along direction (normalised here); a zero direction casts nothing.
    static void PlaceToRayCastHitPoint(platform::SceneObject* transform,
                                       const platform::Vector3& origin,
                                       const platform::Vector3& direction, int32_t layerMask,
                                       float maxDistance);
    // Down from the object along its own up axis.
    static void PlaceToGround(platform::SceneObject* transform, int32_t layerMask,
                              float maxDistance);
};

}  // namespace Game
