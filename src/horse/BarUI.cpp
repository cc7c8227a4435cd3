/*
 * Passes a fill amount on to the bar's image without clamping it here, and switches the bar's
 * visible part on or off.
 */
#include "horse/BarUI.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace ZAROZURIV::UI {

void BarUI::UpdateBarFill(float fillAmount) {
    // Listeners run before the image changes, so one that reads the image's fill amount still sees
    // the old value.
    onValueChanged.Invoke();
    if (auto* fill = barFill.get()) fill->fillAmount(fillAmount);
}

void BarUI::ShowBar(bool active) {
    if (platform::SceneObject* o = sceneObject())
        if (platform::SceneObject* first = o->child(0)) first->SetActive(active);
}

void RegisterBarUI(platform::TypeRegistry& registry) {
    platform::RegisterType<BarUI>(registry, "ZAROZURIV::UI::BarUI")
        .Base<BrixUIElement>()
        .Field("barFill", &BarUI::barFill)
        .Field("onValueChanged", &BarUI::onValueChanged)
        .Operation("UpdateBarFill", &BarUI::UpdateBarFill)
        .Operation("ShowBar", &BarUI::ShowBar)
        .Done();
}

}  // namespace ZAROZURIV::UI
