/*
 * Clicks and code both go through Press, the one place that checks interactability before onClick
 * is raised.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace platform::ui {

void RegisterButton(platform::TypeRegistry& registry) {
    RegisterType<Button>(registry, "UI::Button")
        .Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Operation("Press", &Button::Press)
        .Done();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

std::vector<Button*> Button::FindAllLoaded() {
    Engine* e = Engine::Current();
    // Without a current engine the list is empty; true takes in inactive buttons as well.
    return e ? e->FindAll<Button>(true) : std::vector<Button*>{};
}

}  // namespace platform::ui
