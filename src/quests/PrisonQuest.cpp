/*
 * Registers the quest record on top of its Quest base, so just the scene objects and events are
 * listed here, while the counts and texts come from the base's own registration.
 */
#include "quests/PrisonQuest.h"

#include "platform/core/TypeRegistry.h"

static const bool registered = platform::RegisterRecord<PrisonQuest>("PrisonQuest")
                                   .Base<ZAROZURIV::QuestSystem::Quest>()
                                   .Field("questGameObj", &PrisonQuest::questGameObj)
                                   .Field("questTargetLocation", &PrisonQuest::questTargetLocation)
                                   .Field("onQuestStart", &PrisonQuest::onQuestStart)
                                   .Field("onQuestCompleted", &PrisonQuest::onQuestCompleted)
                                   .Done();
