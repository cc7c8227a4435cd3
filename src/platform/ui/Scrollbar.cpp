/*
 * Holds a value and shows it by setting the handle's anchors to a stretch of its parent. Changes
 * of value go through Set, which clamps and snaps before storing, with or without the event.
 * Pointer input runs the same mapping backwards: SetFromPointer turns a screen point into a value,
 * and UpdateVisuals turns a value into anchors, so the two must agree on size and direction.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Registration.h"
#include "platform/ui/Track.h"

namespace platform::ui {

using detail::AxisOf;
using detail::Getter;
using detail::Reversed;
using detail::Setter;

namespace {

float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void RegisterScrollbar(platform::TypeRegistry& registry) {
    RegisterEnum<ScrollbarDirection>(registry, "UI::ScrollbarDirection",
                                     {{"LeftToRight", ScrollbarDirection::LeftToRight},
                                      {"RightToLeft", ScrollbarDirection::RightToLeft},
                                      {"BottomToTop", ScrollbarDirection::BottomToTop},
                                      {"TopToBottom", ScrollbarDirection::TopToBottom}});
    RegisterType<Scrollbar>(registry, "UI::Scrollbar")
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
}

float Scrollbar::ClampValue(float v) const {
    v = Clamp01(v);
    // Five steps make four intervals: 0.6 * 4 = 2.4 rounds to 2 and gives 0.5. A count of 0 or 1
    // leaves the value continuous, and the test keeps the divisor above zero.
    if (numberOfSteps_ > 1) {
        const float steps = float(numberOfSteps_ - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    detail::StoreValue(value_, ClampValue(v), notify, onValueChanged, [this] { UpdateVisuals(); });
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
    // Passes the current value through again so that it snaps to the new steps.
    Set(value_, true);
}

void Scrollbar::direction(ScrollbarDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::OnCreate() {
    // The registered fields bind to the members without clamping, so both are brought into range
    // here, without raising the event.
    size_ = Clamp01(size_);
    Set(value_, false);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int32_t axis = AxisOf(direction_);
    // The handle travels over what its own size leaves free: value 0.5 and size 0.2 span 0.4 to
    // 0.6. Reversed, value 0 starts at 0.8.
    float start = value_ * (1 - size_);
    if (Reversed(direction_)) start = 1 - size_ - start;
    Vector2 lo(0, 0), hi(1, 1);
    lo[axis] = start;
    hi[axis] = start + size_;
    handle->anchorMin(lo);
    handle->anchorMax(hi);
}

void Scrollbar::SetFromPointer(Vector2 screenPoint) {
    RectTransform* area = detail::TrackArea(*this, {handleRect.get()});
    detail::TrackPoint at;
    if (!area || !detail::PointOnTrack(*area, screenPoint, AxisOf(direction_), at)) return;
    const float travel = at.length * (1 - size_);
    // A handle as long as the track has nowhere to go, and the division below needs a travel above
    // zero.
    if (at.length <= 0 || travel <= 0) return;
    // The handle's centre goes under the pointer.
    float t = (at.offset - at.length * size_ * 0.5f) / travel;
    t = Clamp01(t);
    // Mirrors the flip in UpdateVisuals; without it a reversed handle would move away from the
    // pointer.
    if (Reversed(direction_)) t = 1 - t;
    value(t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    // The base class records the press and tints; the override would otherwise lose that.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace platform::ui
