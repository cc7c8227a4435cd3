/*
 * Types targetText into a label through a routine that appends one character, waits, and looks
 * again. Play stores the text, empties the label and starts the routine, while Complete and
 * OnDeactivate stop it. The flag typing_ follows the routine, and comparing the label with
 * targetText tells whether the text is fully shown.
 */
#include "quests/TextTyper.h"

#include "platform/core/TypeRegistry.h"

void TextTyper::Play(std::string value) {
    targetText = std::move(value);
    if (platform::ui::Text* label = text.get()) {
        label->text("");
        // The label then grows into its own buffer, letter by letter.
        label->ReserveText(targetText.size());
    }
    // A routine left from an earlier Play would append to the same label as the new one.
    if (typingRoutine) StopRoutine(typingRoutine);
    typing_ = true;
    typingRoutine = StartRoutine(Type());
}

bool TextTyper::IsTyping() const {
    // The comparison turns this false as soon as the last character shows, while typing_ stays set
    // until the routine wakes once more after its delay. An empty text counts as finished at once.
    const platform::ui::Text* label = text.get();
    return typing_ && label && label->text() != targetText;
}

void TextTyper::Complete() {
    StopRoutine(typingRoutine);
    typing_ = false;
    if (platform::ui::Text* label = text.get(); label && label->text() != targetText)
        label->text(targetText);
}

void TextTyper::OnDeactivate() {
    StopRoutine(typingRoutine);
    typing_ = false;
}

// The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. The
// caller must keep at below s.size(), as Type does by testing index first.
size_t TextTyper::CharacterLength(std::string_view s, size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    size_t n = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 1;
    // A sequence cut off by the end of the text counts as one byte, which keeps the loop below
    // inside the string.
    if (at + n > s.size()) return 1;
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
    return n;
}

platform::Routine TextTyper::Type() {
    co_await platform::EndOfFrame{};
    size_t index = 0;
    while (true) {
        // Fetched again after each wait, because the label may have gone in the meantime.
        platform::ui::Text* label = text.get();
        // Someone else writing the label would keep it from ever matching;
        // the end of the text ends the typing too.
        if (!label || label->text() == targetText || index >= targetText.size()) {
            typing_ = false;
            co_return;
        }
        const size_t n = CharacterLength(targetText, index);
        label->AppendText(std::string_view(targetText).substr(index, n));
        index += n;
        co_await platform::WaitRealSeconds{delay};
    }
}

void RegisterTextTyper(platform::TypeRegistry& registry) {
    platform::RegisterType<TextTyper>(registry, "TextTyper")
        .Base<platform::Component>()
        .Field("text", &TextTyper::text)
        .Field("delay", &TextTyper::delay)
        .Field("targetText", &TextTyper::targetText)
        .Operation("Play", &TextTyper::Play)
        .Operation("Complete", &TextTyper::Complete)
        .Done();
}
