/*
 * Eases a scrollbar towards a target between 0 and 1 with a routine spread over frames. Increment
 * and Decrement set targetValue and call Move, which replaces any easing still running;
 * moveRoutine is the handle Move and the routine share. The button states are set separately, from
 * the position passed in.
 */
#include "ui/ScrollBarIncrementer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace ZAROZURIV::Utils::MiniComponents::UI {

namespace {
// The tolerance grows with the larger value. The tiny floor matters when both are 0: the relative
// part is then 0, and the strict comparison would fail for equal values.
bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)),
                                      8.0f * std::numeric_limits<float>::denorm_min());
}
}  // namespace

void RegisterScrollBarIncrementer(platform::TypeRegistry& registry) {
    platform::RegisterType<ScrollBarIncrementer>(
        registry, "ZAROZURIV::Utils::MiniComponents::UI::ScrollBarIncrementer")
        .Base<ZAROZURIV::UI::BrixUIElement>()
        .Field("scrollBar", &ScrollBarIncrementer::scrollBar)
        .Field("speed", &ScrollBarIncrementer::speed)
        .Field("incrementButton", &ScrollBarIncrementer::incrementButton)
        .Field("decrementButton", &ScrollBarIncrementer::decrementButton)
        .Operation("Increment", &ScrollBarIncrementer::Increment)
        .Operation("Decrement", &ScrollBarIncrementer::Decrement)
        .Operation("Move", &ScrollBarIncrementer::Move)
        .Operation("SetButtonsStatus", &ScrollBarIncrementer::SetButtonsStatus)
        .Done();
}

void ScrollBarIncrementer::Increment(float step) {
    if (!scrollBar) return;
    // Steps from where the bar is now, not from the pending target: a 0.3 step at 0.2 aims for 0.5
    // even if an easing was heading elsewhere.
    targetValue = std::clamp(scrollBar->value() + step, 0.0f, 1.0f);
    Move();
}

void ScrollBarIncrementer::Decrement(float step) {
    if (!scrollBar) return;
    targetValue = std::clamp(scrollBar->value() - step, 0.0f, 1.0f);
    Move();
}

void ScrollBarIncrementer::Move() {
    if (moveRoutine) StopRoutine(moveRoutine);
    // If the routine ends before StartRoutine returns, its own clearing comes before this
    // assignment, which would store a finished handle.
    moveRoutine = StartRoutine(MoveRoutine());
    // An easing that found itself there at once has already ended.
    if (platform::Engine* e = platform::Engine::Current();
        e && !e->routines().IsRunning(moveRoutine))
        moveRoutine = {};
}

platform::Routine ScrollBarIncrementer::MoveRoutine() {
    while (scrollBar) {
        const float value = scrollBar->value();
        if (Approximately(value, targetValue)) break;
        // The cap stops a long frame from overshooting: speed 10 over 0.2 s gives 2, cut to 1,
        // which lands on the target.
        const float t = std::clamp(speed * platform::Time::deltaTime(), 0.0f, 1.0f);
        const float eased = value + (targetValue - value) * t;
        scrollBar->value(eased);
        // A stepped scrollbar may round the eased value back to where it was;
        // go straight to the target rather than easing forever.
        if (eased != value && scrollBar && scrollBar->value() == value)
            scrollBar->value(targetValue);
        co_await platform::NextFrame{};
    }
    moveRoutine = {};
}

void ScrollBarIncrementer::SetButtonsStatus(platform::Vector2 value) {
    if (incrementButton) incrementButton->interactable(value.x < 0.99f);
    if (decrementButton) decrementButton->interactable(value.x > 0.01f);
}

}  // namespace ZAROZURIV::Utils::MiniComponents::UI
