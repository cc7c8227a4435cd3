// DialogueUI: shows a line in the panel its type names (narration, first or
// second speaker) and hides the other panels. Wired to the dialogue system's
// onCurrentDialogueUpdated.
#pragma once

#include "platform/scene/Component.h"
#include "quests/Dialogue.h"
#include "quests/DialogueSpeakerUI.h"

class DialogueUI : public platform::Component {
  public:
    platform::Ref<DialogueSpeakerUI> speaker2;
    platform::Ref<DialogueSpeakerUI> speaker1;
    platform::Ref<DialogueSpeakerUI> dialogueOnly;

    void UpdateUI(ZAROZURIV::DialogueSystem::Dialogue dialogue);
};
