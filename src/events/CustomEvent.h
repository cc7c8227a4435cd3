// CustomEvent: raises its event when asked (a button, another event).
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

class CustomEvent : public platform::Component {
public:
    platform::BindableEvent<> onEventRaised;

    void RaiseEvent() { onEventRaised.Invoke(); }
};
