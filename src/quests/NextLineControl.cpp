/*
 * Decides whether a press finishes the typing or asks the dialogue system for the next line.
 */
#include "quests/NextLineControl.h"

#include "platform/core/TypeRegistry.h"

void NextLineControl::Press() {
    bool completed = false;
    // Goes through the whole list without stopping at the first match, so one press completes
    // every typer still running.
    for (const auto& typer : typers)
        if (typer && typer->IsTyping()) {
            typer->Complete();
            completed = true;
        }
    if (!completed && dialogue) dialogue->ShowNextDialogue();
}

void RegisterNextLineControl(platform::TypeRegistry& registry) {
    platform::RegisterType<NextLineControl>(registry, "NextLineControl")
        .Base<platform::Component>()
        .Field("typers", &NextLineControl::typers)
        .Field("dialogue", &NextLineControl::dialogue)
        .Operation("Press", &NextLineControl::Press)
        .Done();
}
