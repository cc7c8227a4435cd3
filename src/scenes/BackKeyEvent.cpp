/*
 * Checks the back key on each Update and invokes onBackKey when it is reported down; what happens
 * then is left to the event's bindings.
 */
#include "scenes/BackKeyEvent.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace Game {

void BackKeyEvent::Update() {
    if (platform::Input::backKeyDown()) onBackKey.Invoke();
}

static const bool registered = platform::RegisterType<BackKeyEvent>("Game::BackKeyEvent")
                                   .Base<platform::Component>()
                                   .Field("onBackKey", &BackKeyEvent::onBackKey)
                                   .Done();

}  // namespace Game
