// Selectable: the base of the widgets the player operates (Button, Toggle,
// Slider, Scrollbar). It holds `interactable` and the colour tint it gives
// its targetGraphic for each state: disabled when not interactable (its own
// flag or a canvas group above it), pressed while the pointer holds it down,
// normal otherwise.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace platform::ui {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void interactable(bool v);
    // Interactable, active, and allowed by every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Color currentTint() const;
    // Pushes currentTint() to the target graphic (the UI system does it each frame).
    void UpdateTint();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnActivate() override;
    void OnDeactivate() override;
    ~Selectable() override;

    // Every active selectable, in activation order.
    static const std::vector<Selectable*>& allSelectables();

  protected:
    bool interactable_ = true;

  private:
    bool pressed_ = false;

    friend void RegisterSelectable(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
