// Channel listeners: components that, while active, hear a channel and pass
// each value on to their own bindable event. BaseEventListener<> is the root
// of every listener; BaseEventListener<T, ECT, UET> is the typed listener
// for a channel kind ECT of value type T answering with event kind UET.
#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::Events {

template <typename... P>
class BaseEventListener;

template <>
class BaseEventListener<> : public platform::Component {};

template <typename T, typename ECT, typename UET>
class BaseEventListener<T, ECT, UET> : public BaseEventListener<> {
public:
    platform::Ref<ECT> channel;
    UET onEventRaised;

    void OnActivate() override {
        ECT* c = channel.get();
        if (!c) return;
        // Keyed by this listener; the handle guards against a listener freed mid-raise.
        c->onEventRaised.Attach(this, [self = platform::Ref<BaseEventListener>(this)](T value) {
            if (auto* s = self.get()) s->HandleOnEventRaised(value);
        });
        attached_ = channel;
    }

    void OnDeactivate() override {
        // Detach from the channel attached to, even if the field changed meanwhile.
        if (ECT* c = attached_.get()) c->onEventRaised.Detach(this);
        attached_.reset();
    }

    void HandleOnEventRaised(T value) { onEventRaised.Invoke(value); }

private:
    platform::Ref<ECT> attached_;
};

}  // namespace ZAROZURIV::Events
