/*
 * Stores and reads the purchased state of catalogue items in the player preferences, and registers
 * the item records and their collections with the type registry. Storing and reading build their
 * key through the same function, so a purchase is found again under the name it was saved with.
 */
#include "customisation/UnlockableItems.h"

#include "customisation/CustomizationItemType.h"
#include "foundation/BrixPlayerPrefs.h"

namespace Game {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;

// The key holds the collection's name and the item's position, not the item itself. Renaming a
// collection or reordering its items therefore detaches saved purchases from what was bought:
// after a swap of items 2 and 3, a purchase of 2 unlocks the former 3.
std::string UnlockedKey(const platform::Object& collection, int32_t index) {
    return collection.name() + std::to_string(index) + "Unlocked";
}

void StoreUnlocked(const platform::Object& collection, int32_t index) {
    BrixPlayerPrefs::SaveBool(true, UnlockedKey(collection, index));
}

// Reports only the stored purchase. ItemUnlocked combines it with the authored flag and checks the
// index first.
bool StoredUnlocked(const platform::Object& collection, int32_t index) {
    return BrixPlayerPrefs::LoadBool(UnlockedKey(collection, index));
}

namespace {
using ZAROZURIV::Collections::BaseCollectionSO;

const bool registeredKind = platform::RegisterEnum<CustomizationItemType>(
    "Game::CustomizationItemType",
    {{"Color", CustomizationItemType::Color}, {"Rim", CustomizationItemType::Rim}});

// Constants in one source file are initialised from top to bottom, so both record types are
// registered before the collections that hold them.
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
