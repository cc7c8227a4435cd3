// BrixUITextCountingAnimation: counts the number shown in the text label on
// its own scene object from `currentValue` towards `targetValue`, a growing
// fraction of the remaining way each frame, rewriting the label every frame
// while it plays. It ignores deactivation and never resets: Stop in Loop and
// ResetProcessedData leave it as it is, so in Loop it goes on playing after
// it arrives and raises onAnimationFinished on every following frame.
//
// Scene use: on the object of the label, set currentValue (shown first),
// targetValue, countSpeed (per second; the default 0 never moves) and
// useWholeNumbers. A coin counter that counts up when its panel opens is
// currentValue 0, targetValue = the coins, countSpeed 1, useWholeNumbers on,
// playOnActivation on. Because its working time is never reset, a later Play
// towards a new target shows the new target at once instead of counting.
#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "ui/BrixUIAnimator.h"

namespace ZAROZURIV::UI {

// The default number-to-text conversion of the game's labels: up to seven
// significant digits, no trailing zeros, whole values without a decimal
// point, exponent form from 1E+07 up and below 1E-04 ("1.234568E+07").
std::string NumberToText(float value);
// Rounds to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float RoundHalfToEven(float value);

class BrixUITextCountingAnimation : public BrixUIAnimator {
  public:
    float countSpeed = 0;
    float currentValue = 0;
    float targetValue = 0;
    bool useWholeNumbers = false;

    // Counting never resets (see above).
    void ResetProcessedData() override {}

  protected:
    void Initialize() override;
    void OnDeactivate() override {}
    void SetSpeedValues() override;
    void UpdateDifferenceValues() override;
    void UpdateCurrentValues() override;
    void HandleAnimationCompletion() override;

    platform::Ref<platform::ui::Text> text;
    float originalCountSpeed = 0;
    float originalStartValue = 0;
    float originalTargetValue = 0;
    float valueDifference = 0;
    float countTime = 0;

  private:
    friend void RegisterBrixUITextCountingAnimation(platform::TypeRegistry& registry);
};

}  // namespace ZAROZURIV::UI
