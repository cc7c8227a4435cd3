// TabGroup: shows one panel at a time. On creation it hooks every tab's
// button to select that tab and selects the first one; Select(int) picks a
// tab by index (clamped to the list). Each selection hides every panel, then
// shows the chosen one.
//
// Scene use: on the object holding the tab bar, with `tabs` listing each
// tab (an object with UI::Button, UI::Image and Tab) and the panel it shows.
// The shop's categories are a TabGroup whose tabs are the category buttons
// and whose panels are the category pages; a "next" button may call
// Select with an index.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BrixUIElement.h"
#include "platform/ui/Button.h"
#include "ui/TabElment.h"

namespace Game {

class TabGroup : public ZAROZURIV::UI::BrixUIElement {
  public:
    std::vector<TabElment> tabs;

    // Hooks the tab buttons and selects tab 0; the rectangle is not looked up.
    void OnCreate() override;
    void OnDestroy() override;

    void Select(int32_t index);
    void Select(TabElment tabElement);

  protected:
    int32_t currentSelectedTab = 0;

  private:
    void DeSelectAll() const;

    std::vector<platform::Ref<platform::ui::Button>> hookedButtons_;
    friend void RegisterTabGroup(platform::TypeRegistry& registry);
};

}  // namespace Game
