// Customization: the customisation screen. On activation it builds one
// button per item of the two collections (colours and tack models) from the
// button templates into the two containers, marks the chosen item of each
// kind, and on a click on an unlocked item stores the choice and dresses
// every horse in the scene (HorseTack) at once. A locked item is bought with
// `unlockGems` gems (its lock is a button showing the price): stored as
// unlocked at once and worn; short of gems, nothing is paid and
// `onNotEnoughGems` is raised for the scene to say so.
#pragma once

#include <cstdint>
#include <vector>

#include "customisation/CustomizationItemUI.h"
#include "customisation/UnlockableItems.h"
#include "platform/core/BindableEvent.h"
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
    int32_t unlockGems = 3;
    platform::BindableEvent<> onNotEnoughGems;

    // Builds the buttons (once; again when the collections changed size) and marks the choices.
    void LoadData();
    // Stores an unlocked item as the choice and dresses the horses; anything else is ignored.
    void SetColorIndex(int32_t index);
    void SetWheelIndex(int32_t index);
    void Choose(CustomizationItemType kind, int32_t index);
    // Buys a locked item and wears it; an unlocked or unknown one is ignored.
    void UnlockColorIndex(int32_t index);
    void UnlockWheelIndex(int32_t index);
    void Unlock(CustomizationItemType kind, int32_t index);

    const std::vector<platform::Ref<CustomizationItemUI>>& colorButtons() const {
        return colorButtons_;
    }
    const std::vector<platform::Ref<CustomizationItemUI>>& wheelButtons() const {
        return wheelButtons_;
    }

    void OnActivate() override { LoadData(); }

  private:
    void MarkChoices();
    // Pays the gems; false (and onNotEnoughGems) when the wallet is short.
    bool Pay();

    std::vector<platform::Ref<CustomizationItemUI>> colorButtons_;
    std::vector<platform::Ref<CustomizationItemUI>> wheelButtons_;
};

}  // namespace Game
