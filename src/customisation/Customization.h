// Customization: the customisation screen. On activation it builds one
// button per item of the two collections (colours and tack models) from the
// button templates into the two containers, marks the chosen item of each
// kind, and on a click on an unlocked item stores the choice and dresses
// every horse in the scene (HorseTack) at once.
#pragma once

#include <cstdint>
#include <vector>

#include "customisation/CustomizationItemUI.h"
#include "customisation/UnlockableItems.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace Game {

class Customization : public platform::Component {
  public:
    platform::Ref<CustomizationItemUI> stuntCarColorItemUITemplate;
    platform::Ref<MaterialsCollection> colors;
    platform::Ref<platform::ui::RectTransform> colorsContent;
    platform::Ref<CustomizationItemUI> stuntCarWheelItemUITemplate;
    platform::Ref<ObjectCollection> wheels;
    platform::Ref<platform::ui::RectTransform> wheelsContent;

    // Builds the buttons (once; again when the collections changed size) and marks the choices.
    void LoadData();
    // Stores an unlocked item as the choice and dresses the horses; anything else is ignored.
    void SetColorIndex(int32_t index);
    void SetWheelIndex(int32_t index);
    void Choose(CustomizationItemType kind, int32_t index);

    const std::vector<platform::Ref<CustomizationItemUI>>& colorButtons() const {
        return colorButtons_;
    }
    const std::vector<platform::Ref<CustomizationItemUI>>& wheelButtons() const {
        return wheelButtons_;
    }

    void OnActivate() override { LoadData(); }

  private:
    void MarkChoices();

    std::vector<platform::Ref<CustomizationItemUI>> colorButtons_;
    std::vector<platform::Ref<CustomizationItemUI>> wheelButtons_;
};

}  // namespace Game
