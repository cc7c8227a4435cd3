/*
 * Copies placement from one scene object to another, whole or by single axes, and measures
 * distances between objects to find the nearest. Match builds on SetPositionAndRotation, and
 * GetClosest on Distance.
 */
#include "utils/TransformUtility.h"

#include "platform/core/Log.h"

namespace Game {

void TransformUtility::SetPositionAndRotation(platform::SceneObject* transform,
                                              const platform::SceneObject* targetTransform) {
    if (!transform || !targetTransform) return;
    transform->position(targetTransform->position());
    transform->rotation(targetTransform->rotation());
}

void TransformUtility::SetPositionIgnoreY(platform::SceneObject* transform,
                                          const platform::Vector3& position) {
    if (!transform) return;
    // The object's own y is read back and kept: at (1,5,2), given (7,0,9), it ends at (7,5,9).
    transform->position(platform::Vector3(position.x, transform->position().y, position.z));
}

void TransformUtility::SetPositionIgnoreXZ(platform::SceneObject* transform,
                                           const platform::Vector3& position) {
    if (!transform) return;
    const platform::Vector3 current = transform->position();
    transform->position(platform::Vector3(current.x, position.y, current.z));
}

void TransformUtility::Match(platform::SceneObject* transform,
                             const platform::SceneObject* targetTransform) {
    if (!transform || !targetTransform) return;
    SetPositionAndRotation(transform, targetTransform);
    // Position and rotation are matched in world space but scale is local, so under differently
    // scaled parents the two objects can still differ in size.
    transform->localScale(targetTransform->localScale());
}

float TransformUtility::Distance(const platform::SceneObject* transformA,
                                 const platform::SceneObject* transformB) {
    // Infinity makes a missing object fail any "closer than" test, where 0 would make it look
    // nearest.
    if (!transformA || !transformB) return std::numeric_limits<float>::infinity();
    return glm::distance(transformA->position(), transformB->position());
}

platform::SceneObject* TransformUtility::GetClosest(
    const platform::SceneObject* source, const std::vector<platform::SceneObject*>& transforms) {
    if (!source) return nullptr;
    platform::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (platform::SceneObject* t : transforms) {
        if (!t) continue;
        const float d = Distance(source, t);
        // The first object found is taken whatever its distance, even an infinite one; after that
        // only a strictly smaller distance wins. Distances 4, 2, 2 pick the second entry.
        if (!best || d < bestDistance) best = t, bestDistance = d;
    }
    if (!best) platform::Log::Error("GetClosest was given no transform to choose from");
    return best;
}

}  // namespace Game
