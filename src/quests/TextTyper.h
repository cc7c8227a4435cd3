// TextTyper: types a text into a label one character (one UTF-8 code point) at
// a time. The first character appears at the end of the frame in which Play
// was called, each further one `delay` real seconds after the one before, so
// typing goes on while the game is paused. Play again starts over.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

class TextTyper : public platform::Component {
  public:
    platform::Ref<platform::ui::Text> text;
    float delay = 0;  // real seconds between two characters
    std::string targetText;
    platform::RoutineHandle typingRoutine;

    void Play(std::string value);
    // The text is still being typed.
    bool IsTyping() const;
    // Shows the whole text at once and ends the typing.
    void Complete();

    // Typing stops with the object; the label keeps what was typed so far.
    void OnDeactivate() override;

    // Bytes of the character that starts at `at`: a whole code point, or a
    // single byte where the text is not valid UTF-8.
    static size_t CharacterLength(std::string_view s, size_t at);

  private:
    platform::Routine Type();

    bool typing_ = false;
};
