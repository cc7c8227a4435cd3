#include "customisation/UnlockableItems.h"

#include "customisation/CustomizationItemType.h"

namespace Game {

namespace {
using ZAROZURIV::Collections::BaseCollectionSO;

const bool registeredKind = platform::RegisterEnum<CustomizationItemType>(
    "Game::CustomizationItemType",
    {{"Color", CustomizationItemType::Color}, {"Rim", CustomizationItemType::Rim}});

const bool registeredColour =
    platform::RegisterRecord<UnlockableMaterialData>("Game::UnlockableMaterialData")
        .Field("icon", &UnlockableMaterialData::icon)
        .Field("material", &UnlockableMaterialData::material)
        .Field("isUnlocked", &UnlockableMaterialData::isUnlocked)
        .Done();
const bool registeredObject = platform::RegisterRecord<UnlockableObject>("Game::UnlockableObject")
                                  .Field("icon", &UnlockableObject::icon)
                                  .Field("wheel", &UnlockableObject::wheel)
                                  .Field("isUnlocked", &UnlockableObject::isUnlocked)
                                  .Done();

const bool registeredColours =
    BaseCollectionSO<UnlockableMaterialData>::RegisterCollection<MaterialsCollection>(
        "Game::MaterialsCollection")
        .Done();
const bool registeredObjects =
    BaseCollectionSO<UnlockableObject>::RegisterCollection<ObjectCollection>(
        "Game::ObjectCollection")
        .Done();
}  // namespace

}  // namespace Game
