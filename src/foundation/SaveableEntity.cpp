/*
 * Builds the nested save state and reads it back: a scene dictionary keyed by entity identifier,
 * whose entries are dictionaries keyed by component type name. CaptureSceneState and
 * RestoreSceneState walk the entities, and each entity walks its own ISaveable components.
 * RequireDictionary and RequireEntry check kinds on the way back; they return references into the
 * state they are given, so that state must outlive the result.
 */
#include "foundation/SaveableEntity.h"

#include <fmt/format.h>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "utils/BrixUtils.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

using platform::SaveDictionary;
using platform::SaveValue;

const SaveValue& RequireEntry(const SaveValue& state, const std::string& key,
                              SaveValue::Kind kind) {
    const SaveDictionary& d =
        RequireDictionary(state, fmt::format("the state holding \"{}\"", key));
    const SaveValue* v = d.Find(key);
    if (!v) throw SaveStateError(fmt::format("the save state has no \"{}\"", key));
    if (v->kind() != kind)
        throw SaveStateError(fmt::format("\"{}\" in the save state is a {}, not a {}", key,
                                         platform::SaveKindName(v->kind()),
                                         platform::SaveKindName(kind)));
    return *v;
}

const SaveDictionary& RequireDictionary(const SaveValue& state, const std::string& what) {
    const SaveDictionary* d = state.AsDictionary();
    if (!d)
        throw SaveStateError(fmt::format("{} is a {}, not a dictionary", what,
                                         platform::SaveKindName(state.kind())));
    return *d;
}

std::string SaveTypeName(const platform::Component& component) {
    const platform::TypeInfo* info = platform::TypeRegistry::Of(component);
    // A component without type info falls back to the short name of its C++ type. The result is a
    // key in save files, so renaming a type means its old entries are no longer found.
    std::string name = info ? info->name : platform::ShortTypeName(typeid(component));
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            out += '.';
            // Skips the second colon, so "Game::Buyable" becomes "Game.Buyable" with one dot.
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

SaveValue SaveableEntity::CaptureState() {
    SaveDictionary state;
    // The key is the type name alone, so an object has room for one entry per saveable type.
    for (const auto& c : object().components())
        if (auto* saveable = dynamic_cast<ISaveable*>(c.get()))
            state.Set(SaveTypeName(*c), saveable->CaptureState());
    return state;
}

void SaveableEntity::RestoreSatate(const SaveValue& state) {
    const SaveDictionary& entries =
        RequireDictionary(state, fmt::format("the entry of \"{}\"", uniqueIdentifier));
    for (const auto& c : object().components()) {
        auto* saveable = dynamic_cast<ISaveable*>(c.get());
        if (!saveable) continue;
        // A component without an entry keeps its present state, so a save made before the
        // component was added can still be restored.
        if (const SaveValue* entry = entries.Find(SaveTypeName(*c))) saveable->RestoreState(*entry);
    }
}

void CaptureSceneState(SaveDictionary& state) {
    for (SaveableEntity* e : Utils::BrixUtils::GetObjectsInSceneAll<SaveableEntity>())
        state.Set(e->uniqueIdentifier, e->CaptureState());
    platform::Engine* engine = platform::Engine::Current();
    // Set after the entities, so the index wins if an identifier equals this key. Without an
    // engine it is -1, which LoadLastSceneRoutine refuses.
    state.Set(kSceneIndexKey, engine ? engine->scenes().activeSceneIndex() : -1);
}

void RestoreSceneState(const SaveDictionary& state) {
    // Walks the entities rather than the entries, so saved data for an entity that is not loaded
    // is passed over without an error.
    for (SaveableEntity* e : Utils::BrixUtils::GetObjectsInSceneAll<SaveableEntity>())
        if (const SaveValue* entry = state.Find(e->uniqueIdentifier)) e->RestoreSatate(*entry);
}

void RegisterSaveableEntity(platform::TypeRegistry& registry) {
    platform::RegisterType<SaveableEntity>(registry,
                                           "ZAROZURIV::DataManagement::SaveSystem::SaveableEntity")
        .Base<platform::Component>()
        .Field("uniqueIdentifier", &SaveableEntity::uniqueIdentifier)
        .Done();
}

}  // namespace ZAROZURIV::DataManagement::SaveSystem
