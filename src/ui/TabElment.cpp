/*
 * Passes a selection on to the tab first and the panel second; each reference is tested on its
 * own, so an entry with only one of them still works.
 */
#include "ui/TabElment.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

void RegisterTabElment(platform::TypeRegistry& registry) {
    platform::RegisterRecord<TabElment>(registry, "Game::TabElment")
        .Field("tab", &TabElment::tab)
        .Field("panel", &TabElment::panel)
        .Done();
}

void TabElment::Select() const {
    if (tab) tab->Select();
    if (panel) panel->SetActive(true);
}

void TabElment::DeSelect() const {
    if (tab) tab->DeSelect();
    if (panel) panel->SetActive(false);
}

}  // namespace Game
