// CustomEvent and CustomEventSequence.
#include "events/CustomEvent.h"
#include "events/CustomEventSequence.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

// Activation can only switch playing on. With playOnActivation off, a sequence that was playing
// before a deactivation still plays, and the index and counted time are kept either way.
void CustomEventSequence::OnActivate() {
    if (playOnActivation) isPlaying = true;
}

// Counts scaled time towards the current step's delay, fires that step, then moves the index on or
// wraps it.
void CustomEventSequence::Update() {
    if (!isPlaying) return;
    // An index outside the list (set by a wiring mistake) waits for a valid one.
    if (currentSequenceEventIndex < 0 || size_t(currentSequenceEventIndex) >= sequenceEvents.size())
        return;
    // With a delay of 0.5 and frames of 0.2 s the sum goes 0.2, 0.4, 0.6, so the step fires on the
    // third frame. A delay of 0 fires on the first frame that gets here.
    timeSinceLastSequenceEventExecuted += platform::Time::deltaTime();
    if (timeSinceLastSequenceEventExecuted <
        sequenceEvents[size_t(currentSequenceEventIndex)].delay)
        return;
    // Time beyond the delay is dropped, so one step fires per frame at most.
    timeSinceLastSequenceEventExecuted = 0;
    sequenceEvents[size_t(currentSequenceEventIndex)].onEventRaied.Invoke();
    // The increment applies to whatever index the responses leave behind: one that sets it to 2
    // makes step 3 the next.
    ++currentSequenceEventIndex;
    // With three steps the index goes from 2 to 3 and wraps to 0. A looping sequence then waits
    // the first step's delay again; another stops, ready for Play to begin at the first step.
    if (size_t(currentSequenceEventIndex) >= sequenceEvents.size()) {
        currentSequenceEventIndex = 0;
        isPlaying = isLooping;
    }
}

void RegisterCustomEvents(platform::TypeRegistry& registry) {
    platform::RegisterType<CustomEvent>(registry, "CustomEvent")
        .Base<platform::Component>()
        .Field("onEventRaised", &CustomEvent::onEventRaised)
        .Operation("RaiseEvent", &CustomEvent::RaiseEvent)
        .Done();
    // A plain struct held by value in the sequence's list, so it is registered as a record with no
    // base.
    platform::RegisterRecord<SequenceEvent>(registry, "SequenceEvent")
        .Field("name", &SequenceEvent::name)
        .Field("delay", &SequenceEvent::delay)
        .Field("onEventRaied", &SequenceEvent::onEventRaied)
        .Done();
    platform::RegisterType<CustomEventSequence>(registry, "CustomEventSequence")
        .Base<platform::Component>()
        .Field("playOnActivation", &CustomEventSequence::playOnActivation)
        .Field("isLooping", &CustomEventSequence::isLooping)
        .Field("sequenceEvents", &CustomEventSequence::sequenceEvents)
        .Field("currentSequenceEventIndex", &CustomEventSequence::currentSequenceEventIndex)
        .Field("timeSinceLastSequenceEventExecuted",
               &CustomEventSequence::timeSinceLastSequenceEventExecuted)
        .Field("isPlaying", &CustomEventSequence::isPlaying)
        .Operation("Play", &CustomEventSequence::Play)
        .Operation("Stop", &CustomEventSequence::Stop)
        .Operation("SetCurrentSequenceEventIndex",
                   &CustomEventSequence::SetCurrentSequenceEventIndex)
        .Done();
}
