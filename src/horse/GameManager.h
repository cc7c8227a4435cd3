// Game::GameManager: the hub of every scene that shows the player's horse. It
// holds the scene's roster (the Horse component, whose horseData is the
// selected record) and the wallet: coins and gems, each one integer in the
// preference store, read and written there at every access.
//
// In a show level it also runs the jump run: each frame the distance from
// the horse to the jump zone ahead drives the timing slider (GameplayCore's)
// from 1 down to 0; a jump scores by where the slider stands (perfect 2,
// good 1, bad 0), a missed one is taken as soon as the slider leaves the
// good window, and after the last zone the score becomes 0 to 3 stars,
// stored as the level's score, and the level is reported won or failed.
// Scene triggers call IncrementZone as the horse passes each zone. The run's
// panel and its level are found among the scene's components
// (horse/JumpRunPeers.h).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/PlayerPrefInt.h"
#include "foundation/Singleton.h"
#include "platform/core/BindableEvent.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform::ui {
class Slider;
}

namespace Game {

class Horse;
class HorseDataSO;
class JumpRunPanel;

class GameManager : public ZAROZURIV::Core::Singleton<GameManager> {
  public:
    // ---- Roster and wallet
    platform::Ref<Horse> horse;  // the scene's roster
    int32_t coinsRewardPerStar = 350;
    platform::Vector2 goodValue{0, 0};     // x low end, y high end, on the slider's 0..1
    platform::Vector2 PerfectValue{0, 0};  // tested before the good window
    platform::BindableEvent<> onPerfectJump;
    PlayerPrefInt _coins{"Coins", 270};
    PlayerPrefInt _gems{"Gems", 5};

    // Stored balance or the default; a negative write stores 0. No upper bound.
    int32_t currentCoins() const { return _coins.value(); }
    void currentCoins(int32_t value);
    int32_t currentGems() const { return _gems.value(); }
    void currentGems(int32_t value);

    // The record shown now (horse.horseData), or nothing when either is missing.
    HorseDataSO* selectedHorseData() const;

    // ---- Show run
    static constexpr float kZoneMargin = 2.0f;       // the slider reads 0 this near a zone
    static constexpr float kSliderDistance = 10.0f;  // ... and 1 this much farther

    std::vector<platform::Ref<platform::SceneObject>> jumps;  // the course's zones, in order
    bool canJump = false;                                     // a jump is armed for the zone ahead
    float currentScore = 0;                                   // points so far
    int32_t currentJumpZoneIndex = 0;
    float distanceToNextJumpZone = 0;  // to the zone ahead, less kZoneMargin
    bool isPlaying = false;            // the run is in progress
    // After every jump, with its points (0 bad, 1 good, 2 perfect): what
    // the arena shows of it listens here.
    platform::BindableEvent<int32_t> onJumpScored;

    int32_t stars() const { return stars_; }
    void stars(int32_t value) { stars_ = value; }
    // jumps[currentJumpZoneIndex], or nothing when the index is outside the list.
    platform::SceneObject* currentJumpZone() const;
    int32_t Reward() const { return coinsRewardPerStar * stars_; }
    int32_t NetReward() const { return coinsRewardPerStar * stars_; }

    // Arms the jump for zone `index` while playing.
    void SetZoneIndex(int32_t index);
    // On to the next zone, or the end of the run after the last.
    void IncrementZone();
    // Takes the armed jump now, scored by the slider.
    void Jump();
    // Ends the run: stars, then the level's result. Once per run.
    void FinishLevel();
    void CalculateStars();

    // The run has ended; nothing brings it back.
    bool runFinished() const { return runFinished_; }
    // The finish panel pays once per run, however often it is shown.
    bool rewardPaid() const { return rewardPaid_; }
    void MarkRewardPaid() { rewardPaid_ = true; }

    void OnActivate() override { SetZoneIndex(0); }
    void Update() override;

  private:
    // The run's panel, slider and level are found among the scene's
    // components (horse/JumpRunPeers.h): they sit in the show and the
    // level flow, which build on the hub.
    JumpRunPanel* RunPanel();
    platform::ui::Slider* JumpSliderOfRun();

    platform::Ref<platform::Component> runPanel_;
    int32_t stars_ = 0;
    bool runFinished_ = false;
    bool rewardPaid_ = false;
    bool warnedMissing_ = false;
};

}  // namespace Game
