// QuestProgressDisplay: shows a quest's progress as "current / required".
// ShowCurrentQuestProgress feeds it the scene quest chain's current quest, so
// a scene can wire it to the chain's start and progress events.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "quests/Quest.h"

class QuestProgressDisplay : public platform::Component {
  public:
    platform::Ref<platform::ui::Text> progressText;

    void HandleQuestProressed(ZAROZURIV::QuestSystem::Quest quest);
    // The current quest of the active quest manager; nothing when there is none.
    void ShowCurrentQuestProgress();
};
