/*
 * Turns the click callback of the pointer handler interface into bindable events, one without
 * arguments and one with a position.
 */
#include "platform/ui/PointerClickEvents.h"

#include "platform/core/TypeRegistry.h"

namespace platform::ui {

void RegisterPointerClickEvents(platform::TypeRegistry& registry) {
    RegisterType<PointerClickEvents>(registry, "UI::PointerClickEvents")
        .Base<Component>()
        .Field("onClick", &PointerClickEvents::onClick)
        .Done();
    RegisterType<PointerClickPosition>(registry, "UI::PointerClickPosition")
        .Base<Component>()
        .Field("onClick", &PointerClickPosition::onClick)
        .Done();
}

void PointerClickEvents::OnPointerClick(PointerEventData&) {
    onClick.Invoke();
}

// The position is passed on as the event data holds it; nothing is computed or checked here.
void PointerClickPosition::OnPointerClick(PointerEventData& e) {
    onClick.Invoke(e.worldPosition);
}

}  // namespace platform::ui
