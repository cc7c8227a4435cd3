/*
 * Plays a sound for a click, choosing the clip by whether the Selectable on the same object is
 * interactable; a click and a direct Play call take the same path.
 */
#include "platform/ui/ButtonSound.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

void ButtonSound::OnPointerClick(PointerEventData&) {
    Play();
}

void ButtonSound::Play() {
    const Selectable* s = GetComponent<Selectable>();
    // An object without a Selectable counts as interactable. When the chosen clip is unset nothing
    // plays; the other is not tried.
    AudioClip* c = (!s || s->IsInteractable()) ? clip.get() : lockedClip.get();
    if (!c) return;
    // A small spread of pitch, so a row of quick taps does not sound mechanical.
    AudioSystem::Current().PlayOneShot(*c, {volume, 1.0f, 0.04f, true, true, this});
}

void RegisterButtonSound(platform::TypeRegistry& registry) {
    RegisterType<ButtonSound>(registry, "UI::ButtonSound")
        .Base<Component>()
        .Field("clip", &ButtonSound::clip)
        .Field("lockedClip", &ButtonSound::lockedClip)
        .Field("volume", &ButtonSound::volume)
        .Operation("Play", &ButtonSound::Play)
        .Done();
}

}  // namespace platform::ui
