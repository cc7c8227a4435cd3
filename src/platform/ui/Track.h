// What the widgets whose value runs along a track (Slider, Scrollbar) share:
// the axis and sense of a direction, the area the pointer is measured in,
// where the pointer falls along it, and storing a new value.
// Depends on: RectTransform, BindableEvent.
#pragma once

#include <initializer_list>

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui::detail {

// Both widgets' direction enums name the same four members.
template <typename Direction>
int32_t AxisOf(Direction d) {
    return d == Direction::LeftToRight || d == Direction::RightToLeft ? 0 : 1;
}
template <typename Direction>
bool Reversed(Direction d) {
    return d == Direction::RightToLeft || d == Direction::TopToBottom;
}

// The area the first of `parts` that has a parent rectangle moves in, else
// the widget's own rectangle; null when there is none.
RectTransform* TrackArea(const Component& widget, std::initializer_list<RectTransform*> parts);

// Where a screen point falls along `axis` of the area's rectangle: `offset`
// from its low edge and the rectangle's `length` along the axis. False when
// the area is not in a scene.
struct TrackPoint {
    float offset = 0;
    float length = 0;
};
bool PointOnTrack(const RectTransform& area, Vector2 screenPoint, int32_t axis, TrackPoint& out);

// Stores `next` and redraws; raises `changed` only when the value moved and
// `notify` is set.
template <typename Redraw>
void StoreValue(float& value, float next, bool notify, BindableEvent<float>& changed,
                Redraw redraw) {
    if (next == value) {
        redraw();
        return;
    }
    value = next;
    redraw();
    if (notify) changed.Invoke(value);
}

}  // namespace platform::ui::detail
