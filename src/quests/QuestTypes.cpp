/*
 * Passes one registry through the Register function of each class file in src/quests, behind a
 * guard that lets only the first call through.
 */
#include "quests/QuestTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterQuestTypes(platform::TypeRegistry& registry) {
    // The folder name is the key of the guard, so it has to differ from the key of other folders,
    // as src/scenes does.
    if (!registry.FirstRegistration("src/quests")) return;
    ZAROZURIV::DialogueSystem::RegisterDialogue(registry);
    ::RegisterDialogueSpeakerUI(registry);
    ::RegisterDialogueSystem(registry);
    ZAROZURIV::DialogueSystem::RegisterDialogueTreeSO(registry);
    ::RegisterDialogueUI(registry);
    ::RegisterNextLineControl(registry);
    ::RegisterPrisonQuest(registry);
    ::RegisterPrisonQuestManager(registry);
    ZAROZURIV::QuestSystem::RegisterQuest(registry);
    ::RegisterQuestProgressDisplay(registry);
    ::RegisterQuestProgressor(registry);
    ZAROZURIV::QuestSystem::RegisterQuestSystem(registry);
    ZAROZURIV::QuestSystem::RegisterQuestsTreeDataSO(registry);
    ::RegisterTextTyper(registry);
}

}  // namespace Game
