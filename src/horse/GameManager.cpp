/*
 * Keeps wallet balances from going below zero and drives a jump run from zone to zone.
 * SetZoneIndex arms a jump, Update turns the distance to that zone into a slider value, and Jump
 * disarms and scores it. IncrementZone arms the next zone or, after the last one, calls
 * FinishLevel, which turns the score into stars and reports the result. isPlaying gates measuring
 * and arming, while canJump lets each armed jump score only once.
 */
#include "horse/GameManager.h"

#include <algorithm>

#include "horse/Horse.h"
#include "horse/HorseDataSO.h"
#include "horse/JumpRunPeers.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Slider.h"

namespace Game {

void GameManager::currentCoins(int32_t value) {
    _coins.value(std::max(value, 0));
}

void GameManager::currentGems(int32_t value) {
    _gems.value(std::max(value, 0));
}

HorseDataSO* GameManager::selectedHorseData() const {
    Horse* roster = horse.get();
    return roster ? roster->horseData.get() : nullptr;
}

// ---- Show run

namespace {
using platform::Log;

// Gives null when there is no current engine as well as when the search finds nothing, so callers
// test one pointer for both cases.
template <typename Peer>
Peer* FindPeer() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->FindFirst<Peer>() : nullptr;
}
}  // namespace

// The show's GameplayCore, kept while it lives so a frame does not search the
// scene; a run without one says so as a missing singleton does.
JumpRunPanel* GameManager::RunPanel() {
    // An unset reference fails this cast too, so the search below runs again.
    if (auto* kept = dynamic_cast<JumpRunPanel*>(runPanel_.get())) return kept;
    JumpRunPanel* panel = FindPeer<JumpRunPanel>();
    // A failed search stores null here, which makes the next call search again instead of keeping
    // the failure.
    runPanel_ = dynamic_cast<platform::Component*>(panel);
    if (!panel) Log::Error("There is No Instance Available of type: GameplayCore !");
    return panel;
}

platform::ui::Slider* GameManager::JumpSliderOfRun() {
    JumpRunPanel* panel = RunPanel();
    return panel ? panel->runSlider() : nullptr;
}

platform::SceneObject* GameManager::currentJumpZone() const {
    // The sign is tested before the cast to size_t, where -1 would turn into a huge index.
    if (currentJumpZoneIndex < 0 || currentJumpZoneIndex >= int32_t(jumps.size())) return nullptr;
    return jumps[size_t(currentJumpZoneIndex)].get();
}

void GameManager::Update() {
    if (!isPlaying) return;
    platform::SceneObject* zone = currentJumpZone();
    Horse* rider = horse.get();
    if (!zone || !rider) {
        // Update comes here every frame while something is missing, so the flag limits the warning
        // to one.
        if (!warnedMissing_)
            Log::Warning(
                Log::Format("GameManager: the run has no {0}; the distance is not measured",
                            !rider ? "horse" : "jump zone " + std::to_string(currentJumpZoneIndex)),
                this);
        warnedMissing_ = true;
        return;
    }
    // With the margin of 2 and the span of 10, a horse 7 units from the zone gives 5 and a slider
    // value of 0.5. At 12 units or more the slider gets 1, at 2 or less it gets 0.
    const float d = glm::distance(rider->sceneObject()->position(), zone->position());
    distanceToNextJumpZone = d - kZoneMargin;
    // The distance stays current even between jumps; only the slider waits for an armed one.
    if (!canJump) return;
    platform::ui::Slider* slider = JumpSliderOfRun();
    if (!slider) return;
    slider->value(std::clamp(distanceToNextJumpZone / kSliderDistance, 0.0f, 1.0f));
    // Takes the jump for a player who let the good window pass. With goodValue.x at 0.2 that is
    // just under 4 units from the zone. Jump clears canJump, so this cannot fire again before the
    // next arming.
    if (slider->value() < goodValue.x) Jump();
}

void GameManager::SetZoneIndex(int32_t index) {
    if (!isPlaying) return;
    // A bad index leaves the current zone and the armed state as they were.
    if (index < 0 || index >= int32_t(jumps.size())) {
        Log::Warning(Log::Format("GameManager: there is no jump zone {0} (the course has {1})",
                                 index, jumps.size()),
                     this);
        return;
    }
    currentJumpZoneIndex = index;
    // Back to the far end before arming, so a jump taken before the next Update is not scored by
    // the previous zone's reading.
    if (platform::ui::Slider* slider = JumpSliderOfRun()) slider->value(1.0f);
    canJump = true;
}

void GameManager::IncrementZone() {
    if (!isPlaying) return;
    // With three zones the index goes 0, 1, 2, and the call made at 2 ends the run.
    if (currentJumpZoneIndex + 1 < int32_t(jumps.size()))
        SetZoneIndex(currentJumpZoneIndex + 1);
    else
        FinishLevel();
}

void GameManager::Jump() {
    if (!canJump) return;
    // Disarmed before anything is scored or announced, so a listener that calls Jump again returns
    // at once.
    canJump = false;
    platform::ui::Slider* slider = JumpSliderOfRun();
    const float v = slider ? slider->value() : 0.0f;
    JumpRunPanel* panel = RunPanel();
    int32_t points = 0;
    // Both ends of each window count, and the perfect window may lie inside the good one because
    // it is tested first. With good 0.2 to 0.6 and perfect 0.3 to 0.4, a value of 0.35 earns 2,
    // 0.5 earns 1 and 0.7 earns 0.
    if (PerfectValue.x <= v && v <= PerfectValue.y) {
        if (panel) panel->ShowJumpScore(2);
        currentScore += 2.0f;
        points = 2;
        onPerfectJump.Invoke();
    } else if (goodValue.x <= v && v <= goodValue.y) {
        if (panel) panel->ShowJumpScore(1);
        currentScore += 1.0f;
        points = 1;
    } else if (panel) {
        panel->ShowJumpScore(0);
    }
    // Runs after the score is updated and, on a perfect jump, after onPerfectJump.
    onJumpScored.Invoke(points);
}

void GameManager::FinishLevel() {
    if (runFinished_) {
        Log::Warning("GameManager: the run has already finished", this);
        return;
    }
    // All three flags change before the level is told, so calls coming back from it can neither
    // score nor finish the run again.
    runFinished_ = true;
    isPlaying = false;
    canJump = false;
    // Must come before the report below, which picks won or failed from stars_.
    CalculateStars();
    auto* level = FindPeer<JumpRunLevel>();
    if (!level) {
        Log::Warning("GameManager: there is no Level in the scene to report the run to", this);
        return;
    }
    if (stars_ >= 1)
        level->FinishLevel();
    else
        level->LevelFailed();
}

void GameManager::CalculateStars() {
    const size_t zones = jumps.size();
    // A course without zones has nothing to score.
    const float x = zones ? currentScore / (2.0f * float(zones)) : 0.0f;
    // The share is taken of 2 points per zone. On five zones the best score is 10, so 8 points
    // give 3 stars, 4 give 2, 2 give 1, and a single point gives none.
    stars_ = x >= 0.8f ? 3 : x >= 0.4f ? 2 : x >= 0.2f ? 1 : 0;
    if (auto* manager = FindPeer<JumpRunStars>())
        manager->SetStar(stars_);
    else
        Log::Warning("GameManager: there is no PrisonLevelManager in the scene to keep the stars",
                     this);
}

namespace {
using Getter = int32_t (GameManager::*)() const;
using Setter = void (GameManager::*)(int32_t);
}  // namespace

// Getter and setter share one name, so the casts pick the overload: the getter becomes a property,
// the setter an operation.
void RegisterGameManager(platform::TypeRegistry& registry) {
    platform::RegisterType<GameManager>(registry, "Game::GameManager")
        .Base<platform::Component>()
        .Field("destroyOnLoad", &GameManager::destroyOnLoad)
        .Field("horse", &GameManager::horse)
        .Field("coinsRewardPerStar", &GameManager::coinsRewardPerStar)
        .Field("goodValue", &GameManager::goodValue)
        .Field("PerfectValue", &GameManager::PerfectValue)
        .Field("onPerfectJump", &GameManager::onPerfectJump)
        .Field("_coins", &GameManager::_coins)
        .Field("_gems", &GameManager::_gems)
        .Field("jumps", &GameManager::jumps)
        .Field("canJump", &GameManager::canJump)
        .Field("currentScore", &GameManager::currentScore)
        .Field("currentJumpZoneIndex", &GameManager::currentJumpZoneIndex)
        .Field("distanceToNextJumpZone", &GameManager::distanceToNextJumpZone)
        .Field("isPlaying", &GameManager::isPlaying)
        .Field("onJumpScored", &GameManager::onJumpScored)
        .Property("stars", static_cast<Getter>(&GameManager::stars))
        .Property("currentJumpZone", &GameManager::currentJumpZone)
        .Property("Reward", &GameManager::Reward)
        .Property("NetReward", &GameManager::NetReward)
        .Property("runFinished", &GameManager::runFinished)
        .Property("rewardPaid", &GameManager::rewardPaid)
        .Property("currentCoins", static_cast<Getter>(&GameManager::currentCoins))
        .Property("currentGems", static_cast<Getter>(&GameManager::currentGems))
        .Property("Instance", &GameManager::Instance)
        .Operation("currentCoins", static_cast<Setter>(&GameManager::currentCoins))
        .Operation("currentGems", static_cast<Setter>(&GameManager::currentGems))
        .Operation("stars", static_cast<Setter>(&GameManager::stars))
        .Operation("SetZoneIndex", &GameManager::SetZoneIndex)
        .Operation("IncrementZone", &GameManager::IncrementZone)
        .Operation("Jump", &GameManager::Jump)
        .Operation("FinishLevel", &GameManager::FinishLevel)
        .Operation("CalculateStars", &GameManager::CalculateStars)
        .Done();
}

}  // namespace Game
