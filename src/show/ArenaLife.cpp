/*
 * Animates the crowd and the flags around the arena by posing scene objects directly. The start
 * gathers the objects below this one together with their rest poses; each frame then settles the
 * crowd's state and poses every part from its rest pose and a running clock. Cheers and groans are
 * timed states that outrank the run's own state until their time is up. The clock runs on scaled
 * time, so a time scale of 0 freezes the whole arena.
 */
#include "show/ArenaLife.h"

#include <cmath>

#include "horse/GameManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace Game {

using platform::Quaternion;
using platform::Vector3;

// Walks the tree depth first. A matched object is not searched further, since its children move
// with it; an empty fanPrefix matches no one instead of everyone.
void ArenaLife::Collect(platform::SceneObject& o) {
    for (auto& child : o.children()) {
        platform::SceneObject& c = *child;
        const std::string& name = c.name();
        // Spreads the parts over nearly a full turn (0 to 6.27 radians) so neighbours don't move
        // in step, yet the same on every run: the first part gets 0, the second 7919 % 628 = 383,
        // so 3.83, the third 1.38.
        const float phase = float((fans_.size() + flags_.size()) * 7919 % 628) / 100.0f;
        if (!fanPrefix.empty() && name.compare(0, fanPrefix.size(), fanPrefix) == 0)
            fans_.push_back({platform::Ref<platform::SceneObject>(&c), c.localPosition(), c.localRotation(), phase});
        else if (name == flagCloth)
            flags_.push_back({platform::Ref<platform::SceneObject>(&c), c.localPosition(), c.localRotation(), phase});
        else
            Collect(c);
    }
}

void ArenaLife::OnStart() {
    // Emptied first so that a repeated start doesn't list a part twice.
    fans_.clear();
    flags_.clear();
    Collect(*sceneObject());
}

// Replaces a groan under way, and a second cheer starts the full time again; Groan() does the same
// the other way round.
void ArenaLife::Cheer() {
    state_ = CrowdState::Cheering;
    left_ = cheerTime;
}

void ArenaLife::Groan() {
    state_ = CrowdState::Groaning;
    left_ = groanTime;
}

void ArenaLife::Update() {
    const float dt = platform::Time::deltaTime();
    clock_ += dt;
    if (state_ == CrowdState::Cheering || state_ == CrowdState::Groaning) {
        left_ -= dt;
        // Falling back to Seated lets the next block choose Swaying in the same frame when the run
        // is still on.
        if (left_ <= 0) state_ = CrowdState::Seated;
    }
    if (state_ == CrowdState::Seated || state_ == CrowdState::Swaying) {
        const GameManager* game = GameManager::Instance();
        state_ = game && game->isPlaying ? CrowdState::Swaying : CrowdState::Seated;
    }
    Pose(clock_);
}

void ArenaLife::Pose(float t) {
    const Vector3 up(0, 1, 0), ahead(1, 0, 0), side(0, 0, 1);
    // Flags wave about their pole (the cloth's parent's origin).
    for (const Part& f : flags_) {
        platform::SceneObject* o = f.object.get();
        if (!o) continue;
        const float a = glm::radians(flagAngle) * std::sin(flagSpeed * t + f.phase);
        const Quaternion turn = glm::angleAxis(a, up);
        // Turning the rest position as well as the rotation swings the cloth around the parent's
        // origin; turning the rotation alone would spin it about its own.
        o->localPosition(turn * f.position);
        o->localRotation(turn * f.rotation);
    }
    // A seated crowd is left at rest, and costs nothing.
    if (state_ == CrowdState::Seated) {
        // posed_ makes the return to rest happen once: the first seated frame restores the fans,
        // later ones leave here.
        if (!posed_) return;
        for (const Part& p : fans_)
            if (platform::SceneObject* o = p.object.get()) {
                o->localPosition(p.position);
                o->localRotation(p.rotation);
            }
        posed_ = false;
        return;
    }
    posed_ = true;
    for (const Part& p : fans_) {
        platform::SceneObject* o = p.object.get();
        if (!o) continue;
        // Each pose starts from the rest pose, not from the last frame, so offsets can't pile up.
        // With cheerHeight 0.22 a cheer lifts a fan between 0.132 and 0.22, never back down to the
        // seat.
        Vector3 at = p.position;
        Quaternion turn(1, 0, 0, 0);
        if (state_ == CrowdState::Swaying) {
            turn = glm::angleAxis(glm::radians(swayAngle) * std::sin(swaySpeed * t + p.phase), side);
        } else if (state_ == CrowdState::Cheering) {
            // On their feet, bouncing and clapping.
            at.y += cheerHeight * (0.6f + 0.4f * std::abs(std::sin(7.0f * t + p.phase)));
            turn = glm::angleAxis(glm::radians(4.0f) * std::sin(9.0f * t + p.phase), side);
        } else {
            at.y -= 0.06f;
            turn = glm::angleAxis(glm::radians(groanLean), ahead);
        }
        o->localPosition(at);
        // The turn is applied after the rest rotation, in the parent's axes, so fans facing
        // different ways lean along the same axis.
        o->localRotation(turn * p.rotation);
    }
}

void RegisterArenaLife(platform::TypeRegistry& registry) {
    platform::RegisterEnum<CrowdState>(registry, "Game::CrowdState",
                                       {{"Seated", CrowdState::Seated},
                                        {"Swaying", CrowdState::Swaying},
                                        {"Cheering", CrowdState::Cheering},
                                        {"Groaning", CrowdState::Groaning}});
    platform::RegisterType<ArenaLife>(registry, "Game::ArenaLife")
        .Base<platform::Component>()
        .Field("fanPrefix", &ArenaLife::fanPrefix)
        .Field("flagCloth", &ArenaLife::flagCloth)
        .Field("swayAngle", &ArenaLife::swayAngle)
        .Field("swaySpeed", &ArenaLife::swaySpeed)
        .Field("cheerHeight", &ArenaLife::cheerHeight)
        .Field("cheerTime", &ArenaLife::cheerTime)
        .Field("groanTime", &ArenaLife::groanTime)
        .Field("groanLean", &ArenaLife::groanLean)
        .Field("flagAngle", &ArenaLife::flagAngle)
        .Field("flagSpeed", &ArenaLife::flagSpeed)
        .Property("state", &ArenaLife::state)
        .Property("fanCount", &ArenaLife::fanCount)
        .Property("flagCount", &ArenaLife::flagCount)
        .Operation("Cheer", &ArenaLife::Cheer)
        .Operation("Groan", &ArenaLife::Groan)
        .Done();
}

}  // namespace Game
