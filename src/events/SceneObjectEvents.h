// SceneObjectEvents: the object's creation, activation and deactivation as
// events for scene wiring.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

class SceneObjectEvents : public platform::Component {
public:
    platform::BindableEvent<> onCreatedEvent;
    platform::BindableEvent<> onEnableEvent;
    platform::BindableEvent<> onDisableEvent;

    void OnCreate() override { onCreatedEvent.Invoke(); }
    void OnActivate() override { onEnableEvent.Invoke(); }
    void OnDeactivate() override { onDisableEvent.Invoke(); }
};
