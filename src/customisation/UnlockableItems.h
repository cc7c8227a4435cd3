// The customisation catalogue's items and their two collections (data
// assets under content/assets/customisation): colours for the tack, and tack
// models (a saddle, leg wraps...) cloned onto the horse. An item's unlocked
// flag is authored; an item the player has bought since is stored as unlocked
// under "{collection}{index}Unlocked" (ItemUnlocked reads both).
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "utils/BaseCollectionSO.h"

namespace Game {

struct UnlockableMaterialData {
    platform::ui::Sprite icon;
    platform::Ref<platform::Material> material;  // the colour applied when chosen
    bool isUnlocked = false;
    bool operator==(const UnlockableMaterialData&) const = default;
};

struct UnlockableObject {
    platform::ui::Sprite icon;
    platform::Ref<platform::SceneObject> wheel;  // template of the model worn when chosen
    bool isUnlocked = false;
    bool operator==(const UnlockableObject&) const = default;
};

class MaterialsCollection
    : public ZAROZURIV::Collections::BaseCollectionSO<UnlockableMaterialData> {};
class ObjectCollection : public ZAROZURIV::Collections::BaseCollectionSO<UnlockableObject> {};

// The stored key of a bought item: "TackColours4Unlocked".
std::string UnlockedKey(const platform::Object& collection, int32_t index);
void StoreUnlocked(const platform::Object& collection, int32_t index);
bool StoredUnlocked(const platform::Object& collection, int32_t index);

// Unlocked as authored or bought; false outside the collection.
template <typename Collection>
bool ItemUnlocked(const Collection* collection, int32_t index) {
    if (!collection || index < 0 || index >= collection->count()) return false;
    return (*collection->items)[size_t(index)].isUnlocked || StoredUnlocked(*collection, index);
}

}  // namespace Game
