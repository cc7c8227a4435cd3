/*
 * Describes the dialogue line and its type to the type registry by name, so that both can be
 * handled as data.
 */
#include "quests/Dialogue.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::DialogueSystem {

void RegisterDialogue(platform::TypeRegistry& registry) {
    // A new DialogueType needs an entry here and also a case in DialogueUI::UpdateUI, which
    // ignores types it does not know.
    platform::RegisterEnum<DialogueType>(registry, "ZAROZURIV::DialogueSystem::DialogueType",
                                         {{"DialogueOnly", DialogueType::DialogueOnly},
                                          {"Speaker1", DialogueType::Speaker1},
                                          {"Speaker2", DialogueType::Speaker2}});
    platform::RegisterRecord<Dialogue>(registry, "ZAROZURIV::DialogueSystem::Dialogue")
        .Field("name", &Dialogue::name)
        .Field("value", &Dialogue::value)
        .Field("dialogueType", &Dialogue::dialogueType)
        .Field("speakerIcon", &Dialogue::speakerIcon)
        .Field("speakerName", &Dialogue::speakerName)
        .Field("listenerIcon", &Dialogue::listenerIcon)
        .Field("listenerName", &Dialogue::listenerName)
        .Done();
}

}  // namespace ZAROZURIV::DialogueSystem
