// ScrollBarIncrementer: steps a scrollbar with eased movement. Increment and
// Decrement set a target one step up or down (within [0, 1]) and start the
// easing, which each frame moves the value a fraction (speed x frame delta)
// of the remaining way and ends once the value is approximately there. A new
// step replaces the running easing and eases from the current value.
// SetButtonsStatus enables the two buttons only while there is room to move.
//
// Scene use: next to the arrows of a scroll view. Wire the right arrow's
// onClick to Increment with the step (0.25), the left arrow's to Decrement,
// and the scroll view's onValueChanged (its normalised position) to
// SetButtonsStatus; set scrollBar, incrementButton and decrementButton.
#pragma once

#include "foundation/BrixUIElement.h"
#include "platform/core/Math.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"

namespace ZAROZURIV::Utils::MiniComponents::UI {

class ScrollBarIncrementer : public ZAROZURIV::UI::BrixUIElement {
  public:
    platform::Ref<platform::ui::Scrollbar> scrollBar;
    float speed = 10;
    platform::Ref<platform::ui::Button> incrementButton;
    platform::Ref<platform::ui::Button> decrementButton;

    void Increment(float step);
    void Decrement(float step);
    void Move();
    void SetButtonsStatus(platform::Vector2 value);

  protected:
    platform::Routine MoveRoutine();

    platform::RoutineHandle moveRoutine;
    float targetValue = 0;

  private:
    friend void RegisterScrollBarIncrementer(platform::TypeRegistry& registry);
};

}  // namespace ZAROZURIV::Utils::MiniComponents::UI
