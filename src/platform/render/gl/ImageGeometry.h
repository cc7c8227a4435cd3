// Triangles of a UI image: the whole rectangle, or the part a fill amount
// leaves visible (horizontal, vertical, or radial about a corner, an edge's
// middle or the centre), with texture coordinates following the rectangle.
#pragma once

#include <vector>

#include "platform/render/gl/UiPainter.h"

namespace platform::gl {

enum class FillKind { Whole, Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct ImageQuad {
    // Corners of the (possibly rotated) rectangle in pixels from the top left.
    Vector2 topLeft, topRight, bottomRight, bottomLeft;
    Vector4 uv{0, 0, 1, 1};  // u0, v0 (top), u1, v1 (bottom)
    Color color = Color::White();
    FillKind fill = FillKind::Whole;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the
    // corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180
    // and Radial360: the edge 0 bottom, 1 left, 2 top, 3 right.
    int32_t origin = 0;
    bool clockwise = true;
    float amount = 1.0f;  // 0..1
};

// Appends the visible triangles (none when the amount is 0).
void AppendImage(std::vector<UiVertex>& out, const ImageQuad& q);

}  // namespace platform::gl
