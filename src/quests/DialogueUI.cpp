/*
 * Routes a line to one of three panels by its type. UpdateUI hides the other two, activates the
 * chosen one and then hands it the speaker and text. Panels that are not set are skipped.
 */
#include "quests/DialogueUI.h"

#include "platform/core/TypeRegistry.h"

using ZAROZURIV::DialogueSystem::Dialogue;
using ZAROZURIV::DialogueSystem::DialogueType;

namespace {

void SetPanelActive(const platform::Ref<DialogueSpeakerUI>& panel, bool active) {
    if (DialogueSpeakerUI* p = panel.get()) p->object().SetActive(active);
}

}  // namespace

void DialogueUI::UpdateUI(Dialogue dialogue) {
    // Points at the chosen member rather than copying the reference; each case that reaches the
    // code below the switch has set it.
    const platform::Ref<DialogueSpeakerUI>* shown = nullptr;
    switch (dialogue.dialogueType) {
        case DialogueType::DialogueOnly:
            SetPanelActive(speaker2, false);
            SetPanelActive(speaker1, false);
            shown = &dialogueOnly;
            break;
        case DialogueType::Speaker1:
            SetPanelActive(dialogueOnly, false);
            SetPanelActive(speaker2, false);
            shown = &speaker1;
            break;
        case DialogueType::Speaker2:
            SetPanelActive(dialogueOnly, false);
            SetPanelActive(speaker1, false);
            shown = &speaker2;
            break;
        default:
            // Leaves before any panel is touched, so the previous line stays on screen.
            return;  // a type without a panel
    }
    // Activated before UpdateUI, so the panel is already switched on when its typer starts.
    SetPanelActive(*shown, true);
    if (DialogueSpeakerUI* panel = shown->get())
        panel->UpdateUI(dialogue.speakerName, dialogue.speakerIcon, dialogue.value);
}

void RegisterDialogueUI(platform::TypeRegistry& registry) {
    platform::RegisterType<DialogueUI>(registry, "DialogueUI")
        .Base<platform::Component>()
        .Field("speaker2", &DialogueUI::speaker2)
        .Field("speaker1", &DialogueUI::speaker1)
        .Field("dialogueOnly", &DialogueUI::dialogueOnly)
        .Operation("UpdateUI", &DialogueUI::UpdateUI)
        .Done();
}
