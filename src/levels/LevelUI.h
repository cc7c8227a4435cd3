// LevelUI: a panel or button that shows one level record (name, picture,
// description, a lock while the level is locked). The level manager hands
// its start, finish and failure panels the current level; the level list
// screen clones one per level, and a click on an unlocked one reaches the
// screen's LevelSelection.
#pragma once

#include "foundation/BrixUIElement.h"
#include "levels/LevelData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZAROZURIV::LevelManagement {

class LevelUI : public UI::BrixUIElement {
  public:
    platform::Ref<platform::ui::Text> levelName;
    platform::Ref<platform::ui::Image> levelIcon;        // optional
    platform::Ref<platform::ui::Text> levelDescription;  // optional
    platform::Ref<platform::SceneObject> lockedStatus;   // optional, shown while locked
    platform::Ref<LevelData> levelData;                  // the level shown (not authored)

    virtual void SetLevelUIData(LevelData* data);
    virtual void UpdateLevelUI();
    virtual void OnLevelUIClicked();
};

}  // namespace ZAROZURIV::LevelManagement
