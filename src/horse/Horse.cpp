/*
 * Keeps the shown horse, its looks and the saved selection in step. Each way of changing the horse
 * sets a clamped horseDataIndex and ends in UpdateHorse, which fetches the record, dresses the
 * model and refreshes the statistics bar. Unlock flags travel between the records and the
 * preference store along the way, so saving has to come before showing.
 */
#include "horse/Horse.h"

#include <algorithm>

#include "foundation/BrixPlayerPrefs.h"
#include "horse/StatsUIManager.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace Game {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;

namespace {
// Loading and saving share this key; changing it would leave selections already stored unread.
const char* const kSelectedHorseKey = "selectedHorse";
}

// In a roster of four, 7 becomes 3 and -2 becomes 0. An empty roster would give std::clamp an
// upper bound of -1, below its lower one, which is undefined.
int32_t Horse::ClampIndex(int32_t index) const {
    // An empty roster is an authoring fault; 0 keeps the arithmetic sound.
    return horses.empty() ? 0 : std::clamp(index, 0, int32_t(horses.size()) - 1);
}

void Horse::LoadHorsesData() {
    // A stored selection may point past a roster that has since shrunk.
    horseDataIndex = ClampIndex(BrixPlayerPrefs::LoadInt(kSelectedHorseKey));
    for (auto& record : horses)
        if (record) record->LoadHorseData();
    UpdateHorse();
}

void Horse::SaveHorsesData() {
    BrixPlayerPrefs::SaveInt(horseDataIndex, kSelectedHorseKey);
    for (auto& record : horses)
        if (record) record->SaveHorseData();
}

void Horse::UpdateHorse() {
    if (horses.empty()) {
        platform::Log::Warning("Horse: the roster has no horse records", this);
        return;
    }
    // Clamped again because the index is a public, registered field that may be set without going
    // through the methods here.
    horseDataIndex = ClampIndex(horseDataIndex);
    horseData = horses[size_t(horseDataIndex)];
    if (HorseDataSO* record = horseData.get()) {
        // Replaces the flag in memory with the stored one, if there is one.
        record->LoadHorseData();
        if (auto* skin = skinMaterialChanger.get()) {
            skin->ChangeModel(record->model);
            skin->ChangeMaterial(record->skin.get());
        }
        if (auto* hair = hairMaterialChanger.get()) hair->ChangeMaterial(record->hair.get());
    }
    if (StatsUIManager* stats = StatsUIManager::Instance()) stats->UpdateUI();
}

void Horse::SetHorseDataIndex(int32_t index) {
    index = ClampIndex(index);
    horseDataIndex = index;
    BrixPlayerPrefs::SaveInt(index, kSelectedHorseKey);
    // Must precede UpdateHorse, whose reload of the record would otherwise overwrite an unlock
    // held only in memory.
    SaveHorsesData();
    UpdateHorse();
}

void Horse::PreviewHorseDataIndex(int32_t index) {
    horseDataIndex = ClampIndex(index);
    UpdateHorse();
}

void RegisterHorse(platform::TypeRegistry& registry) {
    platform::RegisterType<Horse>(registry, "Game::Horse")
        .Base<platform::Component>()
        .Field("horseData", &Horse::horseData)
        .Field("skinMaterialChanger", &Horse::skinMaterialChanger)
        .Field("hairMaterialChanger", &Horse::hairMaterialChanger)
        .Field("horses", &Horse::horses)
        .Field("horseDataIndex", &Horse::horseDataIndex)
        .Operation("LoadHorsesData", &Horse::LoadHorsesData)
        .Operation("SaveHorsesData", &Horse::SaveHorsesData)
        .Operation("UpdateHorse", &Horse::UpdateHorse)
        .Operation("SetHorseDataIndex", &Horse::SetHorseDataIndex)
        .Operation("PreviewHorseDataIndex", &Horse::PreviewHorseDataIndex)
        .Done();
}

}  // namespace Game
