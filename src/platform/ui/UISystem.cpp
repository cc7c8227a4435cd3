/*
 * Turns the primary pointer and the focus keys into widget events, and places UI elements before
 * rendering. On input, due layouts run first, then press, move and release go to handlers found by
 * walking up from the object hit, and the focus keys come last. One event record, data_, carries
 * the press, drag and hit state from frame to frame until ClearPress ends the gesture. Keyboard
 * focus uses the same UI raycast, so a covered widget cannot be reached. On render, layouts run
 * again, then transforms and tints are brought up to date.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"

namespace platform::ui {
namespace {

// The canvas groups on one object, applied to the state inherited from above.
bool BlocksAfter(const SceneObject& o, bool inherited) {
    // Two passes make the result independent of component order: any enabled group that ignores
    // its parents first resets the inherited state, then all enabled groups are combined. With
    // false inherited, a blocking group next to a blocking one that ignores its parents gives
    // true.
    bool blocks = inherited;
    bool reset = false;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
            reset |= g->ignoreParentGroups();
    if (reset) blocks = true;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
            blocks = blocks && g->blocksRaycasts();
    return blocks;
}

// Depth-first in draw order; the last graphic containing the point is on top.
void FindTopmost(const SceneObject& o, const UIGeometry& geo, bool blocks, Vector2 point,
                 const SceneObject*& top) {
    // A false result skips only this object's graphics. The walk still goes on, because a group
    // further down may ignore its parents and block again.
    blocks = BlocksAfter(o, blocks);
    if (blocks)
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get());
                g && g->enabled() && g->raycastTarget() && GeometryContains(geo, point)) {
                // Overwrites any earlier hit: children come after their parent and later siblings
                // after earlier ones, so the last write is the topmost. One matching graphic is
                // enough for the object.
                top = &o;
                break;
            }
    // Children are visited even when the point misses the parent, so a child that sticks out of
    // its parent can still be hit.
    for (size_t i = 0; i < o.childCount(); ++i) {
        const SceneObject* child = o.child(i);
        if (!child->activeSelf()) continue;
        FindTopmost(*child, ChildGeometryOf(*child, geo), blocks, point, top);
    }
}

// Parents are applied before their children. An object without a RectTransform is not placed
// itself, but its children are still visited.
void ApplyTree(SceneObject& o, const UIGeometry& geo) {
    for (size_t i = 0; i < o.childCount(); ++i) {
        SceneObject* child = o.child(i);
        if (!child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) rt->ApplyIn(geo.rect);
        ApplyTree(*child, ChildGeometryOf(*child, geo));
    }
}

// The first object from `from` up whose active components take the event.
template <typename Handler>
SceneObject* FindHandler(SceneObject* from) {
    // Disabled components are passed over, so the event climbs to the next ancestor with an active
    // handler.
    for (SceneObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return o;
    return nullptr;
}

// Sends the event to every active component of the object that takes it.
template <typename Handler, typename Call>
void Send(SceneObject* target, Call call) {
    if (!target) return;
    // A handler may destroy the target, or remove or disable its components. Receivers are
    // therefore gathered as Refs before the first call, and both the target and the receiver are
    // checked again before each one.
    const Ref<SceneObject> alive(target);
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
            receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        if (!alive) return;
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    }
}

}  // namespace

// Can be called repeatedly: a second call returns the module already there. Input is installed
// first because OnInput reads the pointer from it.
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
    // One result is carried through all root canvases, so a hit on a canvas drawn later replaces
    // one from an earlier canvas.
    const SceneObject* top = nullptr;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        const SceneObject& root = *canvas->sceneObject();
        FindTopmost(root, canvas->GeometryFor(s), true, point, top);
    }
    return const_cast<SceneObject*>(top);
}

bool UISystem::IsPointerOverUI() const {
    Engine* e = engine_ ? engine_ : Engine::Current();
    const int64_t frame = e ? e->time().frameCount : 0;
    if (frame == overFrame_) return overUI_;
    // The frame and a false answer are stored before the early returns, so those outcomes are
    // cached for the frame too.
    overFrame_ = frame;
    overUI_ = false;
    const InputSystem* in = e ? e->GetModule<InputSystem>() : nullptr;
    if (!in) return false;
    // The frame in which a finger lifts still counts, so a release over the UI is reported as over
    // the UI.
    const PointerState& p = in->primaryPointer();
    // A lifted finger is nowhere.
    if (p.id >= 0 && !p.held && !p.wentUp) return false;
    overUI_ = RaycastUI(p.position) != nullptr;
    return overUI_;
}

// UI wins over the world whatever the distance; the raycasters are asked only when no graphic was
// hit.
RaycastResult UISystem::ObjectUnder(Vector2 point) {
    RaycastResult hit;
    if (SceneObject* ui = RaycastUI(point)) {
        hit.object = ui;
        return hit;
    }
    if (!engine_) return hit;
    worldHits_.clear();
    // Works on a copy, so probing a point leaves the position in data_ alone.
    PointerEventData probe = data_;
    probe.position = point;
    for (PointerRaycaster* caster : engine_->FindAll<PointerRaycaster>()) {
        if (!caster->isActiveAndEnabled()) continue;
        caster->Raycast(probe, worldHits_);
    }
    const RaycastResult* best = nullptr;
    // The strict comparison keeps the earlier hit when two are equally near.
    for (const RaycastResult& r : worldHits_)
        if (r.object && (!best || r.distance < best->distance)) best = &r;
    if (best) hit = *best;
    return hit;
}

// ---- Frame ------------------------------------------------------------------------

void UISystem::OnInput(Engine& engine) {
    engine_ = &engine;
    // Hit tests below depend on rectangles that are up to date.
    LayoutGroup::RunDueLayouts();
    const InputSystem* in = engine.GetModule<InputSystem>();
    if (!in) return;
    const PointerState& p = in->primaryPointer();
    data_.pointerId = p.id;
    data_.position = p.position;
    data_.delta = p.delta;
    // Press, move, release is the order of a gesture, so a tap that goes down and up within one
    // frame still gets its full sequence.
    if (p.wentDown) Press(p);
    if (p.held || p.wentUp) Move(p);
    if (p.wentUp) Release(p);
    FocusKeys(*in);
}

// ---- Focus ------------------------------------------------------------------

namespace {
Vector2 CentreOf(const Selectable& s) {
    const auto* rt = s.sceneObject()->GetComponent<RectTransform>();
    // Without a rectangle the centre lies far off the screen, which makes Reachable refuse the
    // widget.
    return rt ? rt->screenRect().center() : Vector2(-1e6f);
}
}  // namespace

bool UISystem::Reachable(const Selectable& s) const {
    if (!s.IsInteractable() || !s.sceneObject()->activeInHierarchy()) return false;
    const Vector2 c = CentreOf(s);
    const Vector2 size = screen();
    if (c.x < 0 || c.y < 0 || c.x >= size.x || c.y >= size.y) return false;
    // The centre must hit the widget itself or one of its descendants, such as a label on a
    // button. Anything else on top there makes it unreachable.
    const SceneObject* top = RaycastUI(c);
    return top && (top == s.sceneObject() || top->IsChildOf(s.sceneObject()));
}

// Returns the member list, which the next call clears and refills; don't hold the reference across
// calls.
const std::vector<Selectable*>& UISystem::FocusCandidates() {
    candidates_.clear();
    for (Selectable* s : Selectable::allSelectables())
        if (Reachable(*s)) candidates_.push_back(s);
    std::stable_sort(candidates_.begin(), candidates_.end(), [](Selectable* a, Selectable* b) {
        const Vector2 p = CentreOf(*a), q = CentreOf(*b);
        if (std::abs(p.y - q.y) > 8) return p.y > q.y;  // rows from the top
        return p.x < q.x;
    });
    return candidates_;
}

Selectable* UISystem::focused() const {
    Selectable* s = focus_.get();
    // focus_ is kept while its widget is unreachable, so focus returns once a covering panel goes
    // away.
    return s && Reachable(*s) ? s : nullptr;
}

void UISystem::Focus(Selectable* s) {
    focus_ = s;
    focusShown_ = s != nullptr;
}

bool UISystem::Navigate(Direction d) {
    Selectable* from = focused();
    const std::vector<Selectable*>& all = FocusCandidates();
    if (!from) {
        if (all.empty()) return false;
        Focus(all.front());
        return true;
    }
    const Vector2 way = d == Direction::Up     ? Vector2(0, 1)
                        : d == Direction::Down ? Vector2(0, -1)
                        : d == Direction::Left ? Vector2(-1, 0)
                                               : Vector2(1, 0);
    const Vector2 c = CentreOf(*from);
    Selectable* best = nullptr;
    float bestScore = 1e30f;
    for (Selectable* s : all) {
        if (s == from) continue;
        const Vector2 v = CentreOf(*s) - c;
        // way has length 1, so the dot product is the distance travelled in that direction and the
        // cross product below is the distance off to the side.
        const float along = glm::dot(v, way);
        if (along <= 1.0f) continue;
        const float sideways = std::abs(v.x * way.y - v.y * way.x);
        if (along < 0.5f * sideways) continue;  // that is another direction's
        // Straying sideways costs double. Going right, an offset of (100, 20) scores 140 and beats
        // (90, 60) at 210; (30, 80) was already dropped, as 30 is less than half of 80.
        const float score = along + 2.0f * sideways;
        if (score < bestScore) bestScore = score, best = s;
    }
    // The frame is shown even when nothing lies that way; the focus then stays put and the result
    // is false.
    focusShown_ = true;
    if (!best) return false;
    focus_ = best;
    return true;
}

bool UISystem::Submit() {
    Selectable* s = focused();
    if (!s) return false;
    focusShown_ = true;
    if (auto* b = dynamic_cast<Button*>(s)) {
        b->Press();
        return true;
    }
    // Goes through the setter, so onValueChanged is raised as for a click. Other selectables, such
    // as a slider, fall through to false.
    if (auto* t = dynamic_cast<Toggle*>(s)) {
        t->isOn(!t->isOn());
        return true;
    }
    return false;
}

// Leaves `frame` untouched when it returns false.
bool UISystem::FocusFrame(Rect& frame) const {
    const Selectable* s = focusShown_ ? focused() : nullptr;
    const auto* rt = s ? s->sceneObject()->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    frame = rt->screenRect();
    return true;
}

void UISystem::FocusKeys(const InputSystem& in) {
    // Only the frame is hidden; focus_ stays, so the keys can pick up where they left off.
    if (in.primaryPointer().wentDown) focusShown_ = false;
    struct Key {
        KeyCode key;
        Direction way;
    };
    static constexpr Key kArrows[] = {{KeyCode::UpArrow, Direction::Up},
                                      {KeyCode::DownArrow, Direction::Down},
                                      {KeyCode::LeftArrow, Direction::Left},
                                      {KeyCode::RightArrow, Direction::Right}};
    // Arrows pressed in the same frame are handled one after another, in table order.
    for (const Key& k : kArrows)
        if (in.GetKeyDown(k.key)) {
            // The first arrow after the pointer shows where the focus is before moving it.
            if (!focusShown_ && focused())
                focusShown_ = true;
            else
                Navigate(k.way);
        }
    if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::GamepadA)) {
        if (!focusShown_ || !focused())
            Navigate(Direction::Down);  // nothing shown yet: show the first, press nothing
        else
            Submit();
    }
}

void UISystem::Press(const PointerState& p) {
    // Drops whatever an earlier gesture left behind before the new one is recorded.
    ClearPress();
    data_.pressPosition = p.pressPosition;
    const RaycastResult hit = ObjectUnder(p.pressPosition);
    data_.hit = data_.pressHit = hit.object;
    data_.worldPosition = hit.worldPosition;
    data_.eligibleForClick = true;
    data_.dragging = false;
    const Vector2 now = data_.position;
    // The pointer may have moved on within the frame. Down handlers see the point of the press,
    // and the current position is put back afterwards.
    data_.position = p.pressPosition;
    SceneObject* target = FindHandler<IPointerDownHandler>(hit.object.get());
    Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // With no down handler in the chain, the nearest click handler becomes the pressed object, so
    // it can still be clicked on release.
    if (!target) target = FindHandler<IPointerClickHandler>(hit.object.get());
    data_.pointerPress = target;
    data_.pointerDrag = FindHandler<IDragHandler>(hit.object.get());
    data_.position = now;
}

void UISystem::Move(const PointerState& p) {
    SceneObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        // Until the pointer has travelled dragThreshold from the press, nothing is sent and the
        // press can still become a click.
        if (glm::length(p.position - data_.pressPosition) < dragThreshold) return;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        // The first drag carries the whole way from the press.
        data_.delta = p.position - data_.pressPosition;
        // A drag taken by another object, say a draggable panel around a button, ends the button's
        // press: it gets its up event and no click. When one object takes both, as a slider does,
        // the press goes on.
        if (SceneObject* pressed = data_.pointerPress.get(); pressed && pressed != drag) {
            Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress.reset();
        }
    }
    if (data_.delta == Vector2(0, 0)) return;
    // Read again because the begin and up handlers may have destroyed the dragged object.
    if (SceneObject* d = data_.pointerDrag.get())
        Send<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void UISystem::Release(const PointerState& p) {
    data_.position = p.position;
    SceneObject* pressed = data_.pointerPress.get();
    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // Looked up after the up handlers ran, since they may have changed what lies under the
    // pointer.
    const RaycastResult hit = ObjectUnder(p.position);
    data_.hit = hit.object;
    data_.worldPosition = hit.worldPosition;
    SceneObject* clickTarget = FindHandler<IPointerClickHandler>(hit.object.get());
    pressed = data_.pointerPress.get();  // the up handlers may have destroyed it
    // A click needs the release to lead to the same object as the press. Pressing a button's label
    // and releasing on its background counts, because both climb to the button.
    if (pressed && pressed == clickTarget && data_.eligibleForClick)
        Send<IPointerClickHandler>(clickTarget,
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    // Comes after the click, and only for a drag that really began.
    if (data_.dragging)
        if (SceneObject* d = data_.pointerDrag.get())
            Send<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    ClearPress();
}

// Ends the gesture only; the last hit and the positions stay in data_.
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
    // Runs again because layouts may have become due since the input step.
    LayoutGroup::RunDueLayouts();
    const Vector2 s = screen();
    for (Canvas* canvas : Canvas::activeCanvases()) {
        // Nested canvases are skipped here and reached through the tree of their root.
        if (!canvas->isRootCanvas() || !canvas->sceneObject()) continue;
        SceneObject& root = *canvas->sceneObject();
        if (auto* rt = root.GetComponent<RectTransform>()) {
            rt->ApplyToTransform();
        } else {
            const float f = canvas->ScaleFactorFor(s);
            // A root without a RectTransform is centred on the screen: 1920 x 1080 puts it at
            // (960, 540, 0), scaled evenly by the canvas factor.
            root.position(Vector3(s * 0.5f, 0));
            root.rotation(IdentityRotation());
            root.localScale({f, f, f});
        }
        ApplyTree(root, canvas->GeometryFor(s));
    }
    for (Selectable* sel : Selectable::allSelectables()) sel->UpdateTint();
}

}  // namespace platform::ui
