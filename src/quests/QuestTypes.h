// QuestTypes: the types of src/quests (components, data assets, records and
// enumerations) and the function that registers them. RegisterQuestTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// QuestTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/quests into `registry`; a second call does nothing.
void RegisterQuestTypes(platform::TypeRegistry& registry);

}  // namespace Game

// One per class file, called by RegisterQuestTypes only.

void RegisterDialogueSpeakerUI(platform::TypeRegistry& registry);
void RegisterDialogueSystem(platform::TypeRegistry& registry);
void RegisterDialogueUI(platform::TypeRegistry& registry);
void RegisterNextLineControl(platform::TypeRegistry& registry);
void RegisterPrisonQuest(platform::TypeRegistry& registry);
void RegisterPrisonQuestManager(platform::TypeRegistry& registry);
void RegisterQuestProgressDisplay(platform::TypeRegistry& registry);
void RegisterQuestProgressor(platform::TypeRegistry& registry);
void RegisterTextTyper(platform::TypeRegistry& registry);

namespace ZAROZURIV::DialogueSystem {
void RegisterDialogue(platform::TypeRegistry& registry);
void RegisterDialogueTreeSO(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::DialogueSystem

namespace ZAROZURIV::QuestSystem {
void RegisterQuest(platform::TypeRegistry& registry);
void RegisterQuestSystem(platform::TypeRegistry& registry);
void RegisterQuestsTreeDataSO(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::QuestSystem
