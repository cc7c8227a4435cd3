// BrixTrigger: a trigger volume that reports the visits of objects bearing
// one tag. With triggerOnce it reports one whole visit (enter, stays, exit)
// and then goes quiet until ResetTrigger().
#pragma once

#include <string>

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

class BrixTrigger : public platform::Component {
public:
    bool triggerOnce = false;
    std::string targetTag;
    platform::BindableEvent<> onTriggerEnter;
    platform::BindableEvent<> onTriggerStay;
    platform::BindableEvent<> onTriggerExit;
    bool hasTriggered = false;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    virtual void ResetTrigger() { hasTriggered = false; }

private:
    bool Matches(platform::Collider& other) const;
};
