// UISystem: the engine module that runs the UI each frame (an EngineModule,
// added after the InputSystem it reads).
//
// Input step: runs due layouts, then dispatches the primary pointer of the
// InputSystem. The object under the pointer is the topmost raycast-target
// graphic (draw order, see Canvas.h) whose canvas groups let raycasts
// through; only when there is none are the 3D ray casters
// (PointerRaycaster components) asked, the nearest hit winning. So pointer
// events over UI never reach the 3D world, and a blocking group stops every
// event for what is drawn beneath it.
//   down:    OnPointerDown to the first handler from the hit up; that object
//            (or, without one, the first click handler) takes the press.
//   move:    once the pointer has moved dragThreshold pixels from the press,
//            the first drag handler from the pressed hit up begins a drag; if
//            that is another object than the one pressed, the press is
//            cancelled (an OnPointerUp, no click). Then OnDrag per move.
//   up:      OnPointerUp to the pressed object; OnPointerClick when the first
//            click handler under the release point is the pressed object;
//            OnEndDrag when dragging.
// A button or toggle that is not interactable takes the events and ignores
// them, so nothing beneath it is clicked either.
//
// Focus (keyboard and game controller): the arrow keys (a controller's d-pad
// and stick arrive as arrows) move a visible focus between the selectables
// a press could reach now: active, interactable, on screen and topmost at
// their centre (so a panel's backdrop keeps the focus inside the panel). A
// move goes to the nearest one in that direction, weighing sideways
// distance twice; the first move with no focus takes the top-left one.
// Return or a controller's A presses the focused button (or flips the
// toggle). A pointer press hides the focus until the next arrow.
//
// Rendering step: runs due layouts again, writes every UI element's derived
// local position into its transform and refreshes the selectables' tints.
//
// Depends on: input/InputSystem, ui widgets.
#pragma once

#include <functional>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class UISystem : public EngineModule {
  public:
    // Finds the 3D object under a screen point for one ray caster, on the
    // layers of layerMask. The UI knows no cameras or physics, so the layer
    // above plugs it in (app/WorldPicking.h); PhysicsRaycaster calls it.
    using WorldPicker = std::function<bool(const PointerRaycaster& caster, Vector2 screenPoint,
                                           int32_t layerMask, RaycastResult& hit)>;

    // Adds the InputSystem (when missing) and then this module.
    static UISystem& Install(Engine& engine);

    float dragThreshold = 10;  // pixels

    // ---- Queries
    // The primary pointer is over a raycast-target UI graphic (this frame).
    bool IsPointerOverUI() const;
    // The object of the topmost raycast-target graphic at a screen point, or null.
    SceneObject* RaycastUI(Vector2 screenPoint) const;
    // What a press at a screen point would hit: the topmost UI graphic, else
    // the nearest 3D hit of the ray casters (with its point); object null when
    // nothing is there. Events go to it or to the first ancestor taking them.
    RaycastResult ObjectUnder(Vector2 screenPoint);
    // The current press of the primary pointer.
    const PointerEventData& pointer() const { return data_; }

    // ---- Focus
    enum class Direction { Up, Down, Left, Right };
    // The focused selectable while it is still reachable and shown, else null.
    Selectable* focused() const;
    void Focus(Selectable* s);
    // Moves the focus; false when nothing lies that way (the focus stays).
    bool Navigate(Direction d);
    // Presses the focused selectable; false without one.
    bool Submit();
    // Every selectable a press could reach now, top-left first.
    const std::vector<Selectable*>& FocusCandidates();
    // A selectable a press could reach now.
    bool Reachable(const Selectable& s) const;
    // The focus frame to draw, in screen pixels; false when none is shown.
    bool FocusFrame(Rect& frame) const;

    void SetWorldPicker(WorldPicker picker) { picker_ = std::move(picker); }
    const WorldPicker& worldPicker() const { return picker_; }

    // What the rendering step does (tests and tools may call it directly).
    void UpdateLayoutAndTransforms();

    void OnInput(Engine& engine) override;
    void OnRender(Engine& engine) override;

  private:
    void Press(const PointerState& p);
    void Move(const PointerState& p);
    void Release(const PointerState& p);
    void ClearPress();
    void FocusKeys(const InputSystem& in);
    Vector2 screen() const;

    PointerEventData data_;
    WorldPicker picker_;
    Engine* engine_ = nullptr;
    mutable int64_t overFrame_ = -1;
    mutable bool overUI_ = false;
    std::vector<RaycastResult> worldHits_;
    Ref<Selectable> focus_;
    bool focusShown_ = false;
    std::vector<Selectable*> candidates_;
};

}  // namespace platform::ui
