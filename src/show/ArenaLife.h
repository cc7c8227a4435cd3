// ArenaLife ("Game::ArenaLife"): the arena around a show run, answering it.
// It sits on the arena's root and finds, below it, the spectators (objects
// named fanPrefix...) and the flags' cloths (named flagCloth), then each frame:
//  - the crowd sits still before the ride, sways while the horse rides,
//    stands and claps for cheerTime after Cheer() (a clear round) and slumps
//    for groanTime after Groan() (a knocked rail);
//  - every flag waves about its pole in the wind.
// The scene wires Cheer and Groan to the run's JumpShow events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace Game {

enum class CrowdState : int32_t { Seated = 0, Swaying = 1, Cheering = 2, Groaning = 3 };

class ArenaLife : public platform::Component {
  public:
    // ---- Authored
    std::string fanPrefix = "Fan";
    std::string flagCloth = "Cloth";
    float swayAngle = 6.0f;  // degrees either side
    float swaySpeed = 2.2f;  // radians per second
    float cheerHeight = 0.22f;
    float cheerTime = 6.0f;
    float groanTime = 1.6f;
    float groanLean = 14.0f;  // degrees forward
    float flagAngle = 14.0f;
    float flagSpeed = 3.1f;

    // ---- What it shows now
    CrowdState state() const { return state_; }
    int32_t fanCount() const { return int32_t(fans_.size()); }
    int32_t flagCount() const { return int32_t(flags_.size()); }

    void Cheer();
    void Groan();

    void OnStart() override;
    void Update() override;

  private:
    struct Part {
        platform::Ref<platform::SceneObject> object;
        platform::Vector3 position{0, 0, 0};
        platform::Quaternion rotation{1, 0, 0, 0};
        float phase = 0;
    };
    void Collect(platform::SceneObject& o);
    void Pose(float t);

    std::vector<Part> fans_, flags_;
    CrowdState state_ = CrowdState::Seated;
    float left_ = 0;  // of a cheer or a groan
    float clock_ = 0;
    bool posed_ = false;  // the fans stand away from rest
};

}  // namespace Game
