// Fader: the full-screen overlay that darkens the screen (FadeOut) or clears
// it (FadeIn), blocking all input while a fade runs. Place it on an overlay
// object with a canvas group; buttons and events call its operations. Fades
// run on real time, so they also run while the game is paused.
#pragma once

#include "foundation/Singleton.h"
#include "platform/time/Routine.h"

namespace platform::ui {
class CanvasGroup;
}

class Fader : public ZAROZURIV::Core::Singleton<Fader> {
  public:
    // Real seconds a whole fade takes; 0 or less (or not a number) ends a fade at once.
    float fadeTimer = 1.0f;
    platform::Ref<platform::ui::CanvasGroup> canvasGroup;  // found on creation
    // Alpha per real second; when above 0 it sets the pace instead of fadeTimer.
    float fadeSpeed = 0;
    bool isFading = false;
    float targetAlpha = 0;
    float sourceAlpha = 0;

    void OnCreate() override;
    void Update() override;

    void FadeIn();
    void FadeOut();
    void FadeInOut(float wait);
    platform::Routine FadeInOutRoutine(float wait);

  private:
    void StartFade(float from, float to);
    void Advance(float realSeconds);
};
