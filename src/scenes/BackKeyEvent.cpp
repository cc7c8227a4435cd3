#include "scenes/BackKeyEvent.h"

#include "platform/core/TypeRegistry.h"
#include "ui/BackPanel.h"

namespace Game {

void BackKeyEvent::Update() {
    // An open panel takes the key first (it closes); the scene's own way back comes after.
    if (BackPanel::BackKeyUnclaimed()) onBackKey.Invoke();
}

void RegisterBackKeyEvent(platform::TypeRegistry& registry) {
    platform::RegisterType<BackKeyEvent>(registry, "Game::BackKeyEvent")
        .Base<platform::Component>()
        .Field("onBackKey", &BackKeyEvent::onBackKey)
        .Done();
}

}  // namespace Game
