/*
 * Keeps a copy of one item record and draws the button from it. SetColorData and SetWheelData
 * store the record with its kind and position, and UpdateUI picks the copy that matches the kind
 * and passes it to Show. Clicks go the other way: the button looks up the Customization screen in
 * the scene and sends only its kind and position, leaving saving and payment to the screen.
 */
#include "customisation/CustomizationItemUI.h"

#include "customisation/Customization.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"

namespace Game {

// Kind and record are both set before UpdateUI, which goes by the kind; with an old kind still in
// place it would draw the other record or nothing.
void CustomizationItemUI::SetColorData(const UnlockableMaterialData& record, int32_t itemIndex) {
    positionIndex = itemIndex;
    customizationItemType = CustomizationItemType::Color;
    colorData = record;
    UpdateUI();
}

void CustomizationItemUI::SetWheelData(const UnlockableObject& record, int32_t itemIndex) {
    positionIndex = itemIndex;
    customizationItemType = CustomizationItemType::Rim;
    wheelData = record;
    UpdateUI();
}

// The icon, lock and button are each optional, and a missing one is skipped. A locked item shows
// its lock and has the button on this object disabled.
template <typename Record>
void CustomizationItemUI::Show(const Record& record) {
    isUnlocked = record.isUnlocked;
    if (auto* image = icon.get()) image->sprite(record.icon);
    if (auto* lock = lockedStatusObj.get()) lock->SetActive(!record.isUnlocked);
    if (auto* button = sceneObject()->GetComponent<platform::ui::Button>())
        button->interactable(record.isUnlocked);
}

void CustomizationItemUI::UpdateUI() {
    if (customizationItemType == CustomizationItemType::Rim && wheelData)
        Show(*wheelData);
    else if (customizationItemType == CustomizationItemType::Color && colorData)
        Show(*colorData);
}

// isUnlocked is only what the button last showed, so the screen checks the index against the
// collection again before it saves.
void CustomizationItemUI::OnClick() {
    if (!isUnlocked) return;
    if (customizationItemType != CustomizationItemType::Color &&
        customizationItemType != CustomizationItemType::Rim)
        return;
    if (auto* screen = platform::Engine::Get().FindFirst<Customization>())
        screen->Choose(customizationItemType, positionIndex);
}

// The test is the reverse of the one in OnClick, so at any moment a button can either choose its
// item or buy it, not both.
void CustomizationItemUI::Unlock() {
    if (isUnlocked) return;
    if (customizationItemType != CustomizationItemType::Color &&
        customizationItemType != CustomizationItemType::Rim)
        return;
    if (auto* screen = platform::Engine::Get().FindFirst<Customization>())
        screen->Unlock(customizationItemType, positionIndex);
}

void CustomizationItemUI::ShowPrice(int32_t gems) {
    if (auto* label = priceLabel.get()) label->text(std::to_string(gems));
}

void CustomizationItemUI::ShowSelected(bool selected) {
    if (auto* mark = selectedStatusObj.get()) mark->SetActive(selected);
}

void RegisterCustomizationItemUI(platform::TypeRegistry& registry) {
    platform::RegisterType<CustomizationItemUI>(registry, "Game::CustomizationItemUI")
        .Base<ZAROZURIV::UI::BrixUIElement>()
        .Field("customizationItemType", &CustomizationItemUI::customizationItemType)
        .Field("icon", &CustomizationItemUI::icon)
        .Field("isUnlocked", &CustomizationItemUI::isUnlocked)
        .Field("positionIndex", &CustomizationItemUI::positionIndex)
        .Field("lockedStatusObj", &CustomizationItemUI::lockedStatusObj)
        .Field("priceLabel", &CustomizationItemUI::priceLabel)
        .Field("selectedStatusObj", &CustomizationItemUI::selectedStatusObj)
        .Operation("UpdateUI", &CustomizationItemUI::UpdateUI)
        .Operation("OnClick", &CustomizationItemUI::OnClick)
        .Operation("Unlock", &CustomizationItemUI::Unlock)
        .Done();
}

}  // namespace Game
