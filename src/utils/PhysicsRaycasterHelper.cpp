/*
 * The override's empty body leaves the results list as it was on entry, while all other behaviour
 * comes from the base ray caster.
 */
#include "utils/PhysicsRaycasterHelper.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

void PhysicsRaycasterHelper::Raycast(const platform::ui::PointerEventData&,
                                     std::vector<platform::ui::RaycastResult>&) {}

void RegisterPhysicsRaycasterHelper(platform::TypeRegistry& registry) {
    platform::RegisterType<PhysicsRaycasterHelper>(registry, "Game::PhysicsRaycasterHelper")
        .Base<platform::ui::PhysicsRaycaster>()
        .Done();
}

}  // namespace Game
