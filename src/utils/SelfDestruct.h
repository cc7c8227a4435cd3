// SelfDestruct: removes its scene object a moment after it appears (an effect
// or a message that cleans up after itself), or when Descruct() is called.
#pragma once

#include "platform/scene/Component.h"

class SelfDestruct : public platform::Component {
  public:
    // Destroys the object `_delay` scaled seconds from now; each call schedules another.
    void Descruct();
    void Disable();  // deactivates the object at once
    void Dump();     // destroys the object at once

    void OnActivate() override;

    // Authored.
    bool playOnActivation = true;
    float _delay = 1;
};
