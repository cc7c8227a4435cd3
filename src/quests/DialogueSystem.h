// DialogueSystem: connects the scene to its dialogue tree. Every activation
// starts the conversation over at the first line; the tree's callbacks become
// bindable events that the scene wires (the line to DialogueUI.UpdateUI, the
// end of the conversation to whatever follows it). The player's next-line
// control calls ShowNextDialogue.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"
#include "quests/Dialogue.h"
#include "quests/DialogueTreeSO.h"

class DialogueSystem : public platform::Component {
  public:
    platform::Ref<ZAROZURIV::DialogueSystem::DialogueTreeSO> dialogueTree;
    ZAROZURIV::DialogueSystem::DialogueEvent onCurrentDialogueUpdated;
    platform::BindableEvent<> onDialoguesCompleted;

    void ShowNextDialogue();

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    void HandleDialoguesCompleted();
    void HandleCurrentDialogueUpdated(ZAROZURIV::DialogueSystem::Dialogue dialogue);

    // The tree the handlers are attached to, so they come off the same one.
    platform::Ref<ZAROZURIV::DialogueSystem::DialogueTreeSO> attachedTree_;
};
