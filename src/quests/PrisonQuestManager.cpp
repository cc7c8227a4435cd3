/*
 * Runs a chain of quests through one index. Creation resets the progress of all quests and enters
 * the first; reports then go to the current quest, whose count decides when it completes.
 * Completion only raises events, and the index changes when MoveToNextQuest, MoveToQuest or a
 * reset is called.
 */
#include "quests/PrisonQuestManager.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

using ZAROZURIV::QuestSystem::QuestType;

PrisonQuest* PrisonQuestManager::currentQuest() {
    if (curentQuestIndex < 0 || size_t(curentQuestIndex) >= quests.size()) return nullptr;
    return &quests[size_t(curentQuestIndex)];
}

void PrisonQuestManager::CurrentQuestProgressed(int32_t quantity, QuestType questType) {
    PrisonQuest* q = currentQuest();
    // Reports of another type are dropped without an event.
    if (!q || q->questType != questType) return;
    // Remembered before the event, because a listener may change the index or the list; the quest
    // is then looked up again rather than used through the old pointer.
    const size_t index = size_t(curentQuestIndex);
    onCurrentQuestProgressed.Invoke(q->AddProgress(quantity));
    // The reported quest goes on to the completion test even if a listener
    // moved the chain on meanwhile.
    if (index >= quests.size()) return;
    q = &quests[index];
    if (q->hasCompleted) return;
    if (q->currentQuantity >= q->requiredQuantity) {
        // Set before the events, so a listener reporting more progress cannot complete the quest
        // twice. At 2 of 3, a report of 5 counts to 3 and completes; a further report still raises
        // progress, with 3, but stops at the test above.
        q->hasCompleted = true;
        q->onQuestCompleted.Invoke();
        onCurrentQuestCompleted.Invoke();
    }
}

void PrisonQuestManager::MoveToNextQuest() {
    // Widened to 64 bits so that adding one cannot overflow. On the last quest, or with an empty
    // chain, the index stays as it is.
    if (int64_t(curentQuestIndex) + 1 < int64_t(quests.size()))
        MoveToQuest(curentQuestIndex + 1);
    else
        onQuestsCompleted.Invoke();
}

void PrisonQuestManager::MoveToQuest(int32_t index) {
    // A wired index outside the chain would leave no quest current; keep the
    // current one instead.
    if (index < 0 || size_t(index) >= quests.size()) {
        platform::Log::Warning(
            platform::Log::Format("PrisonQuestManager: there is no quest {0} in a chain of {1}",
                                  index, quests.size()),
            this);
        return;
    }
    curentQuestIndex = index;
    // All first, then the current one: quests sharing an object keep it active.
    for (PrisonQuest& q : quests)
        if (platform::SceneObject* o = q.questGameObj.get()) o->SetActive(false);
    PrisonQuest& current = quests[size_t(index)];
    if (platform::SceneObject* o = current.questGameObj.get()) o->SetActive(true);
    // Raised once index and objects are in place, so listeners asking for currentQuest get the new
    // one. Progress is not reset here.
    current.onQuestStart.Invoke();
    onCurrentQuestStart.Invoke();
}

void PrisonQuestManager::ResetQuestTreeStatus() {
    curentQuestIndex = 0;
    for (PrisonQuest& q : quests) q.ResetQuestProgress();
    // Returning here also avoids the warning MoveToQuest would log for index 0.
    if (quests.empty()) return;  // nothing to start
    MoveToQuest(0);
}

void PrisonQuestManager::OnCreate() {
    ResetQuestTreeStatus();
}

void RegisterPrisonQuestManager(platform::TypeRegistry& registry) {
    platform::RegisterType<PrisonQuestManager>(registry, "PrisonQuestManager")
        .Base<platform::Component>()
        .Field("quests", &PrisonQuestManager::quests)
        .Field("onCurrentQuestStart", &PrisonQuestManager::onCurrentQuestStart)
        .Field("onCurrentQuestProgressed", &PrisonQuestManager::onCurrentQuestProgressed)
        .Field("onCurrentQuestCompleted", &PrisonQuestManager::onCurrentQuestCompleted)
        .Field("onQuestsCompleted", &PrisonQuestManager::onQuestsCompleted)
        .Field("curentQuestIndex", &PrisonQuestManager::curentQuestIndex)
        .Operation("MoveToNextQuest", &PrisonQuestManager::MoveToNextQuest)
        .Operation("MoveToQuest", &PrisonQuestManager::MoveToQuest)
        .Operation("ResetQuestTreeStatus", &PrisonQuestManager::ResetQuestTreeStatus)
        .Done();
}
