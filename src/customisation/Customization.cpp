/*
 * Turns the two catalogue collections into rows of buttons and carries out what the player does
 * with them. LoadData builds or reuses the rows and hands each button its record. A choice is
 * written to the preference store first, and HorseTack and MarkChoices then read it back from
 * there, so this class keeps no copy of it. A purchase goes through Pay, the store and LoadData,
 * and ends as an ordinary choice.
 */
#include "customisation/Customization.h"

#include "customisation/HorseTack.h"
#include "foundation/BrixPlayerPrefs.h"
#include "horse/GameManager.h"
#include "horse/GameUtils.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

using Buttons = std::vector<platform::Ref<CustomizationItemUI>>;

// One button per item, cloned from the template under the container.
template <typename Collection, typename Give>
void Build(Buttons& buttons, const Collection* collection, CustomizationItemUI* prototype,
           platform::ui::RectTransform* content, Give give) {
    const size_t wanted = collection ? collection->items->size() : 0;
    // The row is reused only when its length fits and no button has been destroyed elsewhere. With
    // 4 live buttons and 5 items, all 4 go and 5 are cloned; with 5 and 5, nothing is cloned.
    bool intact = buttons.size() == wanted;
    for (const auto& b : buttons) intact = intact && b;
    if (!intact) {
        for (const auto& b : buttons)
            if (b) platform::Engine::Get().Destroy(b->sceneObject());
        // Cleared before the early return, so without a template or container the row is left
        // empty and no record is handed out.
        buttons.clear();
        if (!prototype || !content) return;
        for (size_t i = 0; i < wanted; ++i) {
            platform::SceneObject* clone = platform::Engine::Get().Instantiate(
                *prototype->sceneObject(), content->sceneObject());
            clone->name(prototype->sceneObject()->name() + std::to_string(i));
            clone->SetActive(true);  // the template itself may be kept hidden
            buttons.emplace_back(clone->GetComponent<CustomizationItemUI>());
        }
    }
    // Runs for a reused row too, which is how a button learns that its item has been bought since.
    // A missing collection leaves the row empty, so it is not dereferenced here.
    for (size_t i = 0; i < buttons.size(); ++i)
        give(*buttons[i], (*collection->items)[i], int32_t(i));
}

// The record as the button shows it: bought items count as unlocked.
template <typename Collection, typename Record>
Record AsShown(const Collection* collection, Record record, int32_t index) {
    // The record is a copy, so the authored flag in the collection stays as it is.
    record.isUnlocked = ItemUnlocked(collection, index);
    return record;
}

void DressHorses() {
    for (HorseTack* tack : platform::Engine::Get().FindAll<HorseTack>()) tack->Refresh();
}

}  // namespace

void Customization::LoadData() {
    Build(colorButtons_, colors.get(), stuntCarColorItemUITemplate.get(), colorsContent.get(),
          [this](CustomizationItemUI& b, const UnlockableMaterialData& item, int32_t i) {
              b.SetColorData(AsShown(colors.get(), item, i), i);
              b.ShowPrice(unlockGems);
          });
    Build(wheelButtons_, wheels.get(), stuntCarWheelItemUITemplate.get(), wheelsContent.get(),
          [this](CustomizationItemUI& b, const UnlockableObject& item, int32_t i) {
              b.SetWheelData(AsShown(wheels.get(), item, i), i);
              b.ShowPrice(unlockGems);
          });
    MarkChoices();
}

// The check keeps a locked or unknown index out of the store. Saving comes before the other two
// steps because both read the choice back from the store; the other way round they would show the
// previous one.
void Customization::SetColorIndex(int32_t index) {
    if (!ItemUnlocked(colors.get(), index)) return;
    ZAROZURIV::DataManagement::BrixPlayerPrefs::SaveInt(index, HorseTack::kColorKey);
    DressHorses();
    MarkChoices();
}

void Customization::SetWheelIndex(int32_t index) {
    if (!ItemUnlocked(wheels.get(), index)) return;
    ZAROZURIV::DataManagement::BrixPlayerPrefs::SaveInt(index, HorseTack::kModelKey);
    DressHorses();
    MarkChoices();
}

void Customization::Choose(CustomizationItemType kind, int32_t index) {
    if (kind == CustomizationItemType::Color) SetColorIndex(index);
    if (kind == CustomizationItemType::Rim) SetWheelIndex(index);
}

// At a price of 3, a wallet of 3 passes and pays, while a wallet of 2 raises the event and keeps
// its gems. Without a GameManager the purchase fails and no event is raised.
bool Customization::Pay() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return false;
    if (manager->currentGems() < unlockGems) {
        onNotEnoughGems.Invoke();
        return false;
    }
    if (GameUtils* utils = platform::Engine::Get().FindFirst<GameUtils>())
        utils->AddGems(-unlockGems);  // with the bar's gem animation
    else
        manager->currentGems(manager->currentGems() - unlockGems);
    return true;
}

// Pay stands last in the condition, so an unknown or already unlocked index costs nothing. The
// item must be stored before LoadData, which reads the store to lift the lock, and before
// SetColorIndex, which turns locked items away.
void Customization::UnlockColorIndex(int32_t index) {
    const MaterialsCollection* c = colors.get();
    if (!c || index < 0 || index >= c->count() || ItemUnlocked(c, index) || !Pay()) return;
    StoreUnlocked(*c, index);
    LoadData();
    SetColorIndex(index);
}

void Customization::UnlockWheelIndex(int32_t index) {
    const ObjectCollection* w = wheels.get();
    if (!w || index < 0 || index >= w->count() || ItemUnlocked(w, index) || !Pay()) return;
    StoreUnlocked(*w, index);
    LoadData();
    SetWheelIndex(index);
}

void Customization::Unlock(CustomizationItemType kind, int32_t index) {
    if (kind == CustomizationItemType::Color) UnlockColorIndex(index);
    if (kind == CustomizationItemType::Rim) UnlockWheelIndex(index);
}

// Asks HorseTack for the choice, so the mark falls on the same fallback item the horse wears when
// the stored index is unusable. A result of -1 equals no button's position and clears the marks.
void Customization::MarkChoices() {
    const int32_t color = HorseTack::ChosenColor(colors.get());
    const int32_t model = HorseTack::ChosenModel(wheels.get());
    for (const auto& b : colorButtons_)
        if (b) b->ShowSelected(b->position() == color);
    for (const auto& b : wheelButtons_)
        if (b) b->ShowSelected(b->position() == model);
}

namespace {
using C = Customization;
}  // namespace

void RegisterCustomization(platform::TypeRegistry& registry) {
    platform::RegisterType<C>(registry, "Game::Customization")
        .Base<platform::Component>()
        .Field("stuntCarColorItemUITemplate", &C::stuntCarColorItemUITemplate)
        .Field("colors", &C::colors)
        .Field("colorsContent", &C::colorsContent)
        .Field("stuntCarWheelItemUITemplate", &C::stuntCarWheelItemUITemplate)
        .Field("wheels", &C::wheels)
        .Field("wheelsContent", &C::wheelsContent)
        .Field("unlockGems", &C::unlockGems)
        .Field("onNotEnoughGems", &C::onNotEnoughGems)
        .Operation("LoadData", &C::LoadData)
        .Operation("SetColorIndex", &C::SetColorIndex)
        .Operation("SetWheelIndex", &C::SetWheelIndex)
        .Operation("UnlockColorIndex", &C::UnlockColorIndex)
        .Operation("UnlockWheelIndex", &C::UnlockWheelIndex)
        .Done();
}

}  // namespace Game
