/*
 * Passes one line of dialogue to a panel's widgets, skipping those that are not set. Name and
 * portrait change at once, while the text goes to the typer, which NextLineControl can ask to
 * complete early.
 */
#include "quests/DialogueSpeakerUI.h"

#include "platform/core/TypeRegistry.h"

void DialogueSpeakerUI::UpdateUI(std::string speakerName, platform::ui::Sprite speakerIcon,
                                 std::string line) {
    if (platform::ui::Text* label = nameText.get()) label->text(std::move(speakerName));
    if (platform::ui::Image* image = icon.get()) image->sprite(speakerIcon);
    if (TextTyper* typer = dialogueText.get()) typer->Play(std::move(line));
}

void RegisterDialogueSpeakerUI(platform::TypeRegistry& registry) {
    platform::RegisterType<DialogueSpeakerUI>(registry, "DialogueSpeakerUI")
        .Base<platform::Component>()
        .Field("nameText", &DialogueSpeakerUI::nameText)
        .Field("icon", &DialogueSpeakerUI::icon)
        .Field("dialogueText", &DialogueSpeakerUI::dialogueText)
        .Done();
}
