/*
 * Keeps a control and its note in step with the presence of an accelerometer. Update compares the
 * current answer with shown_ and calls Show only on a difference, so the scene objects are not
 * rewritten at every update.
 */
#include "ui/NeedsMotionSensor.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace Game {

void NeedsMotionSensor::Update() {
    if (int32_t(platform::Input::hasAccelerometer()) != shown_) Show();
}

void NeedsMotionSensor::Show() {
    const bool sensor = platform::Input::hasAccelerometer();
    shown_ = int32_t(sensor);
    platform::ui::Selectable* s = option ? option.get() : GetComponent<platform::ui::Selectable>();
    if (s) s->interactable(sensor);
    if (note) note->SetActive(!sensor);
}

void RegisterNeedsMotionSensor(platform::TypeRegistry& registry) {
    platform::RegisterType<NeedsMotionSensor>(registry, "Game::NeedsMotionSensor")
        .Base<platform::Component>()
        .Field("option", &NeedsMotionSensor::option)
        .Field("note", &NeedsMotionSensor::note)
        .Done();
}

}  // namespace Game
