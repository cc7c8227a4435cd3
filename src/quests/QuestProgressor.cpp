/*
 * Lets scene events report progress without a reference to the quest manager, which is looked up
 * at each report.
 */
#include "quests/QuestProgressor.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "quests/PrisonQuestManager.h"

void QuestProgressor::QuestProgressed(int32_t quantity) {
    platform::Engine* engine = platform::Engine::Current();
    // A scene without a quest manager has nobody to count the report.
    PrisonQuestManager* manager = engine ? engine->FindFirst<PrisonQuestManager>() : nullptr;
    // The manager compares this type with the current quest's, so a progressor of another type has
    // no effect while that quest is current.
    if (manager) manager->CurrentQuestProgressed(quantity, questType);
}

void RegisterQuestProgressor(platform::TypeRegistry& registry) {
    platform::RegisterType<QuestProgressor>(registry, "QuestProgressor")
        .Base<platform::Component>()
        .Field("questType", &QuestProgressor::questType)
        .Operation("QuestProgressed", &QuestProgressor::QuestProgressed)
        .Done();
}
