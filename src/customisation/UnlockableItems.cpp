/*
 * Records purchases of catalogue items as booleans in the preference store, apart from the
 * authored flags, and registers the catalogue's types. StoreUnlocked and StoredUnlocked build
 * their key with the same function, so one finds what the other wrote.
 */
#include "customisation/UnlockableItems.h"

#include "customisation/CustomizationItemType.h"
#include "foundation/BrixPlayerPrefs.h"

namespace Game {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;

// The key depends on the collection's name and the item's position. Renaming a collection loses
// sight of its purchases, and inserting an item at the front passes the purchase of item 4 on to
// whatever now stands at 4.
std::string UnlockedKey(const platform::Object& collection, int32_t index) {
    return collection.name() + std::to_string(index) + "Unlocked";
}

void StoreUnlocked(const platform::Object& collection, int32_t index) {
    BrixPlayerPrefs::SaveBool(true, UnlockedKey(collection, index));
}

bool StoredUnlocked(const platform::Object& collection, int32_t index) {
    return BrixPlayerPrefs::LoadBool(UnlockedKey(collection, index));
}

namespace {
using ZAROZURIV::Collections::BaseCollectionSO;

}  // namespace

// The quoted names are separate from the C++ identifiers, so renaming a type or member in C++
// leaves its registered name unchanged.
void RegisterUnlockableItems(platform::TypeRegistry& registry) {
    platform::RegisterEnum<CustomizationItemType>(
        registry, "Game::CustomizationItemType",
        {{"Color", CustomizationItemType::Color}, {"Rim", CustomizationItemType::Rim}});
    platform::RegisterRecord<UnlockableMaterialData>(registry, "Game::UnlockableMaterialData")
        .Field("icon", &UnlockableMaterialData::icon)
        .Field("material", &UnlockableMaterialData::material)
        .Field("isUnlocked", &UnlockableMaterialData::isUnlocked)
        .Done();
    platform::RegisterRecord<UnlockableObject>(registry, "Game::UnlockableObject")
        .Field("icon", &UnlockableObject::icon)
        .Field("wheel", &UnlockableObject::wheel)
        .Field("isUnlocked", &UnlockableObject::isUnlocked)
        .Done();
    BaseCollectionSO<UnlockableMaterialData>::RegisterCollection<MaterialsCollection>(
        registry, "Game::MaterialsCollection")
        .Done();
    BaseCollectionSO<UnlockableObject>::RegisterCollection<ObjectCollection>(
        registry, "Game::ObjectCollection")
        .Done();
}

}  // namespace Game
