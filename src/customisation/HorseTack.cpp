/*
 * Works out the chosen colour and model from the preference store and puts them on the horse.
 * Refresh can be called repeatedly: the colour is applied afresh each time, while the model is
 * replaced only when the chosen template differs or its clone is gone. The customisation screen
 * uses the same static lookups, so its marks follow the same rule as the horse.
 */
#include "customisation/HorseTack.h"

#include "foundation/BrixPlayerPrefs.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;

// A stored number is outside input: an index the collection lacks (or a
// locked item) is ignored in favour of the first unlocked item.
template <typename Collection>
int32_t Chosen(const Collection* collection, const std::string& key) {
    if (!collection) return -1;
    const auto& items = *collection->items;
    // HasInt tells a player who never chose from one who stored 0. With 5 items, a stored 7 fails
    // ItemUnlocked and the search below starts from item 0.
    if (BrixPlayerPrefs::HasInt(key)) {
        const int32_t stored = BrixPlayerPrefs::LoadInt(key);
        if (ItemUnlocked(collection, stored)) return stored;
    }
    for (size_t i = 0; i < items.size(); ++i)
        if (ItemUnlocked(collection, int32_t(i))) return int32_t(i);
    return -1;
}

}  // namespace

int32_t HorseTack::ChosenColor(const MaterialsCollection* c) {
    return Chosen(c, kColorKey);
}

int32_t HorseTack::ChosenModel(const ObjectCollection* w) {
    return Chosen(w, kModelKey);
}

void HorseTack::Refresh() {
    if (const int32_t color = ChosenColor(colors.get()); color >= 0) {
        platform::Material* material = (*colors->items)[size_t(color)].material.get();
        for (const auto& ref : dyed)
            if (platform::MeshRenderer* renderer = ref.get(); renderer && material) {
                // The list is a local copy, so it has to be handed back to take effect. An empty
                // one gets a single slot, as there would otherwise be nothing to fill.
                auto slots = renderer->materials();
                if (slots.empty()) slots.resize(1);
                for (auto& slot : slots) slot = platform::Ref<platform::Material>(material);
                renderer->materials(std::move(slots));
            }
    }
    const int32_t model = ChosenModel(wheels.get());
    platform::SceneObject* wanted =
        model >= 0 ? (*wheels->items)[size_t(model)].wheel.get() : nullptr;
    // Without the test of worn_, a clone destroyed elsewhere would not be replaced, because its
    // template still matches.
    if (wanted == wornTemplate_.get() && (worn_ || !wanted)) return;  // already worn
    if (platform::SceneObject* old = worn_.get()) platform::Engine::Get().Destroy(old);
    // Both references are updated before the early return, so having no model to wear leaves
    // nothing recorded as worn.
    worn_ = {};
    wornTemplate_ = platform::Ref<platform::SceneObject>(wanted);
    if (!wanted) return;
    platform::SceneObject* parent = mount.get() ? mount.get() : sceneObject();
    platform::SceneObject* clone = platform::Engine::Get().Instantiate(*wanted, parent);
    clone->name(wanted->name());  // a stable path for scenes and scenarios
    clone->SetActive(true);       // templates are authored hidden
    worn_ = platform::Ref<platform::SceneObject>(clone);
}

void RegisterHorseTack(platform::TypeRegistry& registry) {
    platform::RegisterType<HorseTack>(registry, "Game::HorseTack")
        .Base<platform::Component>()
        .Field("colors", &HorseTack::colors)
        .Field("wheels", &HorseTack::wheels)
        .Field("dyed", &HorseTack::dyed)
        .Field("mount", &HorseTack::mount)
        .Operation("Refresh", &HorseTack::Refresh)
        .Done();
}

}  // namespace Game
