/*
 * Drives the widgets once per frame in two phases. On input it runs the due layouts, finds what
 * lies under the primary pointer and turns its state into down, drag, up and click events. On
 * render it writes the computed rectangles to the transforms and refreshes the tints. One press is
 * carried across frames in data_, from Press through Move to Release. Handlers may destroy objects
 * during any event, so targets are held as Refs and read again after calls.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {
namespace {

// The canvas groups on one object, applied to the state inherited from above.
bool BlocksAfter(const SceneObject& o, bool inherited) {
    bool blocks = inherited;
    bool reset = false;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
            reset |= g->ignoreParentGroups();
    // Resetting before the second pass lets every enabled group on the object count, whichever
    // order the components are in.
    if (reset) blocks = true;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
            blocks = blocks && g->blocksRaycasts();
    return blocks;
}

// Depth-first in draw order; the last graphic containing the point is on top.
void FindTopmost(const SceneObject& o, const UIGeometry& geo, bool blocks, Vector2 point,
                 const SceneObject*& top) {
    blocks = BlocksAfter(o, blocks);
    // A blocked object is passed over but its children are still visited, since a group further
    // down may ignore its parents and allow hits again.
    if (blocks)
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get());
                g && g->enabled() && g->raycastTarget() && GeometryContains(geo, point)) {
                top = &o;
                break;
            }
    for (size_t i = 0; i < o.childCount(); ++i) {
        const SceneObject* child = o.child(i);
        if (!child->activeSelf()) continue;
        // The parent's own rectangle is not a condition, so a child sticking out of it can still
        // be hit.
        FindTopmost(*child, ChildGeometryOf(*child, geo), blocks, point, top);
    }
}

void ApplyTree(SceneObject& o, const UIGeometry& geo) {
    for (size_t i = 0; i < o.childCount(); ++i) {
        SceneObject* child = o.child(i);
        if (!child->activeSelf()) continue;
        // Children without a RectTransform are not moved here, yet the walk continues below them.
        if (auto* rt = child->GetComponent<RectTransform>()) rt->ApplyIn(geo.rect);
        ApplyTree(*child, ChildGeometryOf(*child, geo));
    }
}

// The first object from `from` up whose active components take the event.
template <typename Handler>
SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return o;
    return nullptr;
}

// Sends the event to every active component of the object that takes it.
template <typename Handler, typename Call>
void Send(SceneObject* target, Call call) {
    if (!target) return;
    const Ref<SceneObject> alive(target);
    // Receivers are gathered before the first call because a handler may add or remove components,
    // which would upset a loop over the live list.
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
            receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        // Checked again before each call: an earlier handler may have destroyed the object or
        // disabled the next receiver.
        if (!alive) return;
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    }
}

}  // namespace

UISystem& UISystem::Install(Engine& engine) {
    InputSystem::Install(engine);
    if (auto* existing = engine.GetModule<UISystem>()) return *existing;
    UISystem& ui = engine.AddModule<UISystem>();
    ui.engine_ = &engine;
    return ui;
}

Vector2 UISystem::screen() const {
    return Screen::size();
}

// ---- Queries ------------------------------------------------------------------------

SceneObject* UISystem::RaycastUI(Vector2 point) const {
    const Vector2 s = screen();
    const SceneObject* top = nullptr;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        const SceneObject& root = *canvas->sceneObject();
        // The same top is passed to each canvas, so a hit in a later drawn one replaces an earlier
        // hit.
        FindTopmost(root, canvas->GeometryFor(s), true, point, top);
    }
    return const_cast<SceneObject*>(top);
}

bool UISystem::IsPointerOverUI() const {
    Engine* e = engine_ ? engine_ : Engine::Current();
    const int64_t frame = e ? e->time().frameCount : 0;
    // The first call in a frame fixes the answer for the rest of it. overUI_ is cleared before the
    // early returns, so they leave false as the cached answer.
    if (frame == overFrame_) return overUI_;
    overFrame_ = frame;
    overUI_ = false;
    const InputSystem* in = e ? e->GetModule<InputSystem>() : nullptr;
    if (!in) return false;
    const PointerState& p = in->primaryPointer();
    // A lifted finger is nowhere.
    if (p.id >= 0 && !p.held && !p.wentUp) return false;
    overUI_ = RaycastUI(p.position) != nullptr;
    return overUI_;
}

RaycastResult UISystem::ObjectUnder(Vector2 point) {
    RaycastResult hit;
    // UI wins over the world whatever the distances; raycasters are asked only when no graphic is
    // hit.
    if (SceneObject* ui = RaycastUI(point)) {
        hit.object = ui;
        return hit;
    }
    if (!engine_) return hit;
    worldHits_.clear();
    // A copy lets the casters see the requested point while data_ keeps its own position.
    PointerEventData probe = data_;
    probe.position = point;
    for (PointerRaycaster* caster : engine_->FindAll<PointerRaycaster>()) {
        if (!caster->isActiveAndEnabled()) continue;
        caster->Raycast(probe, worldHits_);
    }
    // Points into worldHits_, so the winner is copied out before returning. The strict comparison
    // keeps the first of equally distant hits.
    const RaycastResult* best = nullptr;
    for (const RaycastResult& r : worldHits_)
        if (r.object && (!best || r.distance < best->distance)) best = &r;
    if (best) hit = *best;
    return hit;
}

// ---- Frame ------------------------------------------------------------------------

void UISystem::OnInput(Engine& engine) {
    engine_ = &engine;
    // Due layouts run before any hit test, so the pointer meets the rectangles they produce.
    LayoutGroup::RunDueLayouts();
    const InputSystem* in = engine.GetModule<InputSystem>();
    if (!in) return;
    const PointerState& p = in->primaryPointer();
    data_.pointerId = p.id;
    data_.position = p.position;
    data_.delta = p.delta;
    // The three checks are independent and in this order, so a tap that starts and ends within one
    // frame still gets its down, up and click.
    if (p.wentDown) Press(p);
    if (p.held || p.wentUp) Move(p);
    if (p.wentUp) Release(p);
}

void UISystem::Press(const PointerState& p) {
    ClearPress();
    data_.pressPosition = p.pressPosition;
    const RaycastResult hit = ObjectUnder(p.pressPosition);
    data_.hit = data_.pressHit = hit.object;
    data_.worldPosition = hit.worldPosition;
    data_.eligibleForClick = true;
    data_.dragging = false;
    const Vector2 now = data_.position;
    // Down handlers see the point of the press, which may differ from where the pointer is by now;
    // the current position is put back below for Move.
    data_.position = p.pressPosition;
    SceneObject* target = FindHandler<IPointerDownHandler>(hit.object.get());
    Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // Lets an object that takes clicks but not presses be remembered as the pressed one, which
    // Release compares with its click target.
    if (!target) target = FindHandler<IPointerClickHandler>(hit.object.get());
    data_.pointerPress = target;
    // Looked up separately from the press, so a drag can belong to a parent of the pressed object.
    data_.pointerDrag = FindHandler<IDragHandler>(hit.object.get());
    data_.position = now;
}

void UISystem::Move(const PointerState& p) {
    SceneObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        // Distance is taken from the press point, not per frame, so slow movement adds up until it
        // counts as a drag.
        if (glm::length(p.position - data_.pressPosition) < dragThreshold) return;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        // The first drag carries the whole way from the press.
        data_.delta = p.position - data_.pressPosition;
        // When a different object takes the drag, the pressed one gets its up event now and loses
        // the click. If both are the same object, a click on release stays possible.
        if (SceneObject* pressed = data_.pointerPress.get(); pressed && pressed != drag) {
            Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress.reset();
        }
    }
    if (data_.delta == Vector2(0, 0)) return;
    // Read again because the begin and up handlers may have destroyed the drag target.
    if (SceneObject* d = data_.pointerDrag.get())
        Send<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void UISystem::Release(const PointerState& p) {
    data_.position = p.position;
    SceneObject* pressed = data_.pointerPress.get();
    // The up event goes to the pressed object wherever the pointer is now; after a drag took over
    // there is none, and Send returns.
    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    const RaycastResult hit = ObjectUnder(p.position);
    data_.hit = hit.object;
    data_.worldPosition = hit.worldPosition;
    SceneObject* clickTarget = FindHandler<IPointerClickHandler>(hit.object.get());
    pressed = data_.pointerPress.get();  // the up handlers may have destroyed it
    if (pressed && pressed == clickTarget && data_.eligibleForClick)
        Send<IPointerClickHandler>(clickTarget,
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    // Only a drag that passed the threshold gets an end event, matching the begin event sent in
    // Move.
    if (data_.dragging)
        if (SceneObject* d = data_.pointerDrag.get())
            Send<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    ClearPress();
}

void UISystem::ClearPress() {
    data_.pointerPress.reset();
    data_.pointerDrag.reset();
    data_.pressHit.reset();
    data_.dragging = false;
    data_.eligibleForClick = false;
}

void UISystem::OnRender(Engine& engine) {
    engine_ = &engine;
    UpdateLayoutAndTransforms();
}

void UISystem::UpdateLayoutAndTransforms() {
    // Run again because changes made since the input phase may have made more layouts due.
    LayoutGroup::RunDueLayouts();
    const Vector2 s = screen();
    for (Canvas* canvas : Canvas::activeCanvases()) {
        if (!canvas->isRootCanvas() || !canvas->sceneObject()) continue;
        SceneObject& root = *canvas->sceneObject();
        if (auto* rt = root.GetComponent<RectTransform>()) {
            rt->ApplyToTransform();
        } else {
            // A root without a RectTransform is centred and scaled directly: a 1920 by 1080 screen
            // puts it at (960, 540).
            const float f = canvas->ScaleFactorFor(s);
            root.position(Vector3(s * 0.5f, 0));
            root.rotation(IdentityRotation());
            root.localScale({f, f, f});
        }
        // RaycastUI starts from the same canvas geometry, which keeps placement and hit testing in
        // agreement.
        ApplyTree(root, canvas->GeometryFor(s));
    }
    // Picks up canvas group changes, which Selectable itself does not listen for.
    for (Selectable* sel : Selectable::allSelectables()) sel->UpdateTint();
}

}  // namespace platform::ui
