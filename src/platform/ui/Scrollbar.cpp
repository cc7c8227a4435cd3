#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Registration.h"

namespace platform::ui {

using detail::Getter;
using detail::Setter;

namespace {
const bool kEnumRegistered = RegisterEnum<ScrollbarDirection>(
    "UI::ScrollbarDirection", {{"LeftToRight", ScrollbarDirection::LeftToRight},
                               {"RightToLeft", ScrollbarDirection::RightToLeft},
                               {"BottomToTop", ScrollbarDirection::BottomToTop},
                               {"TopToBottom", ScrollbarDirection::TopToBottom}});

int32_t AxisOf(ScrollbarDirection d) {
    return d == ScrollbarDirection::LeftToRight || d == ScrollbarDirection::RightToLeft ? 0 : 1;
}
bool Reversed(ScrollbarDirection d) {
    return d == ScrollbarDirection::RightToLeft || d == ScrollbarDirection::TopToBottom;
}
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

const bool Scrollbar::registered_ =
    RegisterType<Scrollbar>("UI::Scrollbar")
        .Base<Selectable>()
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction_)
        .Field("value", &Scrollbar::value_)
        .Field("size", &Scrollbar::size_)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps_)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Property("value", Getter(&Scrollbar::value))
        .Operation("value", Setter<float>(&Scrollbar::value))
        .Operation("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify)
        .Done();

float Scrollbar::ClampValue(float v) const {
    v = Clamp01(v);
    if (numberOfSteps_ > 1) {
        const float steps = float(numberOfSteps_ - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    const float next = ClampValue(v);
    if (next == value_) {
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::value(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::size(float v) {
    size_ = Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::numberOfSteps(int32_t steps) {
    numberOfSteps_ = std::max(steps, 0);
    Set(value_, true);
}

void Scrollbar::direction(ScrollbarDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::OnCreate() {
    size_ = Clamp01(size_);
    Set(value_, false);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int32_t axis = AxisOf(direction_);
    float start = value_ * (1 - size_);
    if (Reversed(direction_)) start = 1 - size_ - start;
    Vector2 lo(0, 0), hi(1, 1);
    lo[axis] = start;
    hi[axis] = start + size_;
    handle->anchorMin(lo);
    handle->anchorMax(hi);
}

void Scrollbar::SetFromPointer(Vector2 screenPoint) {
    RectTransform* area = handleRect ? handleRect->parentRect() : nullptr;
    if (!area) area = GetComponent<RectTransform>();
    if (!area || !area->sceneObject()) return;
    const UIGeometry g = GeometryOf(*area->sceneObject(), Screen::size());
    const Vector4 local = glm::inverse(g.toScreen) * Vector4(screenPoint, 0, 1);
    const int32_t axis = AxisOf(direction_);
    const float length = g.rect.size()[axis];
    const float travel = length * (1 - size_);
    if (length <= 0 || travel <= 0) return;
    // The handle's centre goes under the pointer.
    float t = (local[axis] - g.rect.min()[axis] - length * size_ * 0.5f) / travel;
    t = Clamp01(t);
    if (Reversed(direction_)) t = 1 - t;
    value(t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace platform::ui
