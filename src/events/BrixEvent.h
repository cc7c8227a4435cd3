// BrixEvent and BrixEventListener: a data-asset event that keeps an explicit
// list of the listener components registered with it, and the listener that
// registers while it is active and answers with its own bindable event.
#pragma once

#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::Events {

class BrixEventListener;

class BrixEvent : public platform::DataAsset {
public:
    // In registration order, each at most once.
    std::vector<platform::Ref<BrixEventListener>> listeners;

    virtual void Register(BrixEventListener* listener);
    virtual void Deregister(BrixEventListener* listener);
    // The most recently registered listener responds first.
    virtual void Invoke();
};

class BrixEventListener : public platform::Component {
public:
    platform::Ref<BrixEvent> brixEvent;
    platform::BindableEvent<> response;

    void OnActivate() override;
    void OnDeactivate() override;

    virtual void Respond();
};

}  // namespace ZAROZURIV::Events
