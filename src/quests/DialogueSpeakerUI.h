// DialogueSpeakerUI: one dialogue panel: the speaker's name and portrait (each
// optional) and the typer of the line.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/TextTyper.h"

class DialogueSpeakerUI : public platform::Component {
  public:
    platform::Ref<platform::ui::Text> nameText;
    platform::Ref<platform::ui::Image> icon;
    platform::Ref<TextTyper> dialogueText;

    void UpdateUI(std::string speakerName, platform::ui::Sprite speakerIcon,
                  std::string dialogueText);
};
