// Dialogue: one line of a dialogue tree, the DialogueType that picks the panel
// showing it, and DialogueEvent, the bindable event that passes a line.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/BindableEvent.h"
#include "platform/ui/Graphic.h"

namespace ZAROZURIV::DialogueSystem {

enum class DialogueType : int32_t {
    DialogueOnly = 0,  // narration, no speaker
    Speaker1 = 1,
    Speaker2 = 2,
};

struct Dialogue {
    std::string name;   // an authoring label
    std::string value;  // the line's text
    DialogueType dialogueType = DialogueType::DialogueOnly;
    platform::ui::Sprite speakerIcon;
    std::string speakerName;
    platform::ui::Sprite listenerIcon;
    std::string listenerName;
};

using DialogueEvent = platform::BindableEvent<Dialogue>;

}  // namespace ZAROZURIV::DialogueSystem
