// Slider: a value within minValue..maxValue (a reversed range counts as the
// same range), rounded to whole numbers (halves to even) when wholeNumbers
// is set. A change raises onValueChanged with the new value; changing the
// range or the flag brings the value back inside, raising it too. The fill
// rectangle and the handle follow the value along `direction`; pressing or
// dragging the pointer over the slider moves the value there.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

enum class SliderDirection : int32_t {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3
};

class Slider : public Selectable, public IDragHandler {
  public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    BindableEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    void minValue(float v);
    float maxValue() const { return maxValue_; }
    void maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool v);
    SliderDirection direction() const { return direction_; }
    void direction(SliderDirection d);

    float value() const { return value_; }
    void value(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 across the range (0 when the range is empty).
    float normalizedValue() const;
    void normalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Authored values are brought within range (without an event).
    void OnCreate() override;

  private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float value_ = 0;

    friend void RegisterSlider(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
