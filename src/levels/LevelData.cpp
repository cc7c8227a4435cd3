/*
 * Holds the score rule of a level record and makes the record known to the type registry. The
 * registered fields reach the members themselves, while the properties and operations go through
 * the public methods. A score written through the currentScore field therefore leaves highScore
 * alone, whereas the SetScore operation may raise it.
 */
#include "levels/LevelData.h"

#include "levels/Level.h"
#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::LevelManagement {

// With a best score of 50, a value of 40 changes only currentScore, and 70 sets both. SetHighScore
// skips this comparison and can also lower the best score.
void LevelData::SetScore(int32_t value) {
    currentScore = value;
    if (value > highScore) highScore = value;
}

// Needs to be a friend of LevelData, since the fields it names include protected members and the
// private levelTemplate.
void RegisterLevelData(platform::TypeRegistry& registry) {
    platform::RegisterType<LevelData>(registry, "ZAROZURIV::LevelManagement::LevelData")
        .Base<platform::DataAsset>()
        .Field("levelName", &LevelData::levelName)
        .Field("description", &LevelData::description)
        .Field("icon", &LevelData::icon)
        .Field("isUnlocked", &LevelData::isUnlocked)
        .Field("hasCompleted", &LevelData::hasCompleted)
        .Field("levelTemplate", &LevelData::levelTemplate)
        .Field("currentScore", &LevelData::currentScore)
        .Field("highScore", &LevelData::highScore)
        .Field("minimumHorseLevel", &LevelData::minimumHorseLevel)
        .Field("minimumXP", &LevelData::minimumXP)
        .Field("energyCost", &LevelData::energyCost)
        .Field("loveCost", &LevelData::loveCost)
        .Field("healthCost", &LevelData::healthCost)
        .Property("LevelName", &LevelData::LevelName)
        .Property("Description", &LevelData::Description)
        .Property("IsUnlocked", &LevelData::IsUnlocked)
        .Property("HasCompleted", &LevelData::HasCompleted)
        .Property("Score", &LevelData::Score)
        .Property("HighScore", &LevelData::HighScore)
        .Operation("Unlock", &LevelData::Unlock)
        .Operation("Complete", &LevelData::Complete)
        .Operation("SetScore", &LevelData::SetScore)
        .Operation("SetHighScore", &LevelData::SetHighScore)
        .Done();
}

}  // namespace ZAROZURIV::LevelManagement
