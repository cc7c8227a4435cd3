/*
 * Writes a quest's count and goal into a label, either for a quest handed in or for the one the
 * scene's manager holds as current.
 */
#include "quests/QuestProgressDisplay.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "quests/PrisonQuestManager.h"

void QuestProgressDisplay::HandleQuestProressed(ZAROZURIV::QuestSystem::Quest quest) {
    if (platform::ui::Text* label = progressText.get())
        label->text(
            platform::Log::Format("{0} / {1}", quest.currentQuantity, quest.requiredQuantity));
}

// Looks the manager up on each call and keeps no pointer to it. Without an engine, a manager or a
// current quest the label keeps its old text.
void QuestProgressDisplay::ShowCurrentQuestProgress() {
    platform::Engine* engine = platform::Engine::Current();
    PrisonQuestManager* manager = engine ? engine->FindFirst<PrisonQuestManager>() : nullptr;
    // The handler takes a Quest by value, so it receives a copy of just the Quest part of the
    // PrisonQuest.
    if (PrisonQuest* quest = manager ? manager->currentQuest() : nullptr)
        HandleQuestProressed(*quest);
}

void RegisterQuestProgressDisplay(platform::TypeRegistry& registry) {
    platform::RegisterType<QuestProgressDisplay>(registry, "QuestProgressDisplay")
        .Base<platform::Component>()
        .Field("progressText", &QuestProgressDisplay::progressText)
        .Operation("HandleQuestProressed", &QuestProgressDisplay::HandleQuestProressed)
        .Operation("ShowCurrentQuestProgress", &QuestProgressDisplay::ShowCurrentQuestProgress)
        .Done();
}
