/*
 * Registers the quest record on top of Quest's own, adding the scene objects and events that
 * PrisonQuestManager switches and raises for the current quest.
 */
#include "quests/PrisonQuest.h"

#include "platform/core/TypeRegistry.h"

void RegisterPrisonQuest(platform::TypeRegistry& registry) {
    platform::RegisterRecord<PrisonQuest>(registry, "PrisonQuest")
        .Base<ZAROZURIV::QuestSystem::Quest>()
        .Field("questGameObj", &PrisonQuest::questGameObj)
        .Field("questTargetLocation", &PrisonQuest::questTargetLocation)
        .Field("onQuestStart", &PrisonQuest::onQuestStart)
        .Field("onQuestCompleted", &PrisonQuest::onQuestCompleted)
        .Done();
}
