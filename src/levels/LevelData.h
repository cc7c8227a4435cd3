// LevelData: one level of a series, authored as a data asset: its display
// texts and picture, the entry costs taken from the current horse, the
// template object that holds its course, and its progress (unlocked,
// completed, best score). Progress lives here in memory; its list
// (LevelsData) reads and writes it in the preference store. The level flow
// changes it only through Unlock, Complete and SetScore.
#pragma once

#include <cstdint>
#include <string>

#include "levels/Level.h"
#include "platform/content/DataAsset.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace ZAROZURIV::LevelManagement {

class LevelData : public platform::DataAsset {
  public:
    // ---- Read by the flows (not written by any operation)
    int32_t minimumHorseLevel = 0;
    int32_t minimumXP = 0;
    // ---- Entry costs, taken from the current horse
    int32_t energyCost = 0;
    int32_t loveCost = 0;
    int32_t healthCost = 0;

    // ---- Accessors
    const std::string& LevelName() const { return levelName; }
    const std::string& Description() const { return description; }
    const platform::ui::Sprite& Icon() const { return icon; }
    bool IsUnlocked() const { return isUnlocked; }
    bool HasCompleted() const { return hasCompleted; }
    Level* LevelTemplate() const { return levelTemplate.get(); }
    int32_t Score() const { return currentScore; }
    int32_t HighScore() const { return highScore; }

    // ---- Progress (memory only; the list stores it)
    void Unlock(bool active) { isUnlocked = active; }
    void Complete(bool active) { hasCompleted = active; }
    // The latest score; the best one rises with it.
    void SetScore(int32_t value);
    void SetHighScore(int32_t value) { highScore = value; }

  protected:
    std::string levelName;
    std::string description;
    platform::ui::Sprite icon;
    bool isUnlocked = false;    // authored start value; a stored value replaces it
    bool hasCompleted = false;  // likewise
    int32_t currentScore = 0;   // never stored
    int32_t highScore = 0;      // authored start value; a stored value replaces it

  private:
    platform::Ref<Level> levelTemplate;  // the root of the level's template object
    friend void RegisterLevelData(platform::TypeRegistry& registry);
};

}  // namespace ZAROZURIV::LevelManagement
