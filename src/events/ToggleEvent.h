// ToggleEvent: an on/off switch that raises events on every accepted toggle;
// with triggerOnce only the first toggle is accepted.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

class ToggleEvent : public platform::Component {
public:
    bool isOn = false;
    bool triggerOnce = false;
    platform::BindableEvent<> onToggle;
    platform::BindableEvent<> onToggleOn;
    platform::BindableEvent<> onToggleOff;
    bool hasTriggered = false;

    void Toggle();
    void Toggle(bool isOn);
};
