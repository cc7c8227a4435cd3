// SaveableEntity: marks a scene object as part of the save file under an
// authored identifier. Its CaptureState gathers one entry per ISaveable
// component of the object, keyed by the component's full type name;
// RestoreSatate hands each entry back. The save front ends (BrixSaveSystem,
// SaveSystem) capture and restore every entity of the loaded scenes through
// CaptureSceneState and RestoreSceneState below.
#pragma once

#include <string>
#include <unordered_map>

#include "foundation/ISaveable.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

class SaveableEntity : public platform::Component {
  public:
    std::string uniqueIdentifier;
    // Kept for authoring tools that check identifiers are unique; the game only creates it.
    static inline std::unordered_map<std::string, platform::Ref<SaveableEntity>> globalLookUp;

    std::string GetUniqueIdentifier() const { return uniqueIdentifier; }
    platform::SaveValue CaptureState();
    // Spelled so. `state` must be a dictionary (else SaveStateError).
    void RestoreSatate(const platform::SaveValue& state);
};

// Every entity of the loaded scenes (inactive ones too) into `state`, replacing
// their entries and keeping all others, then "currentSceneBuildIndex".
void CaptureSceneState(platform::SaveDictionary& state);
// Every entity that has an entry; throws SaveStateError at the first entry of
// the wrong kind.
void RestoreSceneState(const platform::SaveDictionary& state);

inline constexpr const char* kSceneIndexKey = "currentSceneBuildIndex";

}  // namespace ZAROZURIV::DataManagement::SaveSystem
