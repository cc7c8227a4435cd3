/*
 * Fills a type registry with the UI types by calling one register function per class file, behind
 * a guard that lets only the first call through.
 */
#include "platform/ui/UITypes.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterUITypes(platform::TypeRegistry& registry) {
    // The folder path is the guard's key, so it must differ from the key of every other module
    // that registers types; with a shared key the later module would skip its own.
    if (!registry.FirstRegistration("src/platform/ui")) return;
    platform::ui::RegisterButton(registry);
    platform::ui::RegisterButtonSound(registry);
    platform::ui::RegisterCanvas(registry);
    platform::ui::RegisterCanvasGroup(registry);
    platform::ui::RegisterGraphic(registry);
    platform::ui::RegisterImage(registry);
    platform::ui::RegisterLayoutGroup(registry);
    platform::ui::RegisterPhysicsRaycaster(registry);
    platform::ui::RegisterPointerClickEvents(registry);
    platform::ui::RegisterRectTransform(registry);
    platform::ui::RegisterScrollRect(registry);
    platform::ui::RegisterScrollbar(registry);
    platform::ui::RegisterSelectable(registry);
    platform::ui::RegisterSlider(registry);
    platform::ui::RegisterText(registry);
    platform::ui::RegisterToggle(registry);
}

}  // namespace platform
