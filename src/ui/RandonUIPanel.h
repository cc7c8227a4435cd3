// RandonUIPanel: shows one panel picked at random each time it is activated:
// every entry of RandomUIPanels is hidden, then one, picked uniformly, is
// shown. The same panel may come up twice in a row.
//
// Scene use: on a parent object, with RandomUIPanels listing the panels (for
// example the loading screen's tips); activating the parent picks again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

class RandonUIPanel : public platform::Component {
  public:
    std::vector<platform::Ref<platform::SceneObject>> RandomUIPanels;
    int32_t randomValue = 0;

    void OnActivate() override;
    void SetActiveRandomUIPanel();

  private:
    friend void RegisterRandonUIPanel(platform::TypeRegistry& registry);
};
