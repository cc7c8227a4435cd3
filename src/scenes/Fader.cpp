/*
 * Fades a canvas group's alpha between 0 and 1 and blocks raycasts meanwhile. FadeIn and FadeOut
 * go through StartFade, which sets both ends of the fade, and Update then calls Advance each frame
 * until the target is reached and isFading drops.
 */
#include "scenes/Fader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"

using platform::ui::CanvasGroup;

void Fader::OnCreate() {
    Singleton::OnCreate();
    canvasGroup = GetComponent<CanvasGroup>();
}

void Fader::Update() {
    if (isFading) Advance(platform::Time::unscaledDeltaTime());
}

void Fader::StartFade(float from, float to) {
    sourceAlpha = from;
    targetAlpha = to;
    isFading = true;
    if (CanvasGroup* group = canvasGroup.get()) {
        group->blocksRaycasts(true);
        group->alpha(from);
    }
    // A fade that takes no time is over before the next frame.
    Advance(0);
}

void Fader::FadeIn() {
    StartFade(1, 0);
}
void Fader::FadeOut() {
    StartFade(0, 1);
}

// The wait counts from the start of the fade in, not from its end. With wait 3, fadeTimer 1 and
// fadeSpeed 0 the screen stays clear for about 2 seconds before it darkens.
void Fader::FadeInOut(float wait) {
    StartRoutine(FadeInOutRoutine(wait));
}

platform::Routine Fader::FadeInOutRoutine(float wait) {
    FadeIn();
    co_await platform::WaitRealSeconds{wait};
    FadeOut();
}

void Fader::Advance(float realSeconds) {
    CanvasGroup* group = canvasGroup.get();
    if (!group) {
        // No overlay to move: nothing can stay blocked.
        isFading = false;
        return;
    }
    const float distance = std::fabs(targetAlpha - sourceAlpha);
    // With fadeSpeed 0, fadeTimer 2 and a distance of 1 the rate is 0.5, so a frame of 0.1 seconds
    // moves alpha by 0.05.
    float rate = fadeSpeed > 0 ? fadeSpeed : (fadeTimer > 0 ? distance / fadeTimer : 0);
    float alpha = group->alpha();
    // Written as a negation so that a rate that is not a number also jumps straight to the target.
    if (!(rate > 0) || !std::isfinite(rate)) {
        alpha = targetAlpha;
    } else {
        const float step = rate * realSeconds;
        // Limiting the step to targetAlpha makes alpha land on it exactly, which the equality test
        // below relies on.
        alpha = alpha < targetAlpha ? std::min(targetAlpha, alpha + step)
                                    : std::max(targetAlpha, alpha - step);
    }
    if (std::fabs(alpha - targetAlpha) < std::numeric_limits<float>::denorm_min())
        alpha = targetAlpha;
    group->alpha(alpha);
    if (alpha == targetAlpha) {
        isFading = false;
        group->blocksRaycasts(false);
    }
}

// canvasGroup, sourceAlpha and targetAlpha are left out: OnCreate and StartFade set them at run
// time.
void RegisterFader(platform::TypeRegistry& registry) {
    platform::RegisterType<Fader>(registry, "Fader")
        .Base<platform::Component>()
        .Field("destroyOnLoad", &Fader::destroyOnLoad)
        .Field("fadeTimer", &Fader::fadeTimer)
        .Field("fadeSpeed", &Fader::fadeSpeed)
        .Field("isFading", &Fader::isFading)
        .Operation("FadeIn", &Fader::FadeIn)
        .Operation("FadeOut", &Fader::FadeOut)
        .Operation("FadeInOut", &Fader::FadeInOut)
        .Done();
}
