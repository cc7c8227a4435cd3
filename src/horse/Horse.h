// Horse: the roster of a scene. It knows the horse records in authored order,
// which one is shown now (selected, or previewed on the selection screen),
// puts the shown record's skin and hair on the model and saves the selection
// under "selectedHorse".
#pragma once

#include <cstdint>
#include <vector>

#include "horse/HorseDataSO.h"
#include "horse/MaterialChanger.h"
#include "platform/scene/Component.h"

namespace Game {

class Horse : public platform::Component {
  public:
    platform::Ref<HorseDataSO> horseData;  // the record shown now
    platform::Ref<ZAROZURIV::Utils::MaterialChanger> skinMaterialChanger;
    platform::Ref<ZAROZURIV::Utils::MaterialChanger> hairMaterialChanger;
    std::vector<platform::Ref<HorseDataSO>> horses;  // the roster, at least one record
    int32_t horseDataIndex = 0;                      // index of horseData in horses

    // The saved selection (clamped into the roster), every record's unlock
    // flag, then UpdateHorse.
    void LoadHorsesData();
    // The selection and every record's unlock flag into the store.
    void SaveHorsesData();
    // Shows horses[horseDataIndex]: its looks on the model, then a refresh of
    // the statistics bar.
    void UpdateHorse();
    // Selects (and saves) the record at index, clamped into the roster.
    void SetHorseDataIndex(int32_t index);
    // Shows the record at index, clamped into the roster, without saving.
    void PreviewHorseDataIndex(int32_t index);

    void OnActivate() override { LoadHorsesData(); }
    void OnDeactivate() override { SaveHorsesData(); }

  private:
    int32_t ClampIndex(int32_t index) const;
};

}  // namespace Game
