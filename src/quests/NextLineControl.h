// NextLineControl: the dialogue's next-line button. A press while a line is
// still being typed shows that whole line at once; only a press on a line
// already in full moves the conversation on, so no line is skipped before
// it can be read.
//
// Scene use: the next-line button calls Press; `typers` are the text typers
// of the dialogue panels, `dialogue` the scene's DialogueSystem.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "quests/DialogueSystem.h"
#include "quests/TextTyper.h"

class NextLineControl : public platform::Component {
  public:
    std::vector<platform::Ref<TextTyper>> typers;
    platform::Ref<DialogueSystem> dialogue;

    void Press();

  private:
    friend void RegisterNextLineControl(platform::TypeRegistry& registry);
};
