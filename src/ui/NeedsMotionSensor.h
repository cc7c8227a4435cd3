// NeedsMotionSensor ("Game::NeedsMotionSensor"): greys out an option that
// only works with a motion sensor (the Tilt control of the settings screen)
// on a device without an accelerometer, and shows `note` ("needs a motion
// sensor") beside it; with a sensor the option is enabled and the note
// hidden. It sits on the option and looks again whenever the sensor comes
// or goes.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Selectable.h"

namespace Game {

class NeedsMotionSensor : public platform::Component {
  public:
    platform::Ref<platform::ui::Selectable> option;  // absent: the first on this object
    platform::Ref<platform::SceneObject> note;

    void OnActivate() override { Show(); }
    void Update() override;

  private:
    void Show();
    int32_t shown_ = -1;  // 1 with a sensor, 0 without
};

}  // namespace Game
