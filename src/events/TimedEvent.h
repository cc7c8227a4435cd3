// TimedEvent: a one-shot timer on unscaled time, so it runs on while the
// game is paused.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

class TimedEvent : public platform::Component {
public:
    bool playOnActivation = false;
    float targetTime = 0;
    platform::BindableEvent<> onTimerStart;
    platform::BindableEvent<> onTimerFinished;
    bool isTimerPlaying = false;
    float currentTime = 0;

    void OnActivate() override;
    void Update() override;

    void StartTimer();
    void Pause() { isTimerPlaying = false; }
    // Counts on from currentTime without announcing a start.
    void Resume() { isTimerPlaying = true; }
    void Stop();
};
