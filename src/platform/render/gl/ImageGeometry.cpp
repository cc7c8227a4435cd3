/*
 * Builds the triangle list for a filled UI image. AppendImage works out the visible part in a unit
 * square with y up, as one rectangle or as a fan around a centre, and Mapper turns each point into
 * a pixel position and texture coordinate. Rotation therefore concerns Mapper alone. Vertices are
 * appended to the caller's list, three per triangle.
 */
#include "platform/render/gl/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Rectangle-local point (0..1, y up) to pixels and texture coordinates.
struct Mapper {
    // Held by reference, so the quad must outlive the mapper.
    const ImageQuad& q;
    // Positions are spanned from three corners and topRight is not read, so the shape is always a
    // parallelogram.
    UiVertex At(Vector2 p) const {
        const Vector2 pos =
            q.bottomLeft + (q.bottomRight - q.bottomLeft) * p.x + (q.topLeft - q.bottomLeft) * p.y;
        // UiPainter's convention: v0 is the top edge, and GL samples at 1 - v.
        const float u = q.uv.x + (q.uv.z - q.uv.x) * p.x;
        // With the default uv, p.y = 1 gives v = 0, stored as 1, and p.y = 0 gives v = 1, stored
        // as 0.
        const float v = q.uv.w + (q.uv.y - q.uv.w) * p.y;
        return {pos, {u, 1 - v}, q.color};
    }
};

void AppendRect(std::vector<UiVertex>& out, const Mapper& m, Vector2 lo, Vector2 hi) {
    const UiVertex a = m.At(lo), b = m.At({hi.x, lo.y}), c = m.At(hi), d = m.At({lo.x, hi.y});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// The point where the ray from c at angle a leaves the unit square.
Vector2 Exit(Vector2 c, float a) {
    const Vector2 d(std::cos(a), std::sin(a));
    // Takes the nearest side the ray heads for: from (0.5, 0.5) at angle 0, t is 0.5 and the exit
    // (1, 0.5). The thresholds matter for a centre on a side: the float cosine of kPi / 2 is
    // slightly negative, and from x = 0 it would otherwise give t = 0.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * t;
}

void AppendRadial(std::vector<UiVertex>& out, const Mapper& m, Vector2 centre, float start,
                  float sweep, bool clockwise) {
    const float dir = clockwise ? -1.0f : 1.0f;  // y up: clockwise is negative
    // Angles are measured from start in the fill direction. Square corners inside the sweep become
    // extra steps, so that each triangle's outer edge follows one side. A half Radial360 from the
    // bottom, clockwise, gets steps 0, kPi / 4, 3 kPi / 4 and kPi: three triangles covering the
    // left half.
    std::vector<float> steps{0.0f, sweep};
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& k : corners) {
        const Vector2 v = k - centre;
        // A centre lying on this corner has no direction to it.
        if (glm::length(v) < 1e-6f) continue;
        float rel = (std::atan2(v.y, v.x) - start) * dir;
        // Brings the angle into one positive turn; a single fmod would keep a negative sign.
        rel = std::fmod(std::fmod(rel, 2 * kPi) + 2 * kPi, 2 * kPi);
        if (rel > 1e-5f && rel < sweep - 1e-5f) steps.push_back(rel);
    }
    // The corners were visited in a fixed order, not by angle.
    std::sort(steps.begin(), steps.end());
    const UiVertex c = m.At(centre);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const UiVertex a = m.At(Exit(centre, start + dir * steps[i]));
        const UiVertex b = m.At(Exit(centre, start + dir * steps[i + 1]));
        out.insert(out.end(), {c, a, b});
    }
}

}  // namespace

void AppendImage(std::vector<UiVertex>& out, const ImageQuad& q) {
    const Mapper m{q};
    const float f = std::clamp(q.amount, 0.0f, 1.0f);
    // A full image takes this path for any fill kind, so the radial cases handle only partial
    // sweeps.
    if (q.fill == FillKind::Whole || f >= 1.0f) {
        AppendRect(out, m, {0, 0}, {1, 1});
        return;
    }
    if (f <= 0.0f) return;
    switch (q.fill) {
        case FillKind::Horizontal:
            if (q.origin == 1)
                AppendRect(out, m, {1 - f, 0}, {1, 1});
            else
                AppendRect(out, m, {0, 0}, {f, 1});
            break;
        case FillKind::Vertical:
            if (q.origin == 1)
                AppendRect(out, m, {0, 1 - f}, {1, 1});
            else
                AppendRect(out, m, {0, 0}, {1, f});
            break;
        case FillKind::Radial90: {
            // Centre at the corner; the sweep starts along the edge that
            // leaves it in the fill direction.
            const Vector2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float along[4] = {kPi / 2, 0, -kPi / 2, kPi};  // clockwise starts
            const int32_t o = std::clamp(q.origin, 0, 3);
            // Origin 0 clockwise starts at kPi / 2, up the left edge, and turns towards the bottom
            // edge; counter-clockwise it starts at 0, along the bottom edge.
            const float start = q.clockwise ? along[o] : along[o] - kPi / 2;
            AppendRadial(out, m, corner[o], start, f * kPi / 2, q.clockwise);
            break;
        }
        case FillKind::Radial180: {
            const Vector2 mid[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float along[4] = {kPi, kPi / 2, 0, -kPi / 2};  // clockwise starts
            const int32_t o = std::clamp(q.origin, 0, 3);
            // The opposite direction starts at the other end of the same edge, half a turn away.
            const float start = q.clockwise ? along[o] : along[o] + kPi;
            AppendRadial(out, m, mid[o], start, f * kPi, q.clockwise);
            break;
        }
        case FillKind::Radial360: {
            const float toward[4] = {-kPi / 2, kPi, kPi / 2, 0};  // centre to the edge
            AppendRadial(out, m, {0.5f, 0.5f}, toward[std::clamp(q.origin, 0, 3)], f * 2 * kPi,
                         q.clockwise);
            break;
        }
        case FillKind::Whole:
            break;
    }
}

}  // namespace platform::gl
