/*
 * Each call looks up the Image beside the tab afresh and sets its sprite, so no pointer is kept
 * between calls and an object without an Image is left as it is.
 */
#include "ui/Tab.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace Game {

void RegisterTab(platform::TypeRegistry& registry) {
    platform::RegisterType<Tab>(registry, "Game::Tab")
        .Base<ZAROZURIV::UI::BrixUIElement>()
        .Field("normal", &Tab::normal)
        .Field("selected", &Tab::selected)
        .Operation("Select", &Tab::Select)
        .Operation("DeSelect", &Tab::DeSelect)
        .Done();
}

void Tab::Select() {
    if (auto* image = GetComponent<platform::ui::Image>()) image->sprite(selected);
}

void Tab::DeSelect() {
    if (auto* image = GetComponent<platform::ui::Image>()) image->sprite(normal);
}

}  // namespace Game
