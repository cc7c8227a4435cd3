// QuestSystem: holds the quest tree of a scene; it has no behaviour of its own.
#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "quests/QuestsTreeDataSO.h"

namespace ZAROZURIV::QuestSystem {

class QuestSystem : public platform::Component {
  public:
    platform::Ref<QuestsTreeDataSO> quests;
};

}  // namespace ZAROZURIV::QuestSystem
