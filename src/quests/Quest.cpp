/*
 * Keeps a quest's count. Reaching the required quantity does not set hasCompleted here;
 * PrisonQuestManager does that after comparing the two.
 */
#include "quests/Quest.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::QuestSystem {

void Quest::ResetQuestProgress() {
    currentQuantity = 0;
    hasCompleted = false;
}

int32_t Quest::AddProgress(int32_t quantity) {
    // Added in 64 bits so that large reports cannot overflow before the clamp. With 3 of 5
    // counted, a report of 4 sums to 7 and is stored as 5, while -10 sums to -7 and is stored as
    // 0.
    const int64_t sum = int64_t(currentQuantity) + int64_t(quantity);
    // min before max: a negative requiredQuantity still yields 0, never a negative count.
    currentQuantity = int32_t(std::max<int64_t>(0, std::min<int64_t>(sum, requiredQuantity)));
    return currentQuantity;
}

void RegisterQuest(platform::TypeRegistry& registry) {
    platform::RegisterEnum<QuestType>(registry, "ZAROZURIV::QuestSystem::QuestType",
                                      {{"Default", QuestType::Default}});
    platform::RegisterRecord<Quest>(registry, "ZAROZURIV::QuestSystem::Quest")
        .Field("name", &Quest::name)
        .Field("description", &Quest::description)
        .Field("questType", &Quest::questType)
        .Field("requiredQuantity", &Quest::requiredQuantity)
        .Field("currentQuantity", &Quest::currentQuantity)
        .Field("hasCompleted", &Quest::hasCompleted)
        .Done();
}

}  // namespace ZAROZURIV::QuestSystem
