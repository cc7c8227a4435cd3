// Tab: the button face of one tab. Select shows the `selected` sprite on the
// image of its scene object, DeSelect the `normal` one.
//
// Scene use: on each tab button, next to its UI::Button and UI::Image, with
// the two sprites; a TabGroup lists it in a TabElment with its panel.
#pragma once

#include "foundation/BrixUIElement.h"
#include "platform/ui/Graphic.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

class Tab : public ZAROZURIV::UI::BrixUIElement {
  public:
    platform::ui::Sprite normal;
    platform::ui::Sprite selected;

    void Select();
    void DeSelect();

  private:
    friend void RegisterTab(platform::TypeRegistry& registry);
};

}  // namespace Game
