/*
 * Relays a dialogue tree's callbacks to events the scene can wire. Activation attaches the
 * handlers and restarts the tree; ShowNextDialogue then advances it, and the tree answers through
 * the same handlers with either a new line or the end. Deactivation detaches them.
 */
#include "quests/DialogueSystem.h"

#include "platform/core/TypeRegistry.h"

using ZAROZURIV::DialogueSystem::Dialogue;
using ZAROZURIV::DialogueSystem::DialogueTreeSO;

void DialogueSystem::ShowNextDialogue() {
    if (DialogueTreeSO* tree = dialogueTree.get()) tree->ProgressDialogueTree();
}

void DialogueSystem::OnActivate() {
    DialogueTreeSO* tree = dialogueTree.get();
    if (!tree) return;
    attachedTree_ = tree;
    // Both handlers go on before MoveToDialogue, which raises the first line during the call;
    // attached afterwards, they would miss it.
    tree->onDialoguesCompleted.Attach(this, &DialogueSystem::HandleDialoguesCompleted);
    tree->onCurrentDialogueUpdated.Attach(this, &DialogueSystem::HandleCurrentDialogueUpdated);
    // Shows the first line at once; a finished conversation keeps its hasCompleted.
    tree->MoveToDialogue(0);
}

void DialogueSystem::OnDeactivate() {
    DialogueTreeSO* tree = attachedTree_.get();
    // Cleared before the early return, so a second deactivation, or one after an activation
    // without a tree, does nothing.
    attachedTree_.reset();
    if (!tree) return;
    tree->onCurrentDialogueUpdated.Detach(this, &DialogueSystem::HandleCurrentDialogueUpdated);
    tree->onDialoguesCompleted.Detach(this, &DialogueSystem::HandleDialoguesCompleted);
}

void DialogueSystem::HandleDialoguesCompleted() {
    onDialoguesCompleted.Invoke();
}

void DialogueSystem::HandleCurrentDialogueUpdated(Dialogue dialogue) {
    onCurrentDialogueUpdated.Invoke(dialogue);
}

void RegisterDialogueSystem(platform::TypeRegistry& registry) {
    platform::RegisterType<DialogueSystem>(registry, "DialogueSystem")
        .Base<platform::Component>()
        .Field("dialogueTree", &DialogueSystem::dialogueTree)
        .Field("onCurrentDialogueUpdated", &DialogueSystem::onCurrentDialogueUpdated)
        .Field("onDialoguesCompleted", &DialogueSystem::onDialoguesCompleted)
        .Operation("ShowNextDialogue", &DialogueSystem::ShowNextDialogue)
        .Done();
}
