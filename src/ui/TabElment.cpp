/*
 * Switches a tab's look and its panel's visibility together.
 */
#include "ui/TabElment.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

namespace {
const bool kRegistered = platform::RegisterRecord<TabElment>("Game::TabElment")
                             .Field("tab", &TabElment::tab)
                             .Field("panel", &TabElment::panel)
                             .Done();
}  // namespace

void TabElment::Select() const {
    // The two references are tested separately, so an entry with only a tab or only a panel still
    // works.
    if (tab) tab->Select();
    if (panel) panel->SetActive(true);
}

void TabElment::DeSelect() const {
    if (tab) tab->DeSelect();
    if (panel) panel->SetActive(false);
}

}  // namespace Game
