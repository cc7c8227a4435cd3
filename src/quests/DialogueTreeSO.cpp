#include "quests/DialogueTreeSO.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::DialogueSystem {

const Dialogue* DialogueTreeSO::currentDialogue() const {
    if (currentDialogueIndex < 0 || size_t(currentDialogueIndex) >= dialogues.size())
        return nullptr;
    return &dialogues[size_t(currentDialogueIndex)];
}

void DialogueTreeSO::RaiseCurrent() {
    // An empty tree has no line to show.
    if (const Dialogue* line = currentDialogue()) onCurrentDialogueUpdated.Raise(*line);
}

void DialogueTreeSO::MoveToDialogue(int32_t index) {
    const int32_t last = std::max<int32_t>(0, int32_t(dialogues.size()) - 1);
    currentDialogueIndex = std::clamp(index, 0, last);
    RaiseCurrent();
}

void DialogueTreeSO::ProgressDialogueTree() {
    if (int64_t(currentDialogueIndex) >= int64_t(dialogues.size()) - 1) {
        // Moving on from the last line: the index stays, and every further call completes again.
        hasCompleted = true;
        onDialoguesCompleted.Raise();
        return;
    }
    // An authored index below zero moves on to the first line.
    currentDialogueIndex = std::max(0, currentDialogueIndex + 1);
    RaiseCurrent();
}

void DialogueTreeSO::ResetDialogueTree() {
    currentDialogueIndex = 0;
    hasCompleted = false;
}

void DialogueTreeSO::OnActivate() {
    RaiseCurrent();
}

void RegisterDialogueTreeSO(platform::TypeRegistry& registry) {
    platform::RegisterType<DialogueTreeSO>(registry, "ZAROZURIV::DialogueSystem::DialogueTreeSO")
        .Base<platform::DataAsset>()
        .Field("dialogues", &DialogueTreeSO::dialogues)
        .Field("hasCompleted", &DialogueTreeSO::hasCompleted)
        .Field("currentDialogueIndex", &DialogueTreeSO::currentDialogueIndex)
        .Operation("MoveToDialogue", &DialogueTreeSO::MoveToDialogue)
        .Operation("ProgressDialogueTree", &DialogueTreeSO::ProgressDialogueTree)
        .Operation("ResetDialogueTree", &DialogueTreeSO::ResetDialogueTree)
        .Done();
}

}  // namespace ZAROZURIV::DialogueSystem
