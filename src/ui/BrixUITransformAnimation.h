// BrixUITransformAnimation: moves, rotates and scales its element's UI
// rectangle towards offsets from the pose it had when it was created. Each
// frame the element goes a growing fraction of the remaining way (a lerp or
// slerp from where it is, with a parameter that grows by rate x delta), so it
// eases out and lands exactly on the target once the parameter reaches 1,
// after 1 / rate seconds at a constant rate. It finishes when all three
// remaining differences are below their thresholds.
//
// Scene use: next to the element's UI::RectTransform, set any of
// targetPositionOffset (anchored units), targetRotationOffset (degrees added
// to the starting Euler angles) and targetScaleOffset (added to the starting
// scale), with moveSpeed, rotateSpeed and scaleSpeed as rates per second. A
// panel sliding in from below is targetPositionOffset (0, 300, 0) with
// moveSpeed 2; set applyRootMotion to keep the final pose when the panel is
// hidden, otherwise hiding it returns it to its start.
#pragma once

#include <vector>

#include "ui/BrixUIAnimator.h"

namespace ZAROZURIV::UI {

class BrixUITransformAnimation : public BrixUIAnimator {
  public:
    void ResetProcessedData() override;

  protected:
    void Initialize() override;
    void SetSpeedValues() override;
    void UpdateTargetValues() override;
    void UpdateDifferenceValues() override;
    void UpdateCurrentValues() override;
    void HandleAnimationCompletion() override;

    // ---- Authored (the curves are (time, value) keys, kept but not evaluated)
    float moveSpeed = 1;
    std::vector<platform::Vector2> moveSpeedCurve;
    platform::Vector3 targetPositionOffset{0, 0, 0};
    float rotateSpeed = 1;
    std::vector<platform::Vector2> rotateSpeedCurve;
    platform::Vector3 targetRotationOffset{0, 0, 0};
    float scaleSpeed = 1;
    std::vector<platform::Vector2> scaleSpeedCurve;
    platform::Vector3 targetScaleOffset{0, 0, 0};

    // ---- Captured at initialisation
    float origianlMoveSpeed = 0;
    float origianlRotationSpeed = 0;
    float origianlScaleSpeed = 0;

    // ---- Run-time state
    platform::Vector3 targetPosition{0, 0, 0};
    platform::Quaternion targetRotation{1, 0, 0, 0};
    platform::Vector3 targetScale{1, 1, 1};
    float positionDifference = 0;
    float rotationDifference = 0;
    float scaleDifference = 0;
    float moveTime = 0;
    float rotateTime = 0;
    float scaleTime = 0;

  private:
    friend void RegisterBrixUITransformAnimation(platform::TypeRegistry& registry);
};

}  // namespace ZAROZURIV::UI
