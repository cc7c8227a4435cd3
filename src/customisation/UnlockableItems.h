// The customisation catalogue's items and their two collections (data
// assets under content/assets/customisation): colours for the tack, and tack
// models (a saddle, leg wraps...) cloned onto the horse. An item's unlocked
// flag is authored; nothing stores it.
#pragma once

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

}  // namespace Game
