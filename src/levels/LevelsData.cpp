/*
 * Keeps a list of levels with the index of the current one, and moves their progress between the
 * records and the player prefs. Lookups go through LevelAt, which checks the range, so a bad index
 * yields null instead of a read outside the list. LoadData and SaveData walk the list by position
 * and build the same three keys for each level, so both must agree on the key functions.
 */
#include "levels/LevelsData.h"

#include <algorithm>

#include "foundation/BrixPlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::LevelManagement {

using DataManagement::BrixPlayerPrefs;
using platform::Log;

LevelData* LevelsData::LevelAt(int32_t index) const {
    if (index < 0 || index >= count()) return nullptr;
    return levels[size_t(index)].get();
}

LevelData* LevelsData::CurrentLevel() const {
    if (levels.empty()) {
        Log::Warning(Log::Format("{0} has no levels", name()), this);
        return nullptr;
    }
    LevelData* level = LevelAt(CurrentLevelIndex_);
    // The stored index may be out of range here, since the plain setter and the registered field
    // do not clamp it.
    if (!level)
        Log::Warning(Log::Format("{0} has no level at index {1} (it holds {2})", name(),
                                 CurrentLevelIndex_, count()),
                     this);
    return level;
}

// For five levels, 9 becomes 4 and -2 becomes 0. The empty case is split off because std::clamp
// needs a low bound not above the high one, and count() - 1 would be -1.
void LevelsData::SetCurrentLevelIndex(int32_t index) {
    // An empty list has no valid index; 0 keeps CurrentLevel's answer "none".
    CurrentLevelIndex_ = levels.empty() ? 0 : std::clamp(index, 0, count() - 1);
}

// The odd spelling is part of the stored key: changing it, renaming the asset or reordering the
// levels cuts records off from their saved progress.
std::string LevelsData::UnlockedKey(int32_t index) const {
    return Log::Format("{0}leVEl{1}UNLOCked", name(), index);
}
std::string LevelsData::HighScoreKey(int32_t index) const {
    return Log::Format("{0}leVEl{1}HighsCOrE", name(), index);
}
std::string LevelsData::CompletedKey(int32_t index) const {
    return Log::Format("{0}leVEl{1}COMPLEteD", name(), index);
}

void LevelsData::LoadData() {
    for (int32_t i = 0; i < count(); ++i) {
        LevelData* level = levels[size_t(i)].get();
        if (!level) {
            Log::Warning(
                Log::Format("{0}: level {1} is missing; its progress is not loaded", name(), i),
                this);
            continue;
        }
        // Each value is checked on its own, so a record keeps its present value where no entry
        // exists.
        if (BrixPlayerPrefs::HasBool(UnlockedKey(i)))
            level->Unlock(BrixPlayerPrefs::LoadBool(UnlockedKey(i)));
        if (BrixPlayerPrefs::HasInt(HighScoreKey(i)))
            level->SetHighScore(BrixPlayerPrefs::LoadInt(HighScoreKey(i)));
        if (BrixPlayerPrefs::HasBool(CompletedKey(i)))
            level->Complete(BrixPlayerPrefs::LoadBool(CompletedKey(i)));
    }
}

void LevelsData::SaveData() {
    for (int32_t i = 0; i < count(); ++i) {
        const LevelData* level = levels[size_t(i)].get();
        if (!level) {
            Log::Warning(
                Log::Format("{0}: level {1} is missing; its progress is not saved", name(), i),
                this);
            continue;
        }
        // After one save a level has all three entries, so the next LoadData takes them over the
        // authored values.
        BrixPlayerPrefs::SaveBool(level->IsUnlocked(), UnlockedKey(i));
        BrixPlayerPrefs::SaveBool(level->HasCompleted(), CompletedKey(i));
        BrixPlayerPrefs::SaveInt(level->HighScore(), HighScoreKey(i));
    }
}

void RegisterLevelsData(platform::TypeRegistry& registry) {
    platform::RegisterType<LevelsData>(registry, "ZAROZURIV::LevelManagement::LevelsData")
        .Base<platform::DataAsset>()
        .Field("levels", &LevelsData::levels)
        .Field("CurrentLevelIndex", &LevelsData::CurrentLevelIndex_)
        .Property("CurrentLevel", &LevelsData::CurrentLevel)
        .Property("count", &LevelsData::count)
        .Operation("SetCurrentLevelIndex", &LevelsData::SetCurrentLevelIndex)
        .Operation("LoadData", &LevelsData::LoadData)
        .Operation("SaveData", &LevelsData::SaveData)
        .Done();
}

}  // namespace ZAROZURIV::LevelManagement
