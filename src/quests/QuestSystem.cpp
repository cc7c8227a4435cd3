/*
 * Registers the QuestSystem component under its namespaced name, so that content can set its
 * quests reference.
 */
#include "quests/QuestSystem.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::QuestSystem {

static const bool registered =
    platform::RegisterType<QuestSystem>("ZAROZURIV::QuestSystem::QuestSystem")
        .Base<platform::Component>()
        .Field("quests", &QuestSystem::quests)
        .Done();

}  // namespace ZAROZURIV::QuestSystem
