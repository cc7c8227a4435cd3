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
    Vector2 screen() const;

    PointerEventData data_;
    WorldPicker picker_;
    Engine* engine_ = nullptr;
    mutable int64_t overFrame_ = -1;
    mutable bool overUI_ = false;
    std::vector<RaycastResult> worldHits_;
};

}  // namespace platform::ui
