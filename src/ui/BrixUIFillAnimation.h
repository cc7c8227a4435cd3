// BrixUIFillAnimation: drives the fill amount of the image, or the value of
// the slider, on its own scene object from the value it had when created
// towards that value plus `targetfilloffSet`. Unlike the other animators it
// interpolates from the captured start, so the fill moves linearly and
// arrives after 1 / fillSpeed seconds; it finishes on the next frame. An
// image's target is kept within [0, 1], a slider's is raised to at least 0
// (the slider then applies its own range).
//
// Scene use: on an object with a UI::Image (type Filled) or a UI::Slider, set
// fillType to match, fillSpeed (per second; the default 0 never moves) and
// targetfilloffSet. An energy bar filling from empty is a Filled image with
// fillAmount 0, fillType Image, fillSpeed 2 and targetfilloffSet 1.
// Without the widget of its fillType the animation has nothing to drive and
// finishes on its first frame.
#pragma once

#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/BrixUIAnimator.h"

namespace ZAROZURIV::UI {

enum class FillType : int32_t { Image = 0, Slider = 1 };

class BrixUIFillAnimation : public BrixUIAnimator {
  public:
    void ResetProcessedData() override;

  protected:
    void Initialize() override;
    void SetSpeedValues() override;
    void UpdateTargetValues() override;
    void UpdateDifferenceValues() override;
    void UpdateCurrentValues() override;
    void HandleAnimationCompletion() override;

    // The driven widget's value, and whether that widget exists.
    bool HasFillWidget() const;
    float CurrentFill() const;
    void WriteFill(float value);

    // ---- Authored (the curve is (time, value) keys, kept but not evaluated)
    FillType fillType = FillType::Image;
    float fillSpeed = 0;
    std::vector<platform::Vector2> fillSpeedCurve;
    float targetfilloffSet = 0;

    // ---- Captured at initialisation
    float originalFillSpeed = 0;
    float origianlFill = 0;

    // ---- Run-time state
    float targetFill = 0;
    float fillDifference = 0;
    float fillTime = 0;
    platform::Ref<platform::ui::Image> fillImage;
    platform::Ref<platform::ui::Slider> fillSlider;

  private:
    friend void RegisterBrixUIFillAnimation(platform::TypeRegistry& registry);
};

}  // namespace ZAROZURIV::UI
