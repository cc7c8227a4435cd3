#include "ui/BrixUITextCountingAnimation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::UI {

std::string NumberToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    return fmt::format("{:.7G}", double(value));
}

float RoundHalfToEven(float value) {
    if (!std::isfinite(value)) return value;
    const float down = std::floor(value);
    const float fraction = value - down;
    if (fraction < 0.5f) return down;
    if (fraction > 0.5f) return down + 1;
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

const bool BrixUITextCountingAnimation::registered_ =
    platform::RegisterType<BrixUITextCountingAnimation>(
        "ZAROZURIV::UI::BrixUITextCountingAnimation")
        .Base<BrixUIAnimator>()
        .Field("countSpeed", &BrixUITextCountingAnimation::countSpeed)
        .Field("currentValue", &BrixUITextCountingAnimation::currentValue)
        .Field("targetValue", &BrixUITextCountingAnimation::targetValue)
        .Field("useWholeNumbers", &BrixUITextCountingAnimation::useWholeNumbers)
        .Done();

void BrixUITextCountingAnimation::Initialize() {
    BrixUIAnimator::Initialize();
    text = GetComponent<platform::ui::Text>();
    originalCountSpeed = countSpeed;
    originalStartValue = currentValue;
    originalTargetValue = targetValue;
}

void BrixUITextCountingAnimation::SetSpeedValues() {
    BrixUIAnimator::SetSpeedValues();
    countSpeed *= speed;
}

void BrixUITextCountingAnimation::UpdateDifferenceValues() {
    valueDifference = std::abs(currentValue - targetValue);
}

void BrixUITextCountingAnimation::UpdateCurrentValues() {
    BrixUIAnimator::UpdateCurrentValues();
    countTime += countSpeed * deltaTime;
    // Exactly the target once the time is up, so completion cannot be missed
    // by a rounding step.
    const float t = std::clamp(countTime, 0.0f, 1.0f);
    currentValue = t >= 1.0f ? targetValue : currentValue + (targetValue - currentValue) * t;
    if (useWholeNumbers) currentValue = RoundHalfToEven(currentValue);
    if (text) text->text(NumberToText(currentValue));
}

void BrixUITextCountingAnimation::HandleAnimationCompletion() {
    if (valueDifference <= std::numeric_limits<float>::denorm_min()) FinishAnimation();
}

}  // namespace ZAROZURIV::UI
