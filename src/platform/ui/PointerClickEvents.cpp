/*
 * Registers both click components and turns the pointer click each one receives into an Invoke of
 * its onClick event, the second passing on the world point carried in the event data.
 */
#include "platform/ui/PointerClickEvents.h"

#include "platform/core/TypeRegistry.h"

namespace platform::ui {

const bool PointerClickEvents::registered_ =
    RegisterType<PointerClickEvents>("UI::PointerClickEvents")
        .Base<Component>()
        .Field("onClick", &PointerClickEvents::onClick)
        .Done();

const bool PointerClickPosition::registered_ =
    RegisterType<PointerClickPosition>("UI::PointerClickPosition")
        .Base<Component>()
        .Field("onClick", &PointerClickPosition::onClick)
        .Done();

void PointerClickEvents::OnPointerClick(PointerEventData&) {
    onClick.Invoke();
}

void PointerClickPosition::OnPointerClick(PointerEventData& e) {
    onClick.Invoke(e.worldPosition);
}

}  // namespace platform::ui
