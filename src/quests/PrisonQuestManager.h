// PrisonQuestManager: the scene's quest chain. It makes one quest current at a
// time (activating that quest's objects), counts the progress reported for it
// and raises events when a quest starts, progresses and completes, and when the
// chain is asked to move on from its last quest. It never moves on by itself:
// the scene wires MoveToNextQuest to whatever should follow a completion.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"
#include "quests/PrisonQuest.h"

class PrisonQuestManager : public platform::Component {
  public:
    std::vector<PrisonQuest> quests;
    platform::BindableEvent<> onCurrentQuestStart;
    platform::BindableEvent<int32_t> onCurrentQuestProgressed;
    platform::BindableEvent<> onCurrentQuestCompleted;
    platform::BindableEvent<> onQuestsCompleted;
    int32_t curentQuestIndex = 0;

    // quests[curentQuestIndex]; nullptr while the chain is empty.
    PrisonQuest* currentQuest();

    void CurrentQuestProgressed(int32_t quantity, ZAROZURIV::QuestSystem::QuestType questType);
    void MoveToNextQuest();
    void MoveToQuest(int32_t index);
    void ResetQuestTreeStatus();

    // The chain starts over whenever the manager is created, so the first
    // quest's start events run before any component of the scene has started.
    void OnCreate() override;
};
