// JumpReplay ("Game::JumpReplay"): at the end of a show round, the best jump
// once more from a trackside camera, before the result card comes up. While
// the run rides it keeps the last moments of the ridden horse (its place,
// heading and lift over the fence); when the arena's JumpShow reports a jump
// over its fence better than any before (JumpOver, with its points) it keeps
// the stretch from `before` seconds ahead of the fence to `after` past it.
// Play (wired to the round's end) waits for the horse to ride out the
// course, then shows `camera` beside that fence and `hint`, and plays the
// stretch at `rate` of real time; a tap ends it early (or, before it
// begins, skips it). The horse is put back where the ride ended. The
// stretch is short enough to end before the card.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Game {

class JumpReplay : public platform::Component {
  public:
    // ---- Authored
    platform::Ref<platform::SceneObject> camera;  // inactive until a replay
    platform::Ref<platform::SceneObject> hint;    // "REPLAY, tap to skip"
    float before = 0.9f;  // seconds of the approach kept
    float after = 0.8f;   // and of the landing
    float rate = 0.75f;   // playback speed, of real time
    float sideDistance = 7.5f;
    float cameraHeight = 1.8f;
    float lookHeight = 1.2f;  // the point looked at, above the horse's way over the fence

    // ---- State
    bool playing() const { return playing_; }
    bool waiting() const { return waiting_; }  // for the ride to end
    bool hasClip() const { return clipCount_ > 0; }

    // The horse is over a fence now, after a jump of these points.
    void JumpOver(int32_t points);
    void Play();
    void Stop();

    void Update() override;

  private:
    struct Sample {
        float time = 0;
        platform::Vector3 position{0, 0, 0};
        platform::Quaternion rotation{1, 0, 0, 0};
        float lift = 0;
    };
    static constexpr size_t kSamples = 256;
    platform::SceneObject* Rider() const;
    void Begin();
    void Record(float now);
    void Keep();
    void Show(float t);

    std::array<Sample, kSamples> ring_{}, clip_{};
    size_t ringNext_ = 0, ringCount_ = 0, clipCount_ = 0;
    float clock_ = 0;
    float keepAt_ = -1, crossedAt_ = 0;  // when to keep the stretch, and its fence moment
    int32_t bestPoints_ = -1;
    platform::Vector3 crossing_{0, 0, 0};
    platform::Quaternion crossingRotation_{1, 0, 0, 0};
    bool playing_ = false, waiting_ = false;
    float playTime_ = 0;
    platform::Vector3 restPosition_{0, 0, 0};
    platform::Quaternion restRotation_{1, 0, 0, 0};
};

}  // namespace Game
