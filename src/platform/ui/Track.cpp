/*
 * Picks the rectangle a widget's pointer is measured in and converts a screen point to a distance
 * along it.
 */
#include "platform/ui/Track.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace platform::ui::detail {

RectTransform* TrackArea(const Component& widget, std::initializer_list<RectTransform*> parts) {
    for (RectTransform* part : parts)
        if (part)
            if (RectTransform* area = part->parentRect()) return area;
    return widget.GetComponent<RectTransform>();
}

bool PointOnTrack(const RectTransform& area, Vector2 screenPoint, int32_t axis, TrackPoint& out) {
    if (!area.sceneObject()) return false;
    const UIGeometry g = GeometryOf(*area.sceneObject(), Screen::size());
    // Undoing toScreen measures along the area's own axis even when it is scaled or rotated. The
    // offset may fall below 0 or beyond the length; callers clamp.
    const Vector4 local = glm::inverse(g.toScreen) * Vector4(screenPoint, 0, 1);
    out.offset = local[axis] - g.rect.min()[axis];
    out.length = g.rect.size()[axis];
    return true;
}

}  // namespace platform::ui::detail
