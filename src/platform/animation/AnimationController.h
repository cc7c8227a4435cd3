// AnimationController: a horse's (or any model's) animation state machine as
// the game sees it: integer parameters, set by name or by an identifier
// computed once from the name (StringToHash), and a table of what each value
// of the state parameter stands for: a named state and the motion it plays
// (none, walk, run), which the horse model and the locomotion read.
// Registered as "Animation::AnimationController"; a horse declares e.g.
//   stateParameter "state", states [{0,"Idle",None} ... {6,"Walk",Walk}, {7,"Run",Run}]
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/scene/Component.h"

namespace platform {

enum class AnimationMotion { None = 0, Walk = 1, Run = 2 };

struct AnimatorParameter {
    std::string name;
    int32_t defaultValue = 0;
};

struct AnimationStateInfo {
    int32_t value = 0;  // the state parameter's value that selects it
    std::string name;
    AnimationMotion motion = AnimationMotion::None;
};

class AnimationController : public Component {
  public:
    // ---- Authored
    std::vector<AnimatorParameter> parameters;
    // Always a parameter, declared or not.
    std::string stateParameter = "state";
    std::vector<AnimationStateInfo> states;

    // The identifier of a parameter name (the same for the same name, in every run).
    static int32_t StringToHash(std::string_view name);

    // ---- Parameters. Unknown ones are reported as a warning and ignored.
    void SetInteger(std::string_view name, int32_t value);
    void SetInteger(int32_t id, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    int32_t GetInteger(int32_t id) const;
    bool HasParameter(int32_t id) const;
    // Declares a parameter from code.
    void AddParameter(const std::string& name, int32_t defaultValue = 0);

    // ---- The state the state parameter stands for
    const AnimationStateInfo* currentState() const;  // nullptr for a value without an entry
    std::string currentStateName() const;
    AnimationMotion motion() const;
    // Scaled seconds since the state parameter last changed value.
    float stateTime() const { return stateTime_; }

    // Raised on every SetInteger of a known parameter, changed or not: (id, value).
    Callback<int32_t, int32_t> onIntegerSet;

    void Update() override;

  private:
    struct Slot {
        int32_t id;
        std::string name;
        int32_t value;
    };
    void Build() const;
    const Slot* Find(int32_t id) const;

    mutable std::vector<Slot> slots_;
    mutable bool built_ = false;
    float stateTime_ = 0;
};

}  // namespace platform
