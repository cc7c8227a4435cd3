// BrixUIAnimator: the base of the UI animators. It owns playing, pausing,
// stopping, the start delay, the choice between real and scaled time, the
// reverse flag and the four events, and runs one five-step pipeline per frame
// that the animators fill in:
//   SetSpeedValues -> UpdateTargetValues -> UpdateDifferenceValues
//   -> UpdateCurrentValues -> HandleAnimationCompletion
// Differences are taken before the values move, so an animator notices that
// it has arrived on the frame after it got there.
//
// Scene use: put an animator next to the element's UI::RectTransform and set
// its fields; by default it plays `timeToStart` seconds after its object is
// activated. Buttons and events call Play, Play(float delay), Stop, Pause and
// Resume by name, and content wires reactions to onAnimationStart and
// onAnimationFinished. A pulsing button, for example, is a
// BrixUITransformAnimation with targetScaleOffset (0.1, 0.1, 0.1), scaleSpeed
// 2 and wrapMode Loop, whose onAnimationFinished calls its own Play(float)
// with 0.4: it swells for half a second, snaps back to its size, and swells
// again 0.4 seconds later.
//
// `speed` is a working-rate multiplier applied on every frame, so any value
// other than 1 changes the animators' rates geometrically (2 doubles them
// each frame). Completion in Hold sets `speed` to 0; Resume restores it.
#pragma once

#include <algorithm>
#include <limits>

#include "foundation/BrixUIElement.h"
#include "platform/core/BindableEvent.h"
#include "platform/core/Math.h"
#include "platform/time/Routine.h"

namespace ZAROZURIV::UI {

// What completion and Stop do.
enum class UIAnimationWrapMode : int32_t { Hold = 0, Loop = 1 };

// One frame's step of an animated value from `from` towards `to` by the
// fraction t (kept within 0..1). It lands on `to` itself once t reaches 1: a
// rounding step short of the target would keep an animation from finishing.
template <typename T>
T StepTowards(const T& from, const T& to, float t) {
    return t >= 1.0f ? to : from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Whether what remains of a single-valued animation counts as nothing.
inline bool Arrived(float difference) {
    return difference <= std::numeric_limits<float>::denorm_min();
}

class BrixUIAnimator : public BrixUIElement {
  public:
    // ---- Playing (bound to buttons and events)
    void Play();
    void Play(float timeToStart);
    void Stop();
    void Pause();
    void Resume();
    virtual void ResetProcessedData();
    void HandleUnscaledDeltaTime();

    bool shouldPlay() const { return shouldPlay_; }
    bool isPlaying() const { return isPlaying_; }

  protected:
    // ---- Moments
    void OnCreate() override;
    void Initialize() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;

    // ---- The pipeline
    virtual void SetSpeedValues();
    virtual void UpdateTargetValues() {}
    virtual void UpdateDifferenceValues() {}
    virtual void UpdateCurrentValues();
    virtual void HandleAnimationCompletion() {}

    // The shared part of completion, run by an animator once its own test passes.
    void FinishAnimation();
    platform::Routine PlayRoutine(float time);

    // ---- Authored
    float speed = 1;
    UIAnimationWrapMode wrapMode = UIAnimationWrapMode::Hold;
    bool playOnActivation = true;
    float timeToStart = 0;
    bool useUnscaledTimeScale = true;
    bool autoReverse = false;
    bool reverse = false;
    bool applyRootMotion = false;
    platform::BindableEvent<> onAnimationStart;
    platform::BindableEvent<> onAnimationFinished;
    platform::BindableEvent<> onAnimationPaused;
    platform::BindableEvent<> onAnimationResumed;

    // ---- Captured at initialisation
    float originalSpeed = 0;
    platform::Vector3 originalPosition{0, 0, 0};
    platform::Quaternion originalRotation{1, 0, 0, 0};
    platform::Vector3 originalScale{1, 1, 1};

    // ---- Run-time state
    float animationTime = 0;
    bool shouldPlay_ = false;
    bool isPlaying_ = false;
    float deltaTime = 0;
    float realtimeSinceStartup = 0;
    float previousTimeSinceStartup = 0;

  private:
    friend void RegisterBrixUIAnimator(platform::TypeRegistry& registry);
};

}  // namespace ZAROZURIV::UI
