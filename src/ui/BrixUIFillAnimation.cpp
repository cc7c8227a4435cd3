/*
 * Moves an image's fill amount or a slider's value by adding this step to the base animator's
 * pipeline. fillType chooses the widget, and CurrentFill and WriteFill hide that choice from the
 * other methods. Progress is kept in fillTime, a fraction of the way from the captured start to
 * the target.
 */
#include "ui/BrixUIFillAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::UI {

void RegisterBrixUIFillAnimation(platform::TypeRegistry& registry) {
    platform::RegisterEnum<FillType>(registry, "ZAROZURIV::UI::FillType",
                                     {{"Image", FillType::Image}, {"Slider", FillType::Slider}});
    platform::RegisterType<BrixUIFillAnimation>(registry, "ZAROZURIV::UI::BrixUIFillAnimation")
        .Base<BrixUIAnimator>()
        .Field("fillType", &BrixUIFillAnimation::fillType)
        .Field("fillSpeed", &BrixUIFillAnimation::fillSpeed)
        .Field("fillSpeedCurve", &BrixUIFillAnimation::fillSpeedCurve)
        .Field("targetfilloffSet", &BrixUIFillAnimation::targetfilloffSet)
        .Done();
}

void BrixUIFillAnimation::Initialize() {
    // The widgets must be found before CurrentFill is read below, since it returns 0 without one
    // and that would become the start value.
    fillImage = GetComponent<platform::ui::Image>();
    fillSlider = GetComponent<platform::ui::Slider>();
    BrixUIAnimator::Initialize();
    originalFillSpeed = fillSpeed;
    origianlFill = CurrentFill();
}

bool BrixUIFillAnimation::HasFillWidget() const {
    return fillType == FillType::Slider ? bool(fillSlider) : bool(fillImage);
}

float BrixUIFillAnimation::CurrentFill() const {
    if (fillType == FillType::Slider) return fillSlider ? fillSlider->value() : 0.0f;
    return fillImage ? fillImage->fillAmount() : 0.0f;
}

void BrixUIFillAnimation::WriteFill(float value) {
    if (fillType == FillType::Slider) {
        if (fillSlider) fillSlider->value(value);
    } else if (fillImage) {
        fillImage->fillAmount(value);
    }
}

void BrixUIFillAnimation::SetSpeedValues() {
    BrixUIAnimator::SetSpeedValues();
    // The base step runs first so that a pending reverse has already changed the sign of speed.
    // The product is stored back, so it builds up: fillSpeed 2 at speed 0.5 goes to 1, then 0.5,
    // until a reset restores it.
    fillSpeed *= speed;
}

void BrixUIFillAnimation::UpdateTargetValues() {
    // A start of 0.7 plus 0.5 becomes 1 for an image and stays 1.2 for a slider; 0.2 minus 0.5
    // becomes 0 for both.
    const float target = origianlFill + targetfilloffSet;
    targetFill =
        fillType == FillType::Slider ? std::max(target, 0.0f) : std::clamp(target, 0.0f, 1.0f);
}

// The absolute value matters because Arrived tests only the upper side: a rising fill at 0 with
// target 1 would give -1 and pass as finished.
void BrixUIFillAnimation::UpdateDifferenceValues() {
    // Nothing to drive: count as arrived rather than playing forever.
    fillDifference = HasFillWidget() ? std::abs(CurrentFill() - targetFill) : 0.0f;
}

void BrixUIFillAnimation::UpdateCurrentValues() {
    BrixUIAnimator::UpdateCurrentValues();
    // From 0 to 1 with fillSpeed 2, speed 1 and frames of 0.125 seconds, fillTime grows by 0.25,
    // writes 1 on the fourth frame, and completion follows on the fifth.
    fillTime += fillSpeed * deltaTime;
    WriteFill(StepTowards(origianlFill, targetFill, fillTime));
}

void BrixUIFillAnimation::HandleAnimationCompletion() {
    if (Arrived(fillDifference)) FinishAnimation();
}

void BrixUIFillAnimation::ResetProcessedData() {
    BrixUIAnimator::ResetProcessedData();
    fillTime = 0;
    fillSpeed = originalFillSpeed;
    WriteFill(origianlFill);
}

}  // namespace ZAROZURIV::UI
