// LevelsData: the levels of one series in play order, and which of them is
// being played. The selection screen sets the current level and the level
// scene reads it, so the list stays loaded across scene changes (data
// assets live for the whole run). Each level's progress is stored under
// keys made of the list's asset name and the level's position:
// "{0}leVEl{1}UNLOCked", "{0}leVEl{1}HighsCOrE", "{0}leVEl{1}COMPLEteD".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "platform/content/DataAsset.h"

namespace ZAROZURIV::LevelManagement {

class LevelsData : public platform::DataAsset {
  public:
    std::vector<platform::Ref<LevelData>> levels;  // play order

    // Stored as given; the flows move it only through SetCurrentLevelIndex.
    int32_t CurrentLevelIndex() const { return CurrentLevelIndex_; }
    void CurrentLevelIndex(int32_t index) { CurrentLevelIndex_ = index; }
    // The level at CurrentLevelIndex; nothing (with a log) for an empty
    // list, an index outside it or a missing record.
    LevelData* CurrentLevel() const;
    // The level at index, or nothing when there is none (no log).
    LevelData* LevelAt(int32_t index) const;
    int32_t count() const { return int32_t(levels.size()); }

    // Kept inside 0 .. count - 1.
    virtual void SetCurrentLevelIndex(int32_t index);

    // Stored progress into the records, where an entry exists.
    void LoadData();
    // Every level's progress into the store, played or not.
    void SaveData();

    // The caller keys of level `index` (before the kind tag is added).
    std::string UnlockedKey(int32_t index) const;
    std::string HighScoreKey(int32_t index) const;
    std::string CompletedKey(int32_t index) const;

    void OnActivate() override { LoadData(); }

  private:
    int32_t CurrentLevelIndex_ = 0;
    friend void RegisterLevelsData(platform::TypeRegistry& registry);
};

}  // namespace ZAROZURIV::LevelManagement
