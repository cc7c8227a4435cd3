/*
 * Flips a stored flag on click and fades the mark graphic to match, raising the event only through
 * isOn.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Registration.h"

namespace platform::ui {

using detail::Getter;
using detail::Setter;

void RegisterToggle(platform::TypeRegistry& registry) {
    RegisterType<Toggle>(registry, "UI::Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Property("isOn", Getter(&Toggle::isOn))
        .Operation("isOn", Setter<bool>(&Toggle::isOn))
        .Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
        .Done();
}

void Toggle::isOn(bool on) {
    if (on == isOn_) return;
    // State and mark are updated before the event, so a handler that reads isOn sees the new
    // state, and one that sets the same state again stops at the check above.
    isOn_ = on;
    UpdateMark();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateMark();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    isOn(!isOn_);
}

void Toggle::UpdateMark() {
    // Only the mark's alpha is driven, to 1 or 0; a toggle without a mark still works.
    if (Graphic* g = graphic.get()) g->crossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

}  // namespace platform::ui
