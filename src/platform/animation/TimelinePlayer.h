// TimelinePlayer: plays authored key frames of transforms. Each track moves
// one object (its own when no target is set) through its keys, in local
// space: positions and scales blend linearly, rotations (authored as Euler
// degrees) spherically. Time runs scaled unless useUnscaledTime; at the end
// the player holds the last frame (Hold, still playing), starts again (Loop),
// or stops there (None).
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace platform {

struct TransformKey {
    float time = 0;
    Vector3 position{0, 0, 0};
    Vector3 eulerAngles{0, 0, 0};
    Vector3 scale{1, 1, 1};
};

struct TimelineTrack {
    Ref<SceneObject> target;  // absent: the player's own object
    bool animatePosition = true;
    bool animateRotation = true;
    bool animateScale = false;
    std::vector<TransformKey> keys;  // in time order
};

enum class TimelineWrapMode { Hold = 0, Loop = 1, None = 2 };

class TimelinePlayer : public Component {
  public:
    // ---- Authored
    std::vector<TimelineTrack> tracks;
    bool playOnAwake = false;
    TimelineWrapMode wrapMode = TimelineWrapMode::Hold;
    bool useUnscaledTime = false;

    // ---- Playing
    void Play();   // from where it is (from the start after Stop or an end)
    void Pause();  // keeps the time
    void Stop();   // back to the start; the objects keep their pose
    bool playing() const { return playing_; }
    double time() const { return time_; }
    void time(double t);  // moves the play head and shows that frame
    // The time of the last key of the longest track.
    float duration() const;
    // Puts every track's objects where the keys say for the current time.
    void Evaluate();

    void OnCreate() override;
    void Update() override;

  private:
    bool playing_ = false;
    double time_ = 0;
};

}  // namespace platform
