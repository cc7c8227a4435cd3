// CustomEventSequence: a timed list of events. Each step waits its delay in
// scaled seconds after the previous one; at most one step fires per frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

struct SequenceEvent {
    std::string name;  // an authoring label
    float delay = 0;
    platform::BindableEvent<> onEventRaied;
};

class CustomEventSequence : public platform::Component {
public:
    bool playOnActivation = false;
    bool isLooping = false;
    std::vector<SequenceEvent> sequenceEvents;
    int32_t currentSequenceEventIndex = 0;
    float timeSinceLastSequenceEventExecuted = 0;
    bool isPlaying = false;

    void OnActivate() override;
    void Update() override;

    // Goes on from the current step and the time counted so far.
    void Play() { isPlaying = true; }
    void Stop() { isPlaying = false; }
    void SetCurrentSequenceEventIndex(int32_t index) { currentSequenceEventIndex = index; }
};
