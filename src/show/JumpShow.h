// JumpShow ("Game::JumpShow"): what the arena shows of each jump of a show
// run. It listens to the run (the level's Game::GameManager, onJumpScored)
// and, as the horse goes over the judged fence (its Game::ShowFence), has a
// good jump rub the top rail and a bad one knock it down. Every knocked rail
// is faultsPerRail faults, written on the result card's labels beside the
// stars; a round without a knock is a clear round. While the run plays it
// counts the round's elapsed time on timeText. A scene places one, next to
// the run's interface; the crowd and the sounds hang on its events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/ParticleEffect.h"
#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Game {

class GameManager;
class ShowFence;

class JumpShow : public platform::Component {
  public:
    // ---- Authored
    int32_t faultsPerRail = 4;
    std::vector<platform::Ref<platform::ui::Text>> faultsTexts;  // on the result cards
    std::string faultsFormat = "{0} FAULTS";
    std::vector<platform::Ref<platform::ui::Text>> titleTexts;  // the cards' headings
    std::string clearTitle = "CLEAR ROUND!";
    std::string faultsTitle = "ROUND COMPLETE";
    platform::Ref<platform::ui::Text> timeText;  // the elapsed time, "0:12.4"
    // Kicked up where the horse lands after a fence (the colour of the arena's ground).
    platform::Ref<platform::ParticleEffect> landingDust;
    platform::BindableEvent<> onRailRubbed;
    platform::BindableEvent<> onRailKnocked;
    platform::BindableEvent<> onClearRound;    // the run ended without a knock
    platform::BindableEvent<> onFaultyRound;   // ... with one or more
    platform::BindableEvent<int32_t> onJumpLanded;  // the jump's points, as the horse is over

    // ---- The run so far
    int32_t knockedRails() const { return knocked_; }
    int32_t faults() const { return knocked_ * faultsPerRail; }
    float elapsedTime() const { return elapsed_; }
    // Whether the ended run was clear; false while it goes on.
    bool clearRound() const { return ended_ && knocked_ == 0; }
    // How the last jump was judged (-1 before the first).
    int32_t lastPoints() const { return lastPoints_; }
    // Index into the run's jumps of the best jump so far (-1 before the first).
    int32_t bestJump() const { return bestJump_; }
    int32_t landings() const { return landings_; }

    // The run's report of a jump: its points, for the zone it was taken at.
    void JumpScored(int32_t points);

    void OnStart() override;
    void OnDeactivate() override;
    void Update() override;

  private:
    struct Pending {
        platform::Ref<ShowFence> fence;
        int32_t points = 0;
    };
    void Land(const Pending& p);
    void ShowFaults();
    void ShowTime();
    void WatchLanding(const platform::Vector3& horse);

    platform::Ref<GameManager> game_;
    std::vector<Pending> pending_;
    int32_t knocked_ = 0;
    int32_t lastPoints_ = -1, bestJump_ = -1, bestPoints_ = -1;
    float elapsed_ = 0;
    int32_t shownTenths_ = -1;
    int32_t landings_ = 0;
    bool airborne_ = false;
    bool ended_ = false;
};

}  // namespace Game
