// PrisonQuest: a quest of the scene's quest chain, with the scene object that
// holds its objects (active only while it is current) and its own events.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/scene/SceneObject.h"
#include "quests/Quest.h"

class PrisonQuest : public ZAROZURIV::QuestSystem::Quest {
  public:
    platform::Ref<platform::SceneObject> questGameObj;
    platform::Ref<platform::SceneObject> questTargetLocation;  // where the quest leads
    platform::BindableEvent<> onQuestStart;
    platform::BindableEvent<> onQuestCompleted;
};
