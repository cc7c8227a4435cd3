#include "care/Clean.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

void Clean::IncrementValue() {
    // Counted before the test: with requiredValue 3, the third call raises both events and the
    // fourth only onValueIncremented.
    ++currentValue;
    onValueIncremented.Invoke();
    // An equality, so the goal is announced once however far counting goes.
    if (currentValue == requiredValue) onValueAchieved.Invoke();
}

}  // namespace Game

namespace {
using Game::Clean;
}  // namespace

void RegisterClean(platform::TypeRegistry& registry) {
    platform::RegisterType<Clean>(registry, "Game::Clean")
        .Base<platform::Component>()
        .Field("requiredValue", &Clean::requiredValue)
        .Field("currentValue", &Clean::currentValue)
        .Field("onValueAchieved", &Clean::onValueAchieved)
        .Field("onValueIncremented", &Clean::onValueIncremented)
        .Operation("IncrementValue", &Clean::IncrementValue)
        .Done();
}
