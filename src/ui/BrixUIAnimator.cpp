/*
 * Runs the shared life of a UI animation: start, pause, stop, finish and return to the captured
 * pose. Update advances only while both shouldPlay_ and isPlaying_ are true. Pausing or finishing
 * in Hold clears only isPlaying_, while ResetProcessedData clears both and restores the values
 * Initialize captured. Derived animators fill in the virtual steps and call FinishAnimation once
 * their own arrival test passes.
 */
#include "ui/BrixUIAnimator.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace ZAROZURIV::UI {

void RegisterBrixUIAnimator(platform::TypeRegistry& registry) {
    platform::RegisterEnum<UIAnimationWrapMode>(
        registry, "ZAROZURIV::UI::UIAnimationWrapMode",
        {{"Hold", UIAnimationWrapMode::Hold}, {"Loop", UIAnimationWrapMode::Loop}});
    platform::RegisterType<BrixUIAnimator>(registry, "ZAROZURIV::UI::BrixUIAnimator")
        .Base<BrixUIElement>()
        .Field("speed", &BrixUIAnimator::speed)
        .Field("wrapMode", &BrixUIAnimator::wrapMode)
        .Field("playOnActivation", &BrixUIAnimator::playOnActivation)
        .Field("timeToStart", &BrixUIAnimator::timeToStart)
        .Field("useUnscaledTimeScale", &BrixUIAnimator::useUnscaledTimeScale)
        .Field("autoReverse", &BrixUIAnimator::autoReverse)
        .Field("reverse", &BrixUIAnimator::reverse)
        .Field("applyRootMotion", &BrixUIAnimator::applyRootMotion)
        .Field("onAnimationStart", &BrixUIAnimator::onAnimationStart)
        .Field("onAnimationFinished", &BrixUIAnimator::onAnimationFinished)
        .Field("onAnimationPaused", &BrixUIAnimator::onAnimationPaused)
        .Field("onAnimationResumed", &BrixUIAnimator::onAnimationResumed)
        .Property("shouldPlay", &BrixUIAnimator::shouldPlay)
        .Property("isPlaying", &BrixUIAnimator::isPlaying)
        .Operation("Play", static_cast<void (BrixUIAnimator::*)()>(&BrixUIAnimator::Play))
        .Operation("Play", static_cast<void (BrixUIAnimator::*)(float)>(&BrixUIAnimator::Play))
        .Operation("Stop", &BrixUIAnimator::Stop)
        .Operation("Pause", &BrixUIAnimator::Pause)
        .Operation("Resume", &BrixUIAnimator::Resume)
        .Operation("ResetProcessedData", &BrixUIAnimator::ResetProcessedData)
        .Done();
}

// ---- Creation ---------------------------------------------------------------------

void BrixUIAnimator::OnCreate() {
    previousTimeSinceStartup = float(platform::Time::realtimeSinceStartup());
    Initialize();
}

// Everything captured here is what ResetProcessedData goes back to, so it must run before an
// animation has moved the element.
void BrixUIAnimator::Initialize() {
    BrixUIElement::Initialize();
    originalSpeed = speed;
    if (platform::ui::RectTransform* rt = rectTransform_.get()) {
        const platform::Vector2 p = rt->anchoredPosition();
        originalPosition = {p.x, p.y, 0};
    }
    originalRotation = object().localRotation();
    originalScale = object().localScale();
}

// ---- Activation ---------------------------------------------------------------------

void BrixUIAnimator::OnActivate() {
    // isPlaying_ turns true only after the wait in PlayRoutine, so this check does not notice a
    // start that is still pending.
    if (playOnActivation && !isPlaying_) StartRoutine(PlayRoutine(timeToStart));
}

void BrixUIAnimator::OnDeactivate() {
    // Tests shouldPlay_ rather than isPlaying_, so a paused animation, or one that finished in
    // Hold, also returns to its start pose. With applyRootMotion on, the reached pose stays.
    if (shouldPlay_ && !applyRootMotion) ResetProcessedData();
}

platform::Routine BrixUIAnimator::PlayRoutine(float time) {
    if (useUnscaledTimeScale)
        co_await platform::WaitRealSeconds{time};
    else
        co_await platform::WaitSeconds{time};
    // Both flags are set after the wait and before the event, so nothing moves during the delay
    // and a listener already sees isPlaying() as true.
    shouldPlay_ = true;
    isPlaying_ = true;
    onAnimationStart.Invoke();
}

// ---- Operations ---------------------------------------------------------------------

void BrixUIAnimator::Play() {
    shouldPlay_ = true;
    isPlaying_ = true;
    onAnimationStart.Invoke();
}

void BrixUIAnimator::Play(float delay) {
    StartRoutine(PlayRoutine(delay));
}

void BrixUIAnimator::Stop() {
    // Loop returns to the start pose; Hold freezes the element where it stands and leaves
    // shouldPlay_ set, so Resume can carry on from there.
    if (wrapMode == UIAnimationWrapMode::Loop) {
        ResetProcessedData();
        return;
    }
    isPlaying_ = false;
    speed = 0;
}

void BrixUIAnimator::Pause() {
    isPlaying_ = false;
    speed = 0;
    onAnimationPaused.Invoke();
}

void BrixUIAnimator::Resume() {
    isPlaying_ = true;
    // Returns to the speed captured by Initialize, not to the one in force just before Pause.
    // After a reset shouldPlay_ is false, so Resume alone does not start the pipeline.
    speed = originalSpeed;
    onAnimationResumed.Invoke();
}

void BrixUIAnimator::HandleUnscaledDeltaTime() {
    deltaTime =
        useUnscaledTimeScale ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime();
}

// Virtual, so Stop, OnDeactivate and FinishAnimation also reset the values a derived animator
// adds. An override has to call this base version to clear the flags and restore the pose.
void BrixUIAnimator::ResetProcessedData() {
    shouldPlay_ = false;
    isPlaying_ = false;
    animationTime = 0;
    speed = originalSpeed;
    if (platform::ui::RectTransform* rt = rectTransform_.get())
        rt->anchoredPosition({originalPosition.x, originalPosition.y});
    if (platform::SceneObject* o = sceneObject()) {
        o->localRotation(originalRotation);
        o->localScale(originalScale);
    }
}

// ---- The pipeline -------------------------------------------------------------------

void BrixUIAnimator::Update() {
    HandleUnscaledDeltaTime();
    if (!isPlaying_ || !shouldPlay_) return;
    SetSpeedValues();
    UpdateTargetValues();
    UpdateDifferenceValues();
    UpdateCurrentValues();
    HandleAnimationCompletion();
}

void BrixUIAnimator::SetSpeedValues() {
    if (!reverse) return;
    // The flag is used up here, so one request flips the sign once instead of on every frame.
    reverse = false;
    speed = -speed;
}

void BrixUIAnimator::UpdateCurrentValues() {
    animationTime += speed * platform::Time::deltaTime();
}

void BrixUIAnimator::FinishAnimation() {
    // The event comes before the state changes, so a listener's direct Play() is undone by the
    // lines below, while Play(0.4) sets the flags after its wait and lasts.
    onAnimationFinished.Invoke();
    if (autoReverse) reverse = true;
    if (wrapMode == UIAnimationWrapMode::Loop) {
        ResetProcessedData();
        return;
    }
    isPlaying_ = false;
    speed = 0;
}

}  // namespace ZAROZURIV::UI
