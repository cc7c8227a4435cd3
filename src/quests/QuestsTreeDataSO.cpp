#include "quests/QuestsTreeDataSO.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::QuestSystem {

Quest* QuestsTreeDataSO::currentQuest() {
    if (curentQuestIndex < 0 || size_t(curentQuestIndex) >= quests.size()) return nullptr;
    return &quests[size_t(curentQuestIndex)];
}

const Quest* QuestsTreeDataSO::currentQuest() const {
    return const_cast<QuestsTreeDataSO*>(this)->currentQuest();
}

void QuestsTreeDataSO::QuestProgressed(int32_t quantity) {
    // An authored index outside the list has no quest to count on.
    Quest* q = currentQuest();
    if (!q) return;
    const size_t index = size_t(curentQuestIndex);
    const int32_t now = q->AddProgress(quantity);
    onCurrentQuestProgressed.Raise(now);
    // The same quest goes on to the completion test, even if a listener moved
    // the index; only a listener that shrank the list ends it here.
    if (index >= quests.size()) return;
    q = &quests[index];
    if (q->hasCompleted) return;
    if (q->currentQuantity >= q->requiredQuantity) {
        q->hasCompleted = true;
        onCurrentQuestCompleted.Raise();
    }
}

void QuestsTreeDataSO::ResetQuestTreeStatus() {
    curentQuestIndex = 0;
    for (Quest& q : quests) q.ResetQuestProgress();
}

void RegisterQuestsTreeDataSO(platform::TypeRegistry& registry) {
    platform::RegisterType<QuestsTreeDataSO>(registry, "ZAROZURIV::QuestSystem::QuestsTreeDataSO")
        .Base<platform::DataAsset>()
        .Field("quests", &QuestsTreeDataSO::quests)
        .Field("curentQuestIndex", &QuestsTreeDataSO::curentQuestIndex)
        .Operation("QuestProgressed", &QuestsTreeDataSO::QuestProgressed)
        .Operation("ResetQuestTreeStatus", &QuestsTreeDataSO::ResetQuestTreeStatus)
        .Done();
}

}  // namespace ZAROZURIV::QuestSystem
