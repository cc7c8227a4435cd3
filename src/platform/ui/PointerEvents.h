// Pointer events: what the UI system sends to the objects under the primary
// pointer, and the ray casters that find objects of the 3D world under it.
//
// A component takes an event by deriving from the handler interface. The UI
// system sends an event to the first object, from the one hit up through its
// ancestors, that has an active component taking it (so a button's label
// passes its presses to the button). The 3D world is asked only when no UI
// graphic is under the pointer.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace platform::ui {

struct PointerEventData {
    int64_t pointerId = -1;          // -1: the mouse; otherwise the finger id
    Vector2 position{0, 0};          // screen pixels, origin bottom-left
    Vector2 delta{0, 0};             // moved since the previous frame
    Vector2 pressPosition{0, 0};     // where the press began
    Ref<SceneObject> hit;            // under the pointer now (UI graphic or world object)
    Vector3 worldPosition{0, 0, 0};  // the hit point, for world hits
    Ref<SceneObject> pressHit;       // under the pointer when the press began
    Ref<SceneObject> pointerPress;   // took the press (and is the click candidate)
    Ref<SceneObject> pointerDrag;    // takes the drags of this press
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Press and release over the same object.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

struct RaycastResult {
    Ref<SceneObject> object;
    float distance = 0;
    Vector3 worldPosition{0, 0, 0};
};

// Finds objects of the 3D world under the pointer. Results are gathered from
// every active ray caster; the nearest one takes the pointer.
class PointerRaycaster : public Component {
  public:
    virtual void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) = 0;

  private:
    friend void RegisterSelectable(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
