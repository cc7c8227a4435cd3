/*
 * Records the ride while it runs and plays back the stretch around its best-scored jump. Each
 * playing frame adds a sample to a ring; JumpOver() marks a crossing, and once enough time has
 * passed Keep() copies the stretch out of the ring into the clip. Play() only asks for the replay:
 * Update() waits until the course rider has stopped, then Begin() sets the camera and Show() moves
 * the real rider through the clip. Stop() puts the rider back where it was.
 */
#include "show/JumpReplay.h"

#include <algorithm>

#include "horse/GameManager.h"
#include "horse/Horse.h"
#include "platform/animation/Controllers.h"
#include "platform/animation/HorseGait.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "show/GameplayCore.h"

namespace Game {

using platform::Quaternion;
using platform::Vector3;

platform::SceneObject* JumpReplay::Rider() const {
    // The course rider moves the horse's rider object, the horse's parent.
    GameManager* game = GameManager::Instance();
    Horse* horse = game ? game->horse.get() : nullptr;
    if (!horse) return nullptr;
    platform::SceneObject* o = horse->sceneObject();
    return o->parent() ? o->parent() : o;
}

// Overwrites the oldest sample once the ring is full. Without a gait the lift is recorded as 0.
void JumpReplay::Record(float now) {
    platform::SceneObject* rider = Rider();
    if (!rider) return;
    auto* gait = rider->GetComponentInChildren<platform::HorseGait>();
    ring_[ringNext_] = {now, rider->position(), rider->rotation(), gait ? gait->jumpLift() : 0.0f};
    ringNext_ = (ringNext_ + 1) % kSamples;
    ringCount_ = std::min(ringCount_ + 1, kSamples);
}

void JumpReplay::JumpOver(int32_t points) {
    platform::SceneObject* rider = Rider();
    // Only a strictly better jump replaces the marked one, so of two equal jumps the earlier is
    // kept. Crossings during playback are ignored.
    if (playing_ || !rider || points <= bestPoints_) return;
    bestPoints_ = points;
    crossedAt_ = clock_;
    // The clip can't be cut yet, as the part after the crossing is still to be ridden. A better
    // jump before this moment moves the mark, and the earlier jump is never cut.
    keepAt_ = clock_ + after;
    crossing_ = rider->position();
    crossingRotation_ = rider->rotation();
}

// Copies the samples from crossedAt_ - before onward, oldest first, replacing the previous clip. A
// negative keepAt_ means no cut is pending.
void JumpReplay::Keep() {
    keepAt_ = -1;
    clipCount_ = 0;
    const float from = crossedAt_ - before;
    for (size_t i = 0; i < ringCount_; ++i) {
        // Adding kSamples before subtracting keeps the unsigned index from wrapping below zero.
        // With 3 samples in a ring not yet full, ringNext_ is 3 and i = 0 gives slot 0; in a full
        // ring it gives ringNext_, the oldest.
        const Sample& s = ring_[(ringNext_ + kSamples - ringCount_ + i) % kSamples];
        if (s.time >= from) clip_[clipCount_++] = s;
    }
}

void JumpReplay::Play() {
    if (keepAt_ >= 0) Keep();  // the round ended before the stretch was whole
    // Show() blends between two samples, so a shorter clip is never played.
    if (!playing_ && clipCount_ >= 2) waiting_ = true;
}

void JumpReplay::Begin() {
    waiting_ = false;
    platform::SceneObject* rider = Rider();
    if (!rider) return;
    // Saved before Show() first moves the rider, because Stop() returns it to this pose.
    restPosition_ = rider->position();
    restRotation_ = rider->rotation();
    playing_ = true;
    playTime_ = 0;
    if (platform::SceneObject* c = camera.get()) {
        // Trackside: off to the right of the horse's way over the fence, a little ahead.
        const Vector3 right = crossingRotation_ * Vector3(1, 0, 0);
        const Vector3 ahead = crossingRotation_ * Vector3(0, 0, 1);
        c->position(crossing_ + right * sideDistance + ahead * 1.5f + Vector3(0, cameraHeight, 0));
        c->LookAt(crossing_ + Vector3(0, lookHeight, 0));
        c->SetActive(true);
    }
    if (hint) hint->SetActive(true);
    if (auto* core = GameplayCore::Instance()) core->EnableControls(false);  // the ride is over
    Show(clip_[0].time);
}

// Also cancels a replay that is still waiting; the rest pose is restored only if playback had
// begun, since otherwise none was saved.
void JumpReplay::Stop() {
    waiting_ = false;
    if (!playing_) return;
    playing_ = false;
    if (camera) camera->SetActive(false);
    if (hint) hint->SetActive(false);
    if (platform::SceneObject* rider = Rider()) {
        rider->position(restPosition_);
        rider->rotation(restRotation_);
    }
}

void JumpReplay::Show(float t) {
    platform::SceneObject* rider = Rider();
    if (!rider) return;
    // Finds the first sample at or after t, or the last one, and blends from the one before it.
    // Between samples at 1.00 and 1.02, t = 1.015 gives u = 0.75. Two samples with the same time
    // give u = 1 instead of a division by zero.
    size_t i = 1;
    while (i + 1 < clipCount_ && clip_[i].time < t) ++i;
    const Sample &a = clip_[i - 1], &b = clip_[i];
    const float span = b.time - a.time;
    const float u = span > 0 ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 1.0f;
    rider->position(glm::mix(a.position, b.position, u));
    rider->rotation(glm::slerp(a.rotation, b.rotation, u));
    // The recorded lift drives the gait too, so the horse's jump follows the clip and not just its
    // path.
    if (auto* gait = rider->GetComponentInChildren<platform::HorseGait>())
        gait->Jump(a.lift + (b.lift - a.lift) * u);
}

void JumpReplay::Update() {
    if (waiting_) {
        // The horse rides out the course first, then the replay begins.
        const auto* course = platform::Engine::Get().FindFirst<platform::CourseRider>();
        if (platform::Input::pointerDown())
            waiting_ = false;  // a tap before it begins skips it too
        else if (!course || !course->riding())
            Begin();
        return;
    }
    if (playing_) {
        // Unscaled time keeps the replay moving at any time scale; rate alone sets its speed, so
        // 0.5 takes twice as long as the ride did.
        playTime_ += platform::Time::unscaledDeltaTime() * rate;
        const float t = clip_[0].time + playTime_;
        if (platform::Input::pointerDown() || t >= clip_[clipCount_ - 1].time) {
            Stop();
            return;
        }
        Show(t);
        return;
    }
    const GameManager* game = GameManager::Instance();
    if (!game || !game->isPlaying) return;
    // The clock advances only while the run is playing, so a pause leaves no gap between samples.
    clock_ += platform::Time::deltaTime();
    Record(clock_);
    // Comes after Record() so that this frame's sample is part of the clip.
    if (keepAt_ >= 0 && clock_ >= keepAt_) Keep();
}

void RegisterJumpReplay(platform::TypeRegistry& registry) {
    platform::RegisterType<JumpReplay>(registry, "Game::JumpReplay")
        .Base<platform::Component>()
        .Field("camera", &JumpReplay::camera)
        .Field("hint", &JumpReplay::hint)
        .Field("before", &JumpReplay::before)
        .Field("after", &JumpReplay::after)
        .Field("rate", &JumpReplay::rate)
        .Field("sideDistance", &JumpReplay::sideDistance)
        .Field("cameraHeight", &JumpReplay::cameraHeight)
        .Field("lookHeight", &JumpReplay::lookHeight)
        .Property("playing", &JumpReplay::playing)
        .Property("waiting", &JumpReplay::waiting)
        .Property("hasClip", &JumpReplay::hasClip)
        .Operation("JumpOver", &JumpReplay::JumpOver)
        .Operation("Play", &JumpReplay::Play)
        .Operation("Stop", &JumpReplay::Stop)
        .Done();
}

}  // namespace Game
