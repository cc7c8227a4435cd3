// Scrollbar: a value within 0..1 (in numberOfSteps even steps when that is
// above 1) and a handle `size` (0..1) long; a change of value raises
// onValueChanged. Pressing or dragging over the bar moves the handle there.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

enum class ScrollbarDirection : int32_t {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3
};

class Scrollbar : public Selectable, public IDragHandler {
  public:
    Ref<RectTransform> handleRect;
    BindableEvent<float> onValueChanged;

    float value() const { return value_; }
    void value(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void size(float v);
    int32_t numberOfSteps() const { return numberOfSteps_; }
    void numberOfSteps(int32_t steps);
    ScrollbarDirection direction() const { return direction_; }
    void direction(ScrollbarDirection d);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnCreate() override;

  private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    float value_ = 0;
    float size_ = 0.2f;
    int32_t numberOfSteps_ = 0;
    ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;

    friend void RegisterScrollbar(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
