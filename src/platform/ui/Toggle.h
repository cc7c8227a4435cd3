// Toggle: an on/off switch. A click while interactable flips isOn; a change
// of isOn raises onValueChanged with the new state and shows the mark
// (`graphic`) exactly while on.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;  // the check mark
    BindableEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void isOn(bool on);  // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;
    void OnCreate() override { UpdateMark(); }

  private:
    void UpdateMark();

    bool isOn_ = true;

    friend void RegisterToggle(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
