// Button: raises onClick when it is clicked (pressed and released over it)
// while interactable. Press() does the same from code or from event wiring.
#pragma once

#include <vector>

#include "platform/core/BindableEvent.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Button : public Selectable, public IPointerClickHandler {
  public:
    BindableEvent<> onClick;

    // Raises onClick when active and interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;

    // Every button of the loaded scenes and the persistent set, active or not.
    static std::vector<Button*> FindAllLoaded();

  private:
    friend void RegisterButton(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
