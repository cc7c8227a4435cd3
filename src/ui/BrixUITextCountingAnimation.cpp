/*
 * Advances the number in steps and writes it to the label as text. Each step starts from the value
 * last shown, not from the starting value, so currentValue and countTime together carry the
 * progress from one update to the next. The finish is judged on valueDifference, which has to be
 * measured before HandleAnimationCompletion reads it.
 */
#include "ui/BrixUITextCountingAnimation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::UI {

std::string NumberToText(float value) {
    // NaN and the infinities are answered before fmt, whose G format would spell them NAN and INF.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    return fmt::format("{:.7G}", double(value));
}

float RoundHalfToEven(float value) {
    // Leaves early because infinity minus infinity would make the fraction NaN.
    if (!std::isfinite(value)) return value;
    const float down = std::floor(value);
    const float fraction = value - down;
    if (fraction < 0.5f) return down;
    if (fraction > 0.5f) return down + 1;
    // Also holds below zero: -2.5 has down = -3, fmod gives -1, so the result is -2.
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

void RegisterBrixUITextCountingAnimation(platform::TypeRegistry& registry) {
    platform::RegisterType<BrixUITextCountingAnimation>(
        registry, "ZAROZURIV::UI::BrixUITextCountingAnimation")
        .Base<BrixUIAnimator>()
        .Field("countSpeed", &BrixUITextCountingAnimation::countSpeed)
        .Field("currentValue", &BrixUITextCountingAnimation::currentValue)
        .Field("targetValue", &BrixUITextCountingAnimation::targetValue)
        .Field("useWholeNumbers", &BrixUITextCountingAnimation::useWholeNumbers)
        .Done();
}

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
    currentValue = StepTowards(currentValue, targetValue, countTime);
    // The rounded number is stored, so the next step starts from it: 0.4 goes back to 0, and only
    // a larger countTime gets past it.
    if (useWholeNumbers) currentValue = RoundHalfToEven(currentValue);
    if (text) text->text(NumberToText(currentValue));
}

void BrixUITextCountingAnimation::HandleAnimationCompletion() {
    if (Arrived(valueDifference)) FinishAnimation();
}

}  // namespace ZAROZURIV::UI
