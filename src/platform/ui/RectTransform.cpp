/*
 * Turns anchors, pivot, size and offset into a rectangle and a local-to-screen matrix, and keeps
 * the scene object's local position in step with them. Geometry is worked out on demand:
 * GeometryOf climbs to the topmost canvas, takes its geometry and steps back down through
 * ChildGeometryOf, and the screen queries build on that result. Setters keep one order:
 * AdoptTransformMoves folds in moves made through the transform, the field changes, then
 * ApplyToTransform writes the derived position and records it in applied_. That record is what
 * tells an outside move from the class's own writes.
 */
#include "platform/ui/RectTransform.h"

#include <array>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

void RegisterRectTransform(platform::TypeRegistry& registry) {
    // Bound to the members themselves, so a value stored this way runs no setter;
    // ApplyToTransform, as called by OnActivate, derives the transform from it.
    RegisterType<RectTransform>(registry, "UI::RectTransform")
        .Base<Component>()
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Done();
}

namespace {

bool IsRootCanvas(const SceneObject& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

}  // namespace

// Takes x and y from the anchors rather than from the stored local position, so the result holds
// even before the transform has been brought in step. An object without a RectTransform keeps an
// empty rect, which puts its children's anchor reference at its origin.
UIGeometry ChildGeometryOf(const SceneObject& o, const UIGeometry& parent) {
    UIGeometry g;
    Vector3 local = o.localPosition();
    if (const auto* rt = o.GetComponent<RectTransform>()) {
        g.rect = rt->RectIn(parent.rect);
        const Vector2 p = rt->LocalPositionIn(parent.rect);
        local.x = p.x;
        local.y = p.y;
    }
    // translate x rotate x scale, built at once rather than as three products.
    const glm::mat3 r = glm::mat3_cast(o.localRotation());
    const Vector3 sc = o.localScale();
    const Matrix4 m(Vector4(r[0] * sc.x, 0), Vector4(r[1] * sc.y, 0), Vector4(r[2] * sc.z, 0),
                    Vector4(local, 1));
    g.toScreen = parent.toScreen * m;
    return g;
}

bool GeometryContains(const UIGeometry& g, Vector2 point) {
    const Matrix4 inv = glm::inverse(g.toScreen);
    // The screen ray through the point runs along z; meet it with the element's plane.
    const Vector4 a = inv * Vector4(point, 0, 1);
    const Vector4 b = inv * Vector4(0, 0, 1, 0);
    // Written as a negated >= so that NaN, which inverting a singular matrix can give, is rejected
    // too.
    if (!(std::abs(b.z) >= 1e-6f)) return false;  // seen edge-on, or a singular scale
    // Solves a.z + t * b.z = 0 for the plane z = 0: with a.z 6 and b.z 2, t is -3.
    const Vector4 local = a + b * (-a.z / b.z);
    return g.rect.Contains({local.x, local.y});
}

UIGeometry GeometryOf(const SceneObject& object, Vector2 screen) {
    // The chain from the object up to its root; UI trees are shallow.
    constexpr size_t kInline = 64;
    // Avoids a heap allocation for chains of up to 64 objects. Index 0 is the object itself, n - 1
    // its root.
    std::array<const SceneObject*, kInline> inlineChain{};
    std::vector<const SceneObject*> deepChain;
    size_t n = 0;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (n < kInline) {
            inlineChain[n] = o;
        } else {
            // The 65th object copies the first 64 over, so from then on deepChain holds the whole
            // chain and its being non-empty tells the lambda below which store to read.
            if (deepChain.empty()) deepChain.assign(inlineChain.begin(), inlineChain.end());
            deepChain.push_back(o);
        }
        ++n;
    }
    auto at = [&](size_t i) { return deepChain.empty() ? inlineChain[i] : deepChain[i]; };

    // Start at the topmost canvas, which ignores everything above it.
    size_t start = n;
    UIGeometry g;
    // Searches from the root down, so an outer canvas wins over a nested one. With no canvas,
    // start stays n and the walk below covers the whole chain from an identity matrix and an empty
    // rect.
    for (size_t i = n; i-- > 0;)
        if (const Canvas* c = at(i)->GetComponent<Canvas>()) {
            g = c->GeometryFor(screen);
            start = i;
            break;
        }
    // Begins one below the canvas, whose own geometry is already in g: with start 2 it steps
    // through 1, then 0. When the object is that canvas, nothing is left to do.
    for (size_t k = start; k-- > 0;) g = ChildGeometryOf(*at(k), g);
    return g;
}

Canvas* RootCanvasOf(const SceneObject& object) {
    Canvas* top = nullptr;
    // Keeps climbing after a hit, so the last canvas found, the highest one, is returned.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) top = c;
    return top;
}

// ---- Authored values ----------------------------------------------------------

void RectTransform::anchorMin(Vector2 v) {
    AdoptTransformMoves();
    anchorMin_ = v;
    ApplyToTransform();
}
void RectTransform::anchorMax(Vector2 v) {
    AdoptTransformMoves();
    anchorMax_ = v;
    ApplyToTransform();
}
void RectTransform::pivot(Vector2 v) {
    AdoptTransformMoves();
    pivot_ = v;
    ApplyToTransform();
}
void RectTransform::sizeDelta(Vector2 v) {
    AdoptTransformMoves();
    sizeDelta_ = v;
    ApplyToTransform();
}

// Although const, a read may update the mutable anchoredPosition_ and applied_.
Vector2 RectTransform::anchoredPosition() const {
    AdoptTransformMoves();
    return anchoredPosition_;
}

void RectTransform::anchoredPosition(Vector2 v) {
    // Has to precede the assignment: a pending outside move of (5, 0) would otherwise be added on
    // top of v when ApplyIn reads the position.
    AdoptTransformMoves();
    anchoredPosition_ = v;
    ApplyToTransform();
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 p = anchoredPosition();
    return {p.x, p.y, sceneObject() ? sceneObject()->localPosition().z : 0.0f};
}

void RectTransform::anchoredPosition3D(const Vector3& v) {
    AdoptTransformMoves();
    anchoredPosition_ = {v.x, v.y};
    if (SceneObject* o = sceneObject()) {
        Vector3 lp = o->localPosition();
        lp.z = v.z;
        // Only z changes here. x and y still equal applied_, so ApplyToTransform sees no outside
        // move and derives them from the new anchored position.
        o->localPosition(lp);
    }
    ApplyToTransform();
}

// ---- Maths ---------------------------------------------------------------------

Rect RectTransform::RectIn(const Rect& parent) const {
    // With a parent 800 wide, anchors 0.25 to 0.75 and a sizeDelta of 20, the width is 800 * 0.5 +
    // 20 = 420; pivot 0.5 then puts x at -210.
    const Vector2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalPositionIn(const Rect& parent) const {
    AdoptTransformMoves();
    // The pivot's fraction along the anchor box: with parent x from -400 to 400, anchors 0.25 and
    // 0.75 and pivot 0, the reference is -400 + 800 * 0.25 = -200.
    const Vector2 reference =
        parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    return reference + anchoredPosition_;
}

void RectTransform::AdoptTransformMoves() const {
    const SceneObject* o = sceneObject();
    // Before the first write there is no recorded position to compare with, and the transform's
    // initial position would be mistaken for a move.
    if (!o || !hasApplied_) return;
    const Vector2 now(o->localPosition().x, o->localPosition().y);
    if (now != applied_) {
        // Both are in the parent's units, so the difference carries over directly: applied 10, now
        // 15 adds 5. Without the update of applied_, the same move would be added again at each
        // read.
        anchoredPosition_ += now - applied_;
        applied_ = now;
    }
}

Rect RectTransform::RectFor(Vector2 screen) const {
    // Without a scene object the parent counts as empty, leaving a rectangle of sizeDelta around
    // the pivot.
    return sceneObject() ? GeometryOf(*sceneObject(), screen).rect : RectIn(Rect{});
}

Matrix4 RectTransform::LocalToScreen(Vector2 screen) const {
    return sceneObject() ? GeometryOf(*sceneObject(), screen).toScreen : Matrix4(1.0f);
}

void RectTransform::GetScreenCorners(Vector2 screen, Vector3 corners[4]) const {
    const UIGeometry g = sceneObject() ? GeometryOf(*sceneObject(), screen)
                                       : UIGeometry{RectIn(Rect{}), Matrix4(1.0f)};
    const Vector2 lo = g.rect.min(), hi = g.rect.max();
    const Vector2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(g.toScreen * Vector4(local[i], 0, 1));
}

Rect RectTransform::GetScreenRect(Vector2 screen) const {
    Vector3 c[4];
    GetScreenCorners(screen, c);
    Vector2 lo(c[0]), hi(c[0]);
    // All four corners are compared, since under rotation any of them can be the extreme one.
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, Vector2(c[i]));
        hi = glm::max(hi, Vector2(c[i]));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 point, Vector2 screen) const {
    return sceneObject() && GeometryContains(GeometryOf(*sceneObject(), screen), point);
}

// ---- Current screen ----------------------------------------------------------------

Rect RectTransform::rect() const {
    return RectFor(Screen::size());
}
Rect RectTransform::screenRect() const {
    return GetScreenRect(Screen::size());
}

Vector3 RectTransform::position() const {
    if (!sceneObject()) return {anchoredPosition_, 0};
    return Vector3(GeometryOf(*sceneObject(), Screen::size()).toScreen * Vector4(0, 0, 0, 1));
}

void RectTransform::position(const Vector3& screenPoint) {
    SceneObject* o = sceneObject();
    if (!o || IsRootCanvas(*o)) return;  // a root canvas sits where the screen is
    const Vector2 screen = Screen::size();
    const UIGeometry parent =
        o->parent() ? GeometryOf(*o->parent(), screen) : UIGeometry{Rect{}, Matrix4(1.0f)};
    const Vector3 local = Vector3(glm::inverse(parent.toScreen) * Vector4(screenPoint, 1));
    // LocalPositionIn may itself change anchoredPosition_, and the operands of the subtraction
    // below have no fixed order of evaluation, so pending moves are taken over beforehand.
    AdoptTransformMoves();
    const Vector2 reference = LocalPositionIn(parent.rect) - anchoredPosition_;
    // The inverse of LocalPositionIn: a target of 130 with the reference at 100 stores 30.
    anchoredPosition_ = Vector2(local) - reference;
    o->localPosition(local);
    // Recorded so that the next read doesn't adopt this write as an outside move.
    applied_ = Vector2(local);
    hasApplied_ = true;
}

void RectTransform::SetSizeWithCurrentAnchors(int32_t axis, float size) {
    if (axis < 0 || axis > 1) return;
    SceneObject* o = sceneObject();
    const Vector2 parentSize =
        o && o->parent() ? GeometryOf(*o->parent(), Screen::size()).rect.size() : Vector2(0, 0);
    Vector2 d = sizeDelta_;
    // RectIn solved for sizeDelta: 600 long in a parent of 800 with anchors 0 and 1 gives -200.
    // Without a parent, sizeDelta is the size itself.
    d[axis] = size - parentSize[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    sizeDelta(d);
}

RectTransform* RectTransform::parentRect() const {
    const SceneObject* o = sceneObject();
    return o && o->parent() ? o->parent()->GetComponent<RectTransform>() : nullptr;
}

// ---- Transform sync ---------------------------------------------------------------

void RectTransform::ApplyToTransform() {
    SceneObject* o = sceneObject();
    if (!o) return;
    const Vector2 screen = Screen::size();
    // A root canvas is posed from the screen and not from its anchors: at 1920 x 1080 it sits at
    // (960, 540). Returning here leaves applied_ untouched.
    if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) {
        const float s = c->ScaleFactorFor(screen);
        o->position(Vector3(screen * 0.5f, 0));
        o->rotation(IdentityRotation());
        o->localScale({s, s, s});
        return;
    }
    const Rect parent = o->parent() ? GeometryOf(*o->parent(), screen).rect : Rect{};
    ApplyIn(parent);
}

// For callers that already know the parent's rectangle, which spares the climb to the canvas. The
// local z is kept.
void RectTransform::ApplyIn(const Rect& parent) {
    SceneObject* o = sceneObject();
    if (!o) return;
    const Vector2 p = LocalPositionIn(parent);  // takes over outside moves first
    o->localPosition({p.x, p.y, o->localPosition().z});
    applied_ = p;
    hasApplied_ = true;
}

}  // namespace platform::ui
