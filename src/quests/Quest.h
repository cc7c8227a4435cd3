// Quest: one goal of a quest tree, counted up to a required quantity by
// progress reports of its own QuestType.
#pragma once

#include <cstdint>
#include <string>

namespace ZAROZURIV::QuestSystem {

enum class QuestType : int32_t {
    Default = 0,
};

class Quest {
  public:
    std::string name;
    std::string description;
    QuestType questType = QuestType::Default;
    int32_t requiredQuantity = 0;
    int32_t currentQuantity = 0;  // kept within 0 and requiredQuantity
    bool hasCompleted = false;

    void ResetQuestProgress();

    // Adds a report to the count, clamped to 0 ... requiredQuantity (also for
    // reports that would overflow an int). Returns the new quantity.
    int32_t AddProgress(int32_t quantity);
};

}  // namespace ZAROZURIV::QuestSystem
