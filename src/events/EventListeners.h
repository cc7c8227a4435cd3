// The listener kinds for the channels of EventChannels.h.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventListener.h"
#include "events/EventChannels.h"
#include "events/EventKinds.h"

namespace ZAROZURIV::Events {

// Passes the raises of a channel without a value on to an event that can be wired.
class VoidEventListener : public BaseEventListener<> {
public:
    // Read on activation only; a channel assigned while active is used from the next activation.
    platform::Ref<VoidEventChannelSO> channel;
    platform::BindableEvent<> onEventRaised;

    void OnActivate() override;
    void OnDeactivate() override;
    void HandleOnEventRaised() { onEventRaised.Invoke(); }

private:
    // The channel the callback was attached to. It is kept apart from the public field so that
    // OnDeactivate detaches from the right one even if channel has changed.
    platform::Ref<VoidEventChannelSO> attached_;
};

class BoolEventListener : public BaseEventListener<bool, BoolEventChannelSO, BoolEvent> {};
class IntEventListener : public BaseEventListener<int32_t, IntEventChannelSO, IntEvent> {};
class FloatEventListener : public BaseEventListener<float, FloatEventChannelSO, FloatEvent> {};

}  // namespace ZAROZURIV::Events

namespace ZAROZURIV::Event {

class StringEventListener
    : public Events::BaseEventListener<std::string, Events::StringEventChannelSO,
                                       Events::StringEvent> {};

}  // namespace ZAROZURIV::Event
