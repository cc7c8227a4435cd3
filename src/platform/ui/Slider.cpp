/*
 * Keeps a number inside a range and ties it to a place along a track, in both directions. The
 * value, range and whole-number setters end in Set, which clamps, stores, redraws and may raise
 * the event. Pointer input takes the longer road: screen point to fraction of the track, fraction
 * to value, then the same Set. UpdateVisuals goes the other way, turning the stored value back
 * into anchors for the fill and the handle.
 */
#include "platform/ui/Slider.h"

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

void RegisterSlider(platform::TypeRegistry& registry) {
    RegisterEnum<SliderDirection>(registry, "UI::SliderDirection",
                                  {{"LeftToRight", SliderDirection::LeftToRight},
                                   {"RightToLeft", SliderDirection::RightToLeft},
                                   {"BottomToTop", SliderDirection::BottomToTop},
                                   {"TopToBottom", SliderDirection::TopToBottom}});
    // The fields point at the private storage, so they do not pass through Set; OnCreate clamps
    // what they left there.
    RegisterType<Slider>(registry, "UI::Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction_)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Property("value", Getter(&Slider::value))
        .Property("normalizedValue", Getter(&Slider::normalizedValue))
        .Operation("value", Setter<float>(&Slider::value))
        .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .Done();
}

// The ends are sorted because std::clamp needs lo <= hi, so a range of 10..0 clamps like 0..10.
// With wholeNumbers set, 2.5 gives 2 and 3.5 gives 4.
float Slider::ClampValue(float v) const {
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // NaN fails each comparison, so it would pass through the clamp unchanged.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::nearbyint(v);  // halves to even
    return v;
}

void Slider::Set(float v, bool notify) {
    detail::StoreValue(value_, ClampValue(v), notify, onValueChanged, [this] { UpdateVisuals(); });
}

void Slider::value(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::minValue(float v) {
    if (v == minValue_) return;
    minValue_ = v;
    // Raising the minimum to 0.5 under a value of 0.2 moves it to 0.5 and raises the event. A
    // value that still fits raises nothing but is redrawn, as its fraction of the range has
    // changed.
    Set(value_, true);
}

void Slider::maxValue(float v) {
    if (v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
}

void Slider::wholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::direction(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

// The signed difference makes reversed ranges work: in 10..0 a value of 2.5 gives -7.5 / -10 =
// 0.75.
float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::normalizedValue(float t) {
    value(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::OnCreate() {
    Set(value_, false);
}

void Slider::UpdateVisuals() {
    const int32_t axis = AxisOf(direction_);
    const bool reversed = Reversed(direction_);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo(0, 0), hi(1, 1);
        // With n = 0.25 the fill spans 0..0.25 of its parent along the axis, or 0.75..1 when
        // reversed.
        if (reversed)
            lo[axis] = 1 - n;
        else
            hi[axis] = n;
        fill->anchorMin(lo);
        fill->anchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo(0, 0), hi(1, 1);
        // Both anchors meet at one point along the track and stay at 0..1 across it.
        lo[axis] = hi[axis] = reversed ? 1 - n : n;
        handle->anchorMin(lo);
        handle->anchorMax(hi);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The area the handle or the fill moves in, else the slider itself.
    RectTransform* area = detail::TrackArea(*this, {handleRect.get(), fillRect.get()});
    detail::TrackPoint at;
    if (!area || !detail::PointOnTrack(*area, screenPoint, AxisOf(direction_), at)) return;
    if (at.length <= 0) return;
    // An offset of 30 on a length of 120 gives 0.25, or 0.75 when reversed. A pointer beyond
    // either end holds the value at that end.
    float t = std::clamp(at.offset / at.length, 0.0f, 1.0f);
    if (Reversed(direction_)) t = 1 - t;
    normalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked on each drag, since the slider can be disabled while the pointer is still held.
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace platform::ui
