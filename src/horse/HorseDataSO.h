// HorseDataSO: one horse of the roster. Texts, price and looks are authored
// with the asset; the five statistics live only in the preference store
// (through PlayerPrefInt, keyed by the asset's own name) and the unlock flag
// is read from the store on activation and written back on deactivation.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/PlayerPrefInt.h"
#include "horse/MaterialSlots.h"
#include "platform/content/DataAsset.h"

namespace Game {

class HorseDataSO : public platform::DataAsset {
  public:
    std::string horseName;
    std::string horseBreed;
    std::string height;  // as the stable panel shows it ("15 hands (1.52 m)")
    PlayerPrefInt _health;
    PlayerPrefInt _love;
    PlayerPrefInt _energy;
    PlayerPrefInt _level;
    PlayerPrefInt _xp;
    ZAROZURIV::Utils::MaterialRef skin;  // for the skin slots of the horse model
    ZAROZURIV::Utils::MaterialRef hair;  // for the hair slots
    std::string model;  // the breed's model below content/models; empty keeps the one shown
    bool isUnlocked = false;             // the authored value holds until one is stored
    int32_t price = 0;

    // ---- Statistics: read and written in the store at once
    int32_t health() const { return _health.value(); }
    void health(int32_t v);  // clamped to 0..100
    int32_t love() const { return _love.value(); }
    void love(int32_t v);  // clamped to 0..100
    int32_t energy() const { return _energy.value(); }
    void energy(int32_t v) { _energy.value(v); }
    int32_t level() const { return _level.value(); }
    void level(int32_t v) { _level.value(v); }
    int32_t xp() const { return _xp.value(); }
    void xp(int32_t v) { _xp.value(v); }

    // The bool key of the unlock flag: the record name + "isUnlocked".
    std::string isUnlockedKey() const;

    void LoadHorseData();
    void SaveHorseData();
    // Authoring: keys from the record name, default 0.
    void setKeys();

    void OnActivate() override { LoadHorseData(); }
    void OnDeactivate() override { SaveHorseData(); }
};

}  // namespace Game
