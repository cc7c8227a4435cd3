/*
 * Registers the line type and the line record with the type registry under fixed names; both
 * registrations run during static initialization.
 */
#include "quests/Dialogue.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::DialogueSystem {

static const bool registeredType = platform::RegisterEnum<DialogueType>(
    "ZAROZURIV::DialogueSystem::DialogueType", {{"DialogueOnly", DialogueType::DialogueOnly},
                                                {"Speaker1", DialogueType::Speaker1},
                                                {"Speaker2", DialogueType::Speaker2}});

// Each quoted name is separate from the member pointer beside it, so renaming a member in C++
// leaves its registered name unchanged.
static const bool registered =
    platform::RegisterRecord<Dialogue>("ZAROZURIV::DialogueSystem::Dialogue")
        .Field("name", &Dialogue::name)
        .Field("value", &Dialogue::value)
        .Field("dialogueType", &Dialogue::dialogueType)
        .Field("speakerIcon", &Dialogue::speakerIcon)
        .Field("speakerName", &Dialogue::speakerName)
        .Field("listenerIcon", &Dialogue::listenerIcon)
        .Field("listenerName", &Dialogue::listenerName)
        .Done();

}  // namespace ZAROZURIV::DialogueSystem
