// QuestsTreeDataSO: a quest tree held in a data asset. It counts progress on
// its current quest and reports through callbacks; moving on to another quest
// is up to the code that owns it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/core/Callback.h"
#include "quests/Quest.h"

namespace ZAROZURIV::QuestSystem {

class QuestsTreeDataSO : public platform::DataAsset {
  public:
    std::vector<Quest> quests;
    int32_t curentQuestIndex = 0;
    platform::Callback<> onCurrentQuestCompleted;
    platform::Callback<int32_t> onCurrentQuestProgressed;

    // quests[curentQuestIndex]; nullptr while the index is outside the list.
    Quest* currentQuest();
    const Quest* currentQuest() const;

    void QuestProgressed(int32_t quantity);
    void ResetQuestTreeStatus();
};

}  // namespace ZAROZURIV::QuestSystem
