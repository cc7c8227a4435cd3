// RectTransform: the rectangle of a UI element inside its parent's rectangle.
//
// The element's anchors (anchorMin, anchorMax, as fractions of the parent's
// rectangle) give an anchor box; sizeDelta is how much bigger the element is
// than that box, pivot the fraction of the element that sits on the anchor
// reference point, and anchoredPosition the pivot's offset from it. Local
// rotation and scale come from the scene object's transform.
//
// Coordinates: a root canvas maps its own space to screen pixels (origin at
// the bottom-left corner, y up); every "position" and "screen" value below is
// in those pixels. The anchored values are authoritative: the scene object's
// local position is derived from them (kept in step by the UI system each
// frame and by every setter). A move made through the scene object's own
// transform is taken over at the next read, so either way of moving works.
//
// Objects that are not under a canvas get the same maths with the world as
// their "screen" and a parent without a rectangle counting as an empty one.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace platform::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Min edges inside, max edges outside, so neighbours never share a point.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

// A rectangle in some object's local space and the matrix from that space to
// screen pixels.
struct UIGeometry {
    Rect rect;
    Matrix4 toScreen{1.0f};
};

class RectTransform : public Component {
  public:
    // ---- Authored values
    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 v);
    // x and y are the anchored position, z the scene object's local z.
    Vector3 anchoredPosition3D() const;
    void anchoredPosition3D(const Vector3& v);

    // ---- Derived, for the current screen size (Screen::size())
    Rect rect() const;         // own local space, pivot at the origin
    Rect screenRect() const;   // bounding box on screen
    Vector3 position() const;  // the pivot on screen
    void position(const Vector3& screenPoint);

    // ---- Derived, for a given screen size
    Rect RectFor(Vector2 screen) const;
    Matrix4 LocalToScreen(Vector2 screen) const;
    // Corners on screen: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 screen, Vector3 corners[4]) const;
    Rect GetScreenRect(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 point, Vector2 screen) const;

    // ---- Editing helpers
    // axis 0 horizontal, 1 vertical: makes the rectangle `size` long there
    // without moving its anchors.
    void SetSizeWithCurrentAnchors(int32_t axis, float size);
    RectTransform* parentRect() const;

    // ---- Maths inside a parent rectangle (parent's local space)
    Rect RectIn(const Rect& parent) const;
    Vector2 LocalPositionIn(const Rect& parent) const;

    // Writes the derived local position (or, for a root canvas, its screen
    // pose) into the scene object's transform.
    void ApplyToTransform();
    void ApplyIn(const Rect& parent);

    void OnActivate() override { ApplyToTransform(); }

  private:
    void AdoptTransformMoves() const;
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    // The local position last written into the transform, to notice moves made there.
    mutable Vector2 applied_{0, 0};
    mutable bool hasApplied_ = false;

    friend void RegisterRectTransform(platform::TypeRegistry& registry);
};

// Rectangle and local-to-screen matrix of any object (UI or not) under a
// screen of the given size. A root canvas ignores the transforms above it.
UIGeometry GeometryOf(const SceneObject& object, Vector2 screen);
// The same for an object whose parent's geometry is known (one step down).
UIGeometry ChildGeometryOf(const SceneObject& object, const UIGeometry& parent);
// Whether the screen point falls inside the rectangle (met along the view axis).
bool GeometryContains(const UIGeometry& geometry, Vector2 screenPoint);

// The object's topmost canvas ancestor (itself included), or null.
class Canvas;
Canvas* RootCanvasOf(const SceneObject& object);

}  // namespace platform::ui
