// TimedEvent, ToggleEvent and SceneObjectEvents.
#include "events/SceneObjectEvents.h"
#include "events/TimedEvent.h"
#include "events/ToggleEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

// ---- TimedEvent

void TimedEvent::OnActivate() {
    // A timer still running from before a deactivation goes on where it was.
    if (playOnActivation && !isTimerPlaying) StartTimer();
}

// With a targetTime of 1 and frames of 0.4 s the count goes 0.4, 0.8, 1.2 and finishes on the
// third frame. A targetTime of 0 finishes on the first update after the start.
void TimedEvent::Update() {
    if (!isTimerPlaying) return;
    currentTime += platform::Time::unscaledDeltaTime();
    if (targetTime <= currentTime) {
        // Cleared before the event, so a response may call StartTimer to run the timer again; with
        // the flag still set that call would return at once.
        isTimerPlaying = false;
        onTimerFinished.Invoke();
    }
}

// Ignored while the timer runs. A paused timer does not count as running, so this starts it over
// from 0, where Resume would go on from the time reached.
void TimedEvent::StartTimer() {
    if (isTimerPlaying) return;
    currentTime = 0;
    // Set before onTimerStart, so a response that pauses or stops the timer has the last word.
    isTimerPlaying = true;
    onTimerStart.Invoke();
}

// Ends a running timer without raising onTimerFinished, which is kept for a timer that reaches its
// target.
void TimedEvent::Stop() {
    if (!isTimerPlaying) return;
    isTimerPlaying = false;
    currentTime = 0;
}

// ---- ToggleEvent

void ToggleEvent::Toggle() {
    // Once locked by triggerOnce, a call changes no state and raises no event.
    if (hasTriggered) return;
    isOn = !isOn;
    onToggle.Invoke();
    // Read again: a response to onToggle may have set the switch.
    if (isOn)
        onToggleOn.Invoke();
    else
        onToggleOff.Invoke();
    // Without triggerOnce this stays false and the switch accepts further toggles; with it, this
    // accepted toggle is the last until hasTriggered is cleared.
    hasTriggered = triggerOnce;
}

// Sets the switch to a given state. The events are raised even if it was already in that state,
// and the on or off event follows the argument, not isOn as in the other overload.
void ToggleEvent::Toggle(bool on) {
    if (hasTriggered) return;
    isOn = on;
    onToggle.Invoke();
    if (on)
        onToggleOn.Invoke();
    else
        onToggleOff.Invoke();
    hasTriggered = triggerOnce;
}

void RegisterScriptedEvents(platform::TypeRegistry& registry) {
    platform::RegisterType<TimedEvent>(registry, "TimedEvent")
        .Base<platform::Component>()
        .Field("playOnActivation", &TimedEvent::playOnActivation)
        .Field("targetTime", &TimedEvent::targetTime)
        .Field("onTimerStart", &TimedEvent::onTimerStart)
        .Field("onTimerFinished", &TimedEvent::onTimerFinished)
        .Field("isTimerPlaying", &TimedEvent::isTimerPlaying)
        .Field("currentTime", &TimedEvent::currentTime)
        .Operation("StartTimer", &TimedEvent::StartTimer)
        .Operation("Pause", &TimedEvent::Pause)
        .Operation("Resume", &TimedEvent::Resume)
        .Operation("Stop", &TimedEvent::Stop)
        .Done();
    // Toggle has two overloads under one name, so each needs a cast to select the member to
    // register.
    platform::RegisterType<ToggleEvent>(registry, "ToggleEvent")
        .Base<platform::Component>()
        .Field("isOn", &ToggleEvent::isOn)
        .Field("triggerOnce", &ToggleEvent::triggerOnce)
        .Field("onToggle", &ToggleEvent::onToggle)
        .Field("onToggleOn", &ToggleEvent::onToggleOn)
        .Field("onToggleOff", &ToggleEvent::onToggleOff)
        .Field("hasTriggered", &ToggleEvent::hasTriggered)
        .Operation("Toggle", static_cast<void (ToggleEvent::*)()>(&ToggleEvent::Toggle))
        .Operation("Toggle", static_cast<void (ToggleEvent::*)(bool)>(&ToggleEvent::Toggle))
        .Done();
    platform::RegisterType<SceneObjectEvents>(registry, "SceneObjectEvents")
        .Base<platform::Component>()
        .Field("onCreatedEvent", &SceneObjectEvents::onCreatedEvent)
        .Field("onEnableEvent", &SceneObjectEvents::onEnableEvent)
        .Field("onDisableEvent", &SceneObjectEvents::onDisableEvent)
        .Done();
}
