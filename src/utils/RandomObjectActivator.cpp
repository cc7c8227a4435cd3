/*
 * Switches listed scene objects on or off, either one drawn at random or all in turn. EnableRandom
 * and DisableRandom share SetRandom and differ only in the flag they pass. No pick is remembered,
 * so DisableRandom may draw a different object from the one last enabled.
 */
#include "utils/RandomObjectActivator.h"

#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"

namespace {

void SetRandom(const std::vector<platform::Ref<platform::SceneObject>>& objects, bool active) {
    if (objects.empty()) return;
    // The upper bound is exclusive: three objects give 0, 1 or 2, each a valid index.
    const int32_t pick = platform::Random::Range(0, int32_t(objects.size()));
    if (platform::SceneObject* o = objects[size_t(pick)].get()) o->SetActive(active);
}

}  // namespace

void RandomObjectActivator::EnableRandom() {
    SetRandom(objects, true);
}

void RandomObjectActivator::DisableRandom() {
    SetRandom(objects, false);
}

void RandomObjectActivator::DisableAll() {
    for (const auto& ref : objects)
        if (platform::SceneObject* o = ref.get()) o->SetActive(false);
}

namespace {
using Activator = RandomObjectActivator;
}  // namespace

void RegisterRandomObjectActivator(platform::TypeRegistry& registry) {
    platform::RegisterType<Activator>(registry, "RandomObjectActivator")
        .Base<platform::Component>()
        .Field("objects", &Activator::objects)
        .Operation("EnableRandom", &Activator::EnableRandom)
        .Operation("DisableRandom", &Activator::DisableRandom)
        .Operation("DisableAll", &Activator::DisableAll)
        .Done();
}
