// CustomizationItemUI: one button of the customisation screen. It shows one
// catalogue item (its icon, a lock while it is locked, a mark while it is
// the one worn) and passes clicks on unlocked items to the screen. The
// screen clones it from a template and hands it its record and position.
#pragma once

#include <cstdint>
#include <optional>

#include "customisation/CustomizationItemType.h"
#include "customisation/UnlockableItems.h"
#include "foundation/BrixUIElement.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

class CustomizationItemUI : public ZAROZURIV::UI::BrixUIElement {
  public:
    platform::Ref<platform::ui::Image> icon;
    platform::Ref<platform::SceneObject> lockedStatusObj;
    // Shown while this item is the chosen one of its kind.
    platform::Ref<platform::SceneObject> selectedStatusObj;
    // On the lock: what buying the item costs, in gems.
    platform::Ref<platform::ui::Text> priceLabel;

    void SetColorData(const UnlockableMaterialData& colorData, int32_t itemIndex);
    void SetWheelData(const UnlockableObject& wheelData, int32_t itemIndex);
    // Shows the record of the button's kind; without one, keeps the authored look.
    void UpdateUI();
    void OnClick();
    // The lock's own button: asks the screen to sell this locked item.
    void Unlock();
    void ShowPrice(int32_t gems);
    void ShowSelected(bool selected);

    CustomizationItemType kind() const { return customizationItemType; }
    int32_t position() const { return positionIndex; }
    bool unlocked() const { return isUnlocked; }

    void OnActivate() override { UpdateUI(); }

  protected:
    CustomizationItemType customizationItemType = CustomizationItemType::Color;
    bool isUnlocked = false;
    int32_t positionIndex = 0;

  private:
    template <typename Record>
    void Show(const Record& record);

    std::optional<UnlockableObject> wheelData;
    std::optional<UnlockableMaterialData> colorData;

    friend void RegisterCustomizationItemUI(platform::TypeRegistry& registry);
};

}  // namespace Game
