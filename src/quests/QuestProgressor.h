// QuestProgressor: reports progress of its quest type to the scene's quest
// manager; scene bindings call QuestProgressed.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "quests/Quest.h"

class QuestProgressor : public platform::Component {
  public:
    ZAROZURIV::QuestSystem::QuestType questType = ZAROZURIV::QuestSystem::QuestType::Default;

    void QuestProgressed(int32_t quantity);
};
