/*
 * Keeps a normalized position and moves the content so that it matches. Drags and linked
 * scrollbars both end in normalizedPosition, which clamps, places the content through
 * ApplyToContent, updates the bars and then raises the event. Measure gives placement and dragging
 * a common view of the sizes by bringing the content's corners into the viewport's space.
 * position_ is the state that counts; the content's place is derived from it.
 */
#include "platform/ui/ScrollRect.h"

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
float Clamp01(float v) {
    // std::clamp passes NaN through, which would then spread into the content's position.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void RegisterScrollRect(platform::TypeRegistry& registry) {
    // The field binds position_ directly, without clamping or event; the operations go through the
    // setters.
    RegisterType<ScrollRect>(registry, "UI::ScrollRect")
        .Base<Component>()
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("normalizedPosition", &ScrollRect::position_)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Property("normalizedPosition", Getter(&ScrollRect::normalizedPosition))
        .Operation("normalizedPosition", Setter<Vector2>(&ScrollRect::normalizedPosition))
        .Operation("horizontalNormalizedPosition",
                   Setter<float>(&ScrollRect::horizontalNormalizedPosition))
        .Operation("verticalNormalizedPosition",
                   Setter<float>(&ScrollRect::verticalNormalizedPosition))
        .Done();
}

void ScrollRect::normalizedPosition(Vector2 p) {
    p = {Clamp01(p.x), Clamp01(p.y)};
    // Places the content again even when nothing changed, since it may have been moved or resized
    // meanwhile, but raises no event.
    if (p == position_) {
        ApplyToContent();
        return;
    }
    position_ = p;
    ApplyToContent();
    SyncScrollbars();
    onValueChanged.Invoke(position_);
}

// Returns false when the content, the view's rectangle or either scene object is absent; callers
// then leave the content where it is.
bool ScrollRect::Measure(Span& out) const {
    RectTransform* c = content.get();
    RectTransform* view = viewport ? viewport.get() : GetComponent<RectTransform>();
    if (!c || !view || !c->sceneObject() || !view->sceneObject()) return false;
    const Vector2 screen = Screen::size();
    const UIGeometry vg = GeometryOf(*view->sceneObject(), screen);
    out.viewToScreen = vg.toScreen;
    out.viewMin = vg.rect.min();
    out.viewSize = vg.rect.size();
    // The content's bounds in the viewport's space.
    const Matrix4 toView = glm::inverse(vg.toScreen);
    Vector3 corners[4];
    c->GetScreenCorners(screen, corners);
    // Starts inverted so that the first corner sets both bounds. The result is a bounding box,
    // which also covers rotated or scaled content.
    Vector2 lo(INFINITY, INFINITY), hi(-INFINITY, -INFINITY);
    for (const Vector3& k : corners) {
        const Vector2 p(toView * Vector4(k, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    out.contentMin = lo;
    out.contentSize = hi - lo;
    return true;
}

void ScrollRect::ApplyToContent() {
    Span s;
    if (!Measure(s)) return;
    RectTransform* c = content.get();
    // Position p on an axis puts the content's leading edge p x (hidden length)
    // before the view's; a content shorter than the view moves within it.
    const Vector2 hidden = s.contentSize - s.viewSize;
    // View 100, content 300, position 0.5: the content starts 100 before the view. With content
    // 60, hidden is -40 and position 1 starts it 40 inside, flush with the far edge.
    const Vector2 wantMin = s.viewMin - position_ * hidden;
    const Vector2 shift = wantMin - s.contentMin;
    // Skips the write when the content is already in place, as on repeated calls after layout.
    if (std::abs(shift.x) < 1e-4f && std::abs(shift.y) < 1e-4f) return;
    // w is 0 because the shift is a direction: the matrices' translations must not be added. It
    // goes through screen space into the space of the content's parent, where anchoredPosition is
    // measured.
    const Vector4 onScreen = s.viewToScreen * Vector4(shift, 0, 0);
    Matrix4 parentToScreen(1.0f);
    if (const SceneObject* parent = c->sceneObject()->parent())
        parentToScreen = GeometryOf(*parent, Screen::size()).toScreen;
    const Vector2 inParent(glm::inverse(parentToScreen) * onScreen);
    c->anchoredPosition(c->anchoredPosition() + inParent);
}

void ScrollRect::SyncScrollbars() {
    if (Scrollbar* h = horizontalScrollbar.get()) h->SetValueWithoutNotify(position_.x);
    if (Scrollbar* v = verticalScrollbar.get()) v->SetValueWithoutNotify(position_.y);
}

// Does nothing, yet having the handler makes this object take the event instead of an ancestor.
void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& e) {
    Span s;
    if (!Measure(s)) return;
    const Vector2 d(glm::inverse(s.viewToScreen) * Vector4(e.delta, 0, 0));
    const Vector2 hidden = s.contentSize - s.viewSize;
    Vector2 p = position_;
    // Dragging the content toward +x shows more of its left side.
    if (horizontal && hidden.x > 0) p.x -= d.x / hidden.x;
    if (vertical && hidden.y > 0) p.y -= d.y / hidden.y;
    normalizedPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

void ScrollRect::OnActivate() {
    const Ref<ScrollRect> self(this);
    if (Scrollbar* h = horizontalScrollbar.get()) {
        // Remembers the bar actually listened to, because the public reference may be changed
        // before OnDeactivate removes the listener.
        linkedH_ = h;
        h->onValueChanged.AddListener(this, [self](float v) {
            if (ScrollRect* s = self.get()) s->horizontalNormalizedPosition(v);
        });
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        linkedV_ = v;
        v->onValueChanged.AddListener(this, [self](float y) {
            if (ScrollRect* s = self.get()) s->verticalNormalizedPosition(y);
        });
    }
    ApplyToContent();
    // The bars take the view's position, not the other way round, and SetValueWithoutNotify keeps
    // them from calling back.
    SyncScrollbars();
}

void ScrollRect::OnDeactivate() {
    if (Scrollbar* h = linkedH_.get()) h->onValueChanged.RemoveListener(this);
    if (Scrollbar* v = linkedV_.get()) v->onValueChanged.RemoveListener(this);
    linkedH_.reset();
    linkedV_.reset();
}

}  // namespace platform::ui
