/*
 * Polls one key each frame and passes its press on as an event.
 */
#include "show/KeyPressEvent.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace Game {

// With the key left at None nothing is polled, so an unset component stays silent.
void KeyPressEvent::Update() {
    if (key != platform::KeyCode::None && platform::Input::GetKeyDown(key)) onKeyDown.Invoke();
}

void RegisterKeyPressEvent(platform::TypeRegistry& registry) {
    platform::RegisterType<KeyPressEvent>(registry, "Game::KeyPressEvent")
        .Base<platform::Component>()
        .Field("key", &KeyPressEvent::key)
        .Field("onKeyDown", &KeyPressEvent::onKeyDown)
        .Done();
}

}  // namespace Game
