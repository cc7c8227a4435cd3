#include "customisation/Customization.h"

#include "customisation/HorseTack.h"
#include "foundation/BrixPlayerPrefs.h"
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
    bool intact = buttons.size() == wanted;
    for (const auto& b : buttons) intact = intact && b;
    if (!intact) {
        for (const auto& b : buttons)
            if (b) platform::Engine::Get().Destroy(b->sceneObject());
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
    for (size_t i = 0; i < buttons.size(); ++i)
        give(*buttons[i], (*collection->items)[i], int32_t(i));
}

template <typename Collection>
bool CanChoose(const Collection* collection, int32_t index) {
    return collection && index >= 0 && index < collection->count() &&
           (*collection->items)[size_t(index)].isUnlocked;
}

void DressHorses() {
    for (HorseTack* tack : platform::Engine::Get().FindAll<HorseTack>()) tack->Refresh();
}

}  // namespace

void Customization::LoadData() {
    Build(colorButtons_, colors.get(), stuntCarColorItemUITemplate.get(), colorsContent.get(),
          [](CustomizationItemUI& b, const UnlockableMaterialData& item, int32_t i) {
              b.SetColorData(item, i);
          });
    Build(wheelButtons_, wheels.get(), stuntCarWheelItemUITemplate.get(), wheelsContent.get(),
          [](CustomizationItemUI& b, const UnlockableObject& item, int32_t i) {
              b.SetWheelData(item, i);
          });
    MarkChoices();
}

void Customization::SetColorIndex(int32_t index) {
    if (!CanChoose(colors.get(), index)) return;
    ZAROZURIV::DataManagement::BrixPlayerPrefs::SaveInt(index, HorseTack::kColorKey);
    DressHorses();
    MarkChoices();
}

void Customization::SetWheelIndex(int32_t index) {
    if (!CanChoose(wheels.get(), index)) return;
    ZAROZURIV::DataManagement::BrixPlayerPrefs::SaveInt(index, HorseTack::kModelKey);
    DressHorses();
    MarkChoices();
}

void Customization::Choose(CustomizationItemType kind, int32_t index) {
    if (kind == CustomizationItemType::Color) SetColorIndex(index);
    if (kind == CustomizationItemType::Rim) SetWheelIndex(index);
}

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
const bool registered = platform::RegisterType<C>("Game::Customization")
                            .Base<platform::Component>()
                            .Field("stuntCarColorItemUITemplate", &C::stuntCarColorItemUITemplate)
                            .Field("colors", &C::colors)
                            .Field("colorsContent", &C::colorsContent)
                            .Field("stuntCarWheelItemUITemplate", &C::stuntCarWheelItemUITemplate)
                            .Field("wheels", &C::wheels)
                            .Field("wheelsContent", &C::wheelsContent)
                            .Operation("LoadData", &C::LoadData)
                            .Operation("SetColorIndex", &C::SetColorIndex)
                            .Operation("SetWheelIndex", &C::SetWheelIndex)
                            .Done();
}  // namespace

}  // namespace Game
