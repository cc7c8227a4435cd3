/*
 * Moves one UI element in a straight line towards another and raises an event once it is close.
 * The target is read anew each frame, so a moving target is followed.
 */
#include "horse/UIFollowAnimation.h"

#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace Game {

void UIFollowAnimation::OnCreate() {
    if (auto* f = follower.get()) {
        const platform::Vector3 p = f->position();
        // Taken once at creation, replacing any authored value. Without a follower the authored
        // one stays.
        originalPosition = {p.x, p.y};
    }
}

void UIFollowAnimation::Update() {
    platform::ui::RectTransform* f = follower.get();
    platform::ui::RectTransform* t = target.get();
    if (!f || !t) return;
    const platform::Vector2 from(f->position());
    const platform::Vector2 to(t->position());
    const platform::Vector2 offset = to - from;
    const float distance = glm::length(offset);
    // At a maxSpeed of 600 and a 0.02 second frame the step is 12: a distance of 30 is covered by
    // 0.4, a distance of 10 lands on the target. At distance 0 the target is taken directly,
    // avoiding a division by zero.
    const float step = maxSpeed * platform::Time::unscaledDeltaTime();
    // A straight step that lands exactly on the target instead of overshooting.
    const platform::Vector2 next = distance <= step ? to : from + offset * (step / distance);
    f->position(platform::Vector3(next, 0.0f));
    // Raised on every update that ends within range, not just on arrival.
    if (glm::length(to - next) < kReachedDistance) onTargetReached.Invoke();
}

void UIFollowAnimation::ResetPosition() {
    if (auto* f = follower.get()) f->position(platform::Vector3(originalPosition, 0.0f));
}

void RegisterUIFollowAnimation(platform::TypeRegistry& registry) {
    platform::RegisterType<UIFollowAnimation>(registry, "Game::UIFollowAnimation")
        .Base<platform::Component>()
        .Field("maxSpeed", &UIFollowAnimation::maxSpeed)
        .Field("follower", &UIFollowAnimation::follower)
        .Field("target", &UIFollowAnimation::target)
        .Field("onTargetReached", &UIFollowAnimation::onTargetReached)
        .Field("originalPosition", &UIFollowAnimation::originalPosition)
        .Operation("ResetPosition", &UIFollowAnimation::ResetPosition)
        .Done();
}

}  // namespace Game
