// LevelSelection: the toolkit's generic level list screen. With autoGenerate
// it clones its LevelUI template once per level of its list under `content`;
// a click on an unlocked level loads scene 1 through the toolkit loader.
// (The show championships use their own selection screen.)
#pragma once

#include "levels/LevelUI.h"
#include "levels/LevelsData.h"
#include "platform/ui/RectTransform.h"

namespace ZAROZURIV::LevelManagement {

class LevelSelection : public platform::Component {
  public:
    bool autoGenerate = false;
    platform::Ref<platform::ui::RectTransform> content;
    platform::Ref<LevelUI> levelUITemplate;
    platform::Ref<LevelsData> levelsData;

    void OnCreate() override { Initialize(); }
    void Initialize();
    virtual void AutoGenerateLevelSelectionButtons();
    virtual void LevelUIClicked(LevelData* data);
};

}  // namespace ZAROZURIV::LevelManagement
