/*
 * Rub and Knock set the rail's state, and Update plays it out as a dying rattle or a fall. OnStart
 * must have run before either, because both put the rail back to the rest pose stored there. A
 * knock is final: later calls to Rub or Knock return at once, and Fall runs until the rail has
 * settled.
 */
#include "show/ShowFence.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace Game {

using platform::Vector3;

void ShowFence::OnStart() {
    if (!topRail) return;
    // The local pose is what rattling and knocking restore; the world position serves railTravel
    // as its starting point.
    railRest_ = topRail->localPosition();
    railRestRotation_ = topRail->localRotation();
    railRestWorld_ = topRail->position();
}

// Without a top rail this is 0, because railPosition falls back to the fence's root.
float ShowFence::railHeight() const {
    return railPosition().y - sceneObject()->position().y;
}

float ShowFence::railTravel() const {
    return topRail ? glm::distance(topRail->position(), railRestWorld_) : 0.0f;
}

Vector3 ShowFence::railPosition() const {
    return topRail ? topRail->position() : sceneObject()->position();
}

void ShowFence::Rub() {
    if (knocked_ || !topRail) return;
    rubbed_ = true;
    // A rub during a rattle starts it again at full length.
    rattle_ = rattleTime;
    onRubbed.Invoke();
}

void ShowFence::Knock() {
    if (knocked_ || !topRail) return;
    knocked_ = true;
    // Ends a running rattle and reseats the rail, so that the fall starts from the cups and Update
    // no longer writes over the pose the physics gives it.
    rattle_ = 0;
    topRail->localPosition(railRest_);
    topRail->localRotation(railRestRotation_);
    if (auto* body = topRail->GetComponent<platform::Rigidbody>()) {
        // Let go before the velocities are set, since a kinematic body is not moved by them.
        body->isKinematic = false;
        const Vector3 along = sceneObject()->forward();
        body->velocity(along * knockSpeed + Vector3(0, knockLift, 0));
        // Rolling forward about the rail's own long axis.
        body->angularVelocity(topRail->right() * (knockSpeed * 3.0f));
    }
    onKnocked.Invoke();
}

void ShowFence::Update() {
    if (rattle_ > 0 && topRail) {
        rattle_ = std::max(0.0f, rattle_ - platform::Time::deltaTime());
        // A shake that dies away: the rail jumps in its cups, ends tipping.
        const float k = rattleTime > 0 ? rattle_ / rattleTime : 0.0f;
        // The swing is a sine over the time gone, scaled by the share of time left. Halfway
        // through 0.7 seconds, t is 0.35 and k is 0.5, so wobble is about 0.33: a tilt of 1.7
        // degrees and a lift of 0.012.
        const float t = rattleTime - rattle_;
        const float wobble = std::sin(t * 38.0f) * k;
        topRail->localPosition(railRest_ + Vector3(0, 0.035f * std::abs(wobble), 0));
        topRail->localRotation(railRestRotation_ *
                               glm::angleAxis(glm::radians(rattleAngle * wobble), Vector3(0, 0, 1)));
        if (rattle_ <= 0) {
            topRail->localPosition(railRest_);
            topRail->localRotation(railRestRotation_);
        }
    }
    if (knocked_ && !settled_ && topRail) Fall(platform::Time::deltaTime());
}

void ShowFence::Fall(float dt) {
    // This is a world height, so it takes the ground to be near y = 0. landed_ lets the dust rise
    // once.
    if (!landed_ && topRail->position().y < 0.35f) {
        landed_ = true;
        if (dust) {
            dust->sceneObject()->position(topRail->position());
            dust->Play();
        }
    }
    auto* body = topRail->GetComponent<platform::Rigidbody>();
    fallen_ += dt;
    const bool still = body && landed_ && glm::length(body->velocity()) < 0.25f &&
                       glm::length(body->angularVelocity()) < 2.0f;
    // Rest must last more than 0.3 seconds without a break; one faster frame starts the count
    // again. Requiring landed_ keeps a slow moment in the air from counting.
    still_ = still ? still_ + dt : 0.0f;
    // A rail without a body settles on the first call, and settleTime ends the wait for one that
    // keeps rolling.
    if (!body || still_ > 0.3f || fallen_ > settleTime) {
        settled_ = true;
        if (body) body->isKinematic = true;
    }
}

void RegisterShowFence(platform::TypeRegistry& registry) {
    platform::RegisterType<ShowFence>(registry, "Game::ShowFence")
        .Base<platform::Component>()
        .Field("topRail", &ShowFence::topRail)
        .Field("dust", &ShowFence::dust)
        .Field("rattleTime", &ShowFence::rattleTime)
        .Field("rattleAngle", &ShowFence::rattleAngle)
        .Field("knockSpeed", &ShowFence::knockSpeed)
        .Field("knockLift", &ShowFence::knockLift)
        .Field("settleTime", &ShowFence::settleTime)
        .Field("onRubbed", &ShowFence::onRubbed)
        .Field("onKnocked", &ShowFence::onKnocked)
        .Property("rubbed", &ShowFence::rubbed)
        .Property("knocked", &ShowFence::knocked)
        .Property("rattling", &ShowFence::rattling)
        .Property("settled", &ShowFence::settled)
        .Property("railHeight", &ShowFence::railHeight)
        .Property("railTravel", &ShowFence::railTravel)
        .Operation("Rub", &ShowFence::Rub)
        .Operation("Knock", &ShowFence::Knock)
        .Done();
}

}  // namespace Game
