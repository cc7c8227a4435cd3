/*
 * Registers QuestSystem with the type registry as a component whose one field, quests, refers to
 * the quest tree asset.
 */
#include "quests/QuestSystem.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::QuestSystem {

void RegisterQuestSystem(platform::TypeRegistry& registry) {
    platform::RegisterType<QuestSystem>(registry, "ZAROZURIV::QuestSystem::QuestSystem")
        .Base<platform::Component>()
        .Field("quests", &QuestSystem::quests)
        .Done();
}

}  // namespace ZAROZURIV::QuestSystem
