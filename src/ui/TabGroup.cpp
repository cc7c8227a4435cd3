/*
 * Turns button clicks into tab switches. OnCreate adds a handler to each tab's button and notes
 * the button in hookedButtons_, the list OnDestroy walks to take the handlers off again. Both
 * Select overloads switch every entry off before switching the chosen one on.
 */
#include "ui/TabGroup.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace Game {

void RegisterTabGroup(platform::TypeRegistry& registry) {
    platform::RegisterType<TabGroup>(registry, "Game::TabGroup")
        .Base<ZAROZURIV::UI::BrixUIElement>()
        .Field("tabs", &TabGroup::tabs)
        .Operation("Select", static_cast<void (TabGroup::*)(int32_t)>(&TabGroup::Select))
        .Done();
}

void TabGroup::OnCreate() {
    const platform::Ref<TabGroup> self(this);
    for (const TabElment& element : tabs) {
        Tab* tab = element.tab.get();
        auto* button = tab ? tab->GetComponent<platform::ui::Button>() : nullptr;
        // An entry without a tab, or a tab without a Button, gets no handler but can still be
        // selected by index.
        if (!button) continue;
        // The button may outlive the group: the handler checks it is still there.
        button->onClick.AddListener(this, [self, element] {
            if (TabGroup* group = self.get()) group->Select(element);
        });
        hookedButtons_.emplace_back(button);
    }
    Select(0);
}

void TabGroup::OnDestroy() {
    for (auto& b : hookedButtons_)
        if (b) b->onClick.RemoveListener(this);
    hookedButtons_.clear();
}

void TabGroup::Select(int32_t index) {
    if (tabs.empty()) return;
    // With three tabs, 7 becomes 2 and -1 becomes 0. The empty check has to come first, because
    // clamp needs an upper bound that is not below 0.
    index = std::clamp(index, 0, int32_t(tabs.size()) - 1);
    currentSelectedTab = index;
    DeSelectAll();
    tabs[size_t(index)].Select();
}

// The entry is taken by value, so it stays valid even if hiding a panel edits the list.
void TabGroup::Select(TabElment tabElement) {
    DeSelectAll();
    tabElement.Select();
}

void TabGroup::DeSelectAll() const {
    // A copy: hiding a panel may run code that edits the list.
    const std::vector<TabElment> all = tabs;
    for (const TabElment& element : all) element.DeSelect();
}

}  // namespace Game
