// RandomObjectActivator: shows or hides one of its objects picked at random
// (a random hint, a random decoration), or hides them all; wired to events.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class RandomObjectActivator : public platform::Component {
  public:
    std::vector<platform::Ref<platform::SceneObject>> objects;

    // One entry picked uniformly (it may already be in that state); with no
    // entries, or a destroyed one picked, nothing changes.
    void EnableRandom();
    void DisableRandom();
    void DisableAll();
};
