/*
 * Adds the authored offsets to the original pose to get a target, then brings position, rotation
 * and scale towards it, each with its own rate and accumulated time. Position is written through
 * the rect transform, rotation and scale on the scene object. The remaining differences are
 * measured in a separate step, and the finish test reads only those. Speeds are scaled in place,
 * so a reset depends on the copies taken in Initialize.
 */
#include "ui/BrixUITransformAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace ZAROZURIV::UI {

using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kPositionThreshold = 0.00001f;
constexpr float kRotationThreshold = 0.000001f;
// scaleDifference is a hundred times the gap in length, so this allows a gap of 0.0000001.
constexpr float kScaleThreshold = 0.00001f;

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// Degrees between two rotations; rotations this close count as equal.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    const float dot = glm::dot(a, b);
    // Just under this cut-off the angle is already about 0.16 degrees, far above
    // kRotationThreshold, so a nearly finished rotation passes by getting 0 here.
    if (dot > 0.999999f) return 0;
    // A quaternion and its negative are the same rotation, hence abs; min keeps a rounded dot
    // above 1 from making acos return NaN.
    return glm::degrees(2.0f * std::acos(std::min(std::abs(dot), 1.0f)));
}

}  // namespace

void RegisterBrixUITransformAnimation(platform::TypeRegistry& registry) {
    platform::RegisterType<BrixUITransformAnimation>(registry,
                                                     "ZAROZURIV::UI::BrixUITransformAnimation")
        .Base<BrixUIAnimator>()
        .Field("moveSpeed", &BrixUITransformAnimation::moveSpeed)
        .Field("moveSpeedCurve", &BrixUITransformAnimation::moveSpeedCurve)
        .Field("targetPositionOffset", &BrixUITransformAnimation::targetPositionOffset)
        .Field("rotateSpeed", &BrixUITransformAnimation::rotateSpeed)
        .Field("rotateSpeedCurve", &BrixUITransformAnimation::rotateSpeedCurve)
        .Field("targetRotationOffset", &BrixUITransformAnimation::targetRotationOffset)
        .Field("scaleSpeed", &BrixUITransformAnimation::scaleSpeed)
        .Field("scaleSpeedCurve", &BrixUITransformAnimation::scaleSpeedCurve)
        .Field("targetScaleOffset", &BrixUITransformAnimation::targetScaleOffset)
        .Done();
}

void BrixUITransformAnimation::Initialize() {
    BrixUIAnimator::Initialize();
    // These copies must be taken before SetSpeedValues multiplies the fields, or a reset would
    // restore scaled rates.
    origianlMoveSpeed = moveSpeed;
    origianlRotationSpeed = rotateSpeed;
    origianlScaleSpeed = scaleSpeed;
}

void BrixUITransformAnimation::SetSpeedValues() {
    BrixUIAnimator::SetSpeedValues();
    moveSpeed *= speed;
    rotateSpeed *= speed;
    scaleSpeed *= speed;
}

void BrixUITransformAnimation::UpdateTargetValues() {
    targetPosition = originalPosition + targetPositionOffset;
    // The offset is added angle by angle and then converted back, not composed as a second
    // rotation.
    targetRotation =
        platform::EulerDegrees(platform::ToEulerDegrees(originalRotation) + targetRotationOffset);
    targetScale = originalScale + targetScaleOffset;
}

void BrixUITransformAnimation::UpdateDifferenceValues() {
    const platform::SceneObject& o = object();
    const Vector2 at = rectTransform_ ? rectTransform_->anchoredPosition() : Vector2(0, 0);
    positionDifference = glm::distance(at, Vector2(targetPosition.x, targetPosition.y));
    rotationDifference = AngleBetween(o.localRotation(), targetRotation);
    scaleDifference =
        std::abs(100.0f * glm::length(targetScale) - 100.0f * glm::length(o.localScale()));
}

void BrixUITransformAnimation::UpdateCurrentValues() {
    BrixUIAnimator::UpdateCurrentValues();
    platform::SceneObject& o = object();

    // The parameter applies to the way still left: from 0 to 100 at moveSpeed 1 with frames of 0.1
    // s, the position is 10, then 28, then 49.6.
    moveTime += moveSpeed * deltaTime;
    if (platform::ui::RectTransform* rt = rectTransform_.get()) {
        const Vector2 at = rt->anchoredPosition();
        const Vector3 moved = StepTowards(Vector3(at.x, at.y, 0), targetPosition, moveTime);
        rt->anchoredPosition({moved.x, moved.y});
    }

    rotateTime += rotateSpeed * deltaTime;
    // From 1 on the target itself is assigned, since slerp could end on its negative or a rounding
    // error away.
    o.localRotation(rotateTime >= 1.0f
                        ? targetRotation
                        : glm::slerp(o.localRotation(), targetRotation, Clamp01(rotateTime)));

    scaleTime += scaleSpeed * deltaTime;
    o.localScale(StepTowards(o.localScale(), targetScale, scaleTime));
}

void BrixUITransformAnimation::HandleAnimationCompletion() {
    if (positionDifference <= kPositionThreshold && rotationDifference <= kRotationThreshold &&
        scaleDifference <= kScaleThreshold)
        FinishAnimation();
}

void BrixUITransformAnimation::ResetProcessedData() {
    BrixUIAnimator::ResetProcessedData();
    moveTime = 0;
    rotateTime = 0;
    scaleTime = 0;
    // SetSpeedValues multiplies in place, so without this a rate of 2 at speed 3 would be 6 on one
    // run and 18 on the next.
    moveSpeed = origianlMoveSpeed;
    rotateSpeed = origianlRotationSpeed;
    scaleSpeed = origianlScaleSpeed;
}

}  // namespace ZAROZURIV::UI
