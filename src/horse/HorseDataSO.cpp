/*
 * Connects a horse record to the preference store through keys built from the record's name. The
 * setters for health and love limit a value before it is stored, so later reads need no check of
 * their own. The unlock flag is a plain field that LoadHorseData and SaveHorseData copy from and
 * to the store.
 */
#include "horse/HorseDataSO.h"

#include <algorithm>

#include "foundation/BrixPlayerPrefs.h"
#include "platform/core/TypeRegistry.h"

namespace Game {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;

void HorseDataSO::health(int32_t v) {
    _health.value(std::clamp(v, 0, 100));
}
void HorseDataSO::love(int32_t v) {
    _love.value(std::clamp(v, 0, 100));
}

// Plain joining without a separator: a record named Star uses StarisUnlocked. Two records with the
// same name would share one flag, and a renamed record no longer finds its old one.
std::string HorseDataSO::isUnlockedKey() const {
    return name() + "isUnlocked";
}

void HorseDataSO::LoadHorseData() {
    const std::string key = isUnlockedKey();
    // The test keeps the authored flag for a horse that has nothing stored yet.
    if (BrixPlayerPrefs::HasBool(key)) isUnlocked = BrixPlayerPrefs::LoadBool(key);
}

void HorseDataSO::SaveHorseData() {
    BrixPlayerPrefs::SaveBool(isUnlocked, isUnlockedKey());
}

// Replaces the five preference objects, so any keys and defaults authored on them are lost. The
// suffixes are part of the stored keys, including the capitals in XP; changing one cuts the record
// off from its saved value.
void HorseDataSO::setKeys() {
    _health = PlayerPrefInt(name() + "health", 0);
    _love = PlayerPrefInt(name() + "love", 0);
    _energy = PlayerPrefInt(name() + "energy", 0);
    _level = PlayerPrefInt(name() + "level", 0);
    _xp = PlayerPrefInt(name() + "XP", 0);
}

// The underscore fields expose the preference objects themselves, the properties their current
// values.
void RegisterHorseDataSO(platform::TypeRegistry& registry) {
    platform::RegisterType<HorseDataSO>(registry, "Game::HorseDataSO")
        .Base<platform::DataAsset>()
        .Field("horseName", &HorseDataSO::horseName)
        .Field("horseBreed", &HorseDataSO::horseBreed)
        .Field("height", &HorseDataSO::height)
        .Field("_health", &HorseDataSO::_health)
        .Field("_love", &HorseDataSO::_love)
        .Field("_energy", &HorseDataSO::_energy)
        .Field("_level", &HorseDataSO::_level)
        .Field("_xp", &HorseDataSO::_xp)
        .Field("skin", &HorseDataSO::skin)
        .Field("hair", &HorseDataSO::hair)
        .Field("model", &HorseDataSO::model)
        .ContentFile("models/")
        .Field("isUnlocked", &HorseDataSO::isUnlocked)
        .Field("price", &HorseDataSO::price)
        .Property("health", static_cast<int32_t (HorseDataSO::*)() const>(&HorseDataSO::health))
        .Property("love", static_cast<int32_t (HorseDataSO::*)() const>(&HorseDataSO::love))
        .Property("energy", static_cast<int32_t (HorseDataSO::*)() const>(&HorseDataSO::energy))
        .Property("level", static_cast<int32_t (HorseDataSO::*)() const>(&HorseDataSO::level))
        .Property("xp", static_cast<int32_t (HorseDataSO::*)() const>(&HorseDataSO::xp))
        .Property("isUnlockedKey", &HorseDataSO::isUnlockedKey)
        .Operation("LoadHorseData", &HorseDataSO::LoadHorseData)
        .Operation("SaveHorseData", &HorseDataSO::SaveHorseData)
        .Operation("setKeys", &HorseDataSO::setKeys)
        .Done();
}

}  // namespace Game
