// DialogueTreeSO: a conversation held in a data asset. It walks its lines one
// by one and reports the line that became current and the end of the
// conversation through callbacks. Its index and completion flag live as long
// as the asset stays loaded.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/core/Callback.h"
#include "quests/Dialogue.h"

namespace ZAROZURIV::DialogueSystem {

class DialogueTreeSO : public platform::DataAsset {
  public:
    std::vector<Dialogue> dialogues;  // at least one
    bool hasCompleted = false;
    int32_t currentDialogueIndex = 0;
    platform::Callback<> onDialoguesCompleted;
    platform::Callback<Dialogue> onCurrentDialogueUpdated;

    // dialogues[currentDialogueIndex]; nullptr while the index is outside the list.
    const Dialogue* currentDialogue() const;

    void MoveToDialogue(int32_t index);
    void ProgressDialogueTree();
    void ResetDialogueTree();

    // On load: a listener attached before is told the current line.
    void OnActivate() override;

  private:
    void RaiseCurrent();
};

}  // namespace ZAROZURIV::DialogueSystem
