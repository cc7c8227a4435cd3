/*
 * Overrides the ray cast with an empty body, so the results list stays exactly as the caller
 * passed it, including hits already in it.
 */
#include "utils/PhysicsRaycasterHelper.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

void PhysicsRaycasterHelper::Raycast(const platform::ui::PointerEventData&,
                                     std::vector<platform::ui::RaycastResult>&) {}

namespace {
const bool registered =
    platform::RegisterType<PhysicsRaycasterHelper>("Game::PhysicsRaycasterHelper")
        .Base<platform::ui::PhysicsRaycaster>()
        .Done();
}  // namespace

}  // namespace Game
