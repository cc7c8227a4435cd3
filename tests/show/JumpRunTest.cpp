// The jump run: the slider driven by the distance to the zone ahead, jumps
// scored by the slider, the automatic jump, stars, the level's result three
// real seconds later and the finish panel's reward.
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "show/ShowFixture.h"

namespace show_test {
namespace {

using Game::GameManager;

// SetUp leaves the scene loaded but the run waiting, so a test calls Begin before distances, taps
// and zone changes count.
class JumpRun : public ShowScene {
  protected:
    // The run as the start panel's button begins it.
    void Begin() { core->EnterGameplay(); }
    // Writes the slider by hand and jumps with no frame in between, since a frame would set the
    // slider from the distance again. The score then depends on the value alone, not on where the
    // rider stands.
    void TapAt(float value) {
        slider->value(value);
        core->Jump();
    }
    int Coins() const { return game->currentCoins(); }
    // The feedback shown: some of P, G and B.
    std::string Feedback() const {
        std::string s;
        if (perfect->activeSelf()) s += 'P';
        if (good->activeSelf()) s += 'G';
        if (bad->activeSelf()) s += 'B';
        return s;
    }
};

TEST_F(JumpRun, TheLevelStartsPausedWithTheFirstZoneArmed) {
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(game->isPlaying);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(game->canJump);
    EXPECT_EQ(game->currentJumpZoneIndex, 0);
    Begin();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(game->isPlaying);
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(JumpRun, TheSliderFollowsTheDistanceToTheZoneAhead) {
    Begin();
    // The expected slider is (distance - 2) / 10, capped at 1: 7 units give 5 / 10 = 0.5, while 12
    // gives exactly 1 and 30 would give 2.8. The last case stops at 0.2, the lowest value that
    // does not yet set off the automatic jump.
    struct Case {
        float distance, slider;
    } cases[] = {{30, 1}, {12, 1}, {7, 0.5f}, {4.5f, 0.25f}, {4, 0.2f}};
    for (const Case& c : cases) {
        RideTo(c.distance);
        EXPECT_NEAR(game->distanceToNextJumpZone, c.distance - 2, 1e-4) << c.distance;
        EXPECT_NEAR(slider->value(), c.slider, 1e-5) << c.distance;
        EXPECT_TRUE(game->canJump) << "no automatic jump at " << c.distance;
    }
}

TEST_F(JumpRun, AJumpScoresByTheWindowTheSliderIsIn) {
    struct Case {
        float value;
        float points;
        char feedback;  // P, G or B
        int perfectEvents;
    } cases[] = {
        {0.2f, 1, 'G', 0},  // the good window's low end belongs to it
        {0.6f, 1, 'G', 0},  // ... and its high end
        {0.3f, 2, 'P', 1},  // perfect ends, inside the good window too
        {0.45f, 2, 'P', 1}, {0.375f, 2, 'P', 1}, {0.61f, 0, 'B', 0}, {1.0f, 0, 'B', 0},
    };
    for (const Case& c : cases) {
        Restart();
        Begin();
        int perfects = 0;
        // Added after Restart, because that builds a new GameManager and the listener has to sit
        // on the one under test.
        game->onPerfectJump.AddListener(this, [&] { ++perfects; });
        RideTo(20);
        TapAt(c.value);
        EXPECT_FLOAT_EQ(game->currentScore, c.points) << c.value;
        EXPECT_EQ(Feedback(), std::string(1, c.feedback)) << c.value;
        EXPECT_EQ(perfects, c.perfectEvents) << c.value;
        EXPECT_FALSE(game->canJump);
        // 0.4 would add 2 points if it counted, so an unchanged score shows the tap was ignored.
        TapAt(0.4f);  // one jump per zone
        EXPECT_FLOAT_EQ(game->currentScore, c.points) << c.value;
    }
}

TEST_F(JumpRun, AMissedJumpIsTakenAsSoonAsTheSliderLeavesTheGoodWindow) {
    Begin();
    RideTo(4.0f);  // exactly goodValue.x
    EXPECT_TRUE(game->canJump);
    // 3.9 units give (3.9 - 2) / 10 = 0.19, just under the window's 0.2, so this frame jumps by
    // itself and scores nothing.
    RideTo(3.9f);
    EXPECT_FALSE(game->canJump);
    EXPECT_TRUE(bad->activeSelf());
    EXPECT_FLOAT_EQ(game->currentScore, 0);
    const float held = slider->value();
    RideTo(1.0f);  // no jump armed: the slider is left alone
    EXPECT_FLOAT_EQ(slider->value(), held);
    Pass();
    EXPECT_TRUE(game->canJump);
    EXPECT_EQ(game->currentJumpZoneIndex, 1);
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(JumpRun, NothingMovesWhileTheRunIsNotPlaying) {
    const float before = game->distanceToNextJumpZone;
    RideTo(7);
    EXPECT_FLOAT_EQ(game->distanceToNextJumpZone, before);
    game->IncrementZone();
    game->SetZoneIndex(2);
    EXPECT_EQ(game->currentJumpZoneIndex, 0);
}

TEST_F(JumpRun, PausingAndResumingKeepsTheArmedZone) {
    Begin();
    RideTo(9);
    core->PauseGame(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(controls->activeSelf());
    const float held = slider->value();
    // 3 units would mean a slider of 0.1, under the good window. A frame step that still ran would
    // take the automatic jump here, and canJump would be false after resuming.
    RideTo(3);  // the frame step stops while paused
    EXPECT_FLOAT_EQ(slider->value(), held);
    core->EnterGameplay();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(game->canJump);
    EXPECT_EQ(game->currentJumpZoneIndex, 0);
}

TEST_F(JumpRun, ScoresBecomeStarsAtFourFifthsTwoFifthsAndOneFifthOfTheMaximum) {
    // Three zones at 2 points each make 6 the maximum. A perfect tap such as 0.4 gives 2, a good
    // one such as 0.5 gives 1 and 0.9 gives none; 4 of 6 is 0.67, short of four fifths, so it
    // earns two stars.
    struct Case {
        std::vector<float> taps;  // slider values, one per zone
        int stars;
    } cases[] = {
        {{0.4f, 0.4f, 0.4f}, 3},  // 6 of 6
        {{0.4f, 0.4f, 0.5f}, 3},  // 5 of 6: 0.83
        {{0.4f, 0.4f, 0.9f}, 2},  // 4 of 6
        {{0.4f, 0.5f, 0.9f}, 2},  // 3 of 6: 0.5
        {{0.4f, 0.9f, 0.9f}, 1},  // 2 of 6: 0.33
        {{0.5f, 0.9f, 0.9f}, 0},  // 1 of 6: 0.17
        {{0.9f, 0.9f, 0.9f}, 0},
    };
    for (const Case& c : cases) {
        Restart();
        Begin();
        for (float v : c.taps) {
            RideTo(15);
            TapAt(v);
            Pass();
        }
        // Passing the last zone ends the run, and stars, level score and reward can be read at
        // once, before the wait for the panel.
        EXPECT_FALSE(game->isPlaying);
        EXPECT_EQ(game->stars(), c.stars) << game->currentScore;
        EXPECT_EQ(levels[0]->Score(), c.stars);
        EXPECT_EQ(game->Reward(), 350 * c.stars);
        EXPECT_EQ(game->NetReward(), 350 * c.stars);
    }
}

TEST_F(JumpRun, AWonRunPaysOnTheFinishPanelThreeRealSecondsLaterEvenWhilePaused) {
    Begin();
    const int coins = Coins();
    JumpAt(0.4f);
    JumpAt(0.5f);
    JumpAt(0.9f);  // 2, 1, 0 of 6 points
    EXPECT_EQ(game->stars(), 2);
    core->PauseGame(true);  // the wait counts real seconds
    Steps(2.9f);
    EXPECT_FALSE(finishPanel->activeSelf());
    Steps(0.2f);
    EXPECT_TRUE(finishPanel->activeSelf());
    EXPECT_FALSE(failedPanel->activeSelf());
    EXPECT_EQ(Coins(), coins + 700);
    EXPECT_EQ(record->xp(), 50);
    EXPECT_EQ(ShownStars(), 2);
    EXPECT_TRUE(levels[0]->HasCompleted());
    EXPECT_TRUE(levels[1]->IsUnlocked());
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(prefs.store().GetInt("bOOlUKTestleVEl1UNLOCkedbOOl", -1), 1);
    EXPECT_EQ(prefs.store().GetInt("InTEgeRUKTestleVEl0HighsCOrEInTEgeR", -1), 2);
    EXPECT_FALSE(controls->activeSelf());
}

TEST_F(JumpRun, AFailedRunStillGivesExperienceButNoCoinsAndUnlocksNothing) {
    Begin();
    const int coins = Coins();
    LogCapture log;
    for (int k = 0; k < 3; ++k) JumpAt(0.9f);
    EXPECT_EQ(game->stars(), 0);
    Steps(3.1f);
    EXPECT_TRUE(failedPanel->activeSelf());
    EXPECT_FALSE(finishPanel->activeSelf());
    EXPECT_TRUE(log.Contains("LevelFailed"));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(record->xp(), 50);
    EXPECT_FALSE(levels[0]->HasCompleted());
    EXPECT_FALSE(levels[1]->IsUnlocked());
    EXPECT_EQ(prefs.store().GetInt("bOOlUKTestleVEl1UNLOCkedbOOl", -1), 0);  // saved all the same
}

TEST_F(JumpRun, AResultIsPaidAndRecordedOnceHoweverOftenItIsReported) {
    Begin();
    const int coins = Coins();
    for (int k = 0; k < 3; ++k) JumpAt(0.4f);
    LogCapture log;
    // These reports fall inside the wait, while the result is already fixed but the panel has not
    // been shown; the pair after Steps arrives once it has been paid.
    game->FinishLevel();  // a second report from the course
    level->FinishLevel();
    level->LevelFailed();
    Steps(3.1f);
    manager->FinishLevel();  // and one straight to the manager
    manager->LevelFailed();
    EXPECT_EQ(Coins(), coins + 1050);
    EXPECT_FALSE(failedPanel->activeSelf());
    // Activating the panel is what pays the reward, so showing it twice must not add another 1050.
    finishPanel->SetActive(false);  // shown again
    finishPanel->SetActive(true);
    EXPECT_EQ(Coins(), coins + 1050);
    EXPECT_EQ(record->xp(), 50);
    EXPECT_EQ(ShownStars(), 3);
    EXPECT_FALSE(log.Contains("LevelFailed"));
    core->EnterGameplay();  // a finished run stays finished
    EXPECT_FALSE(game->isPlaying);
}

TEST_F(JumpRun, MoreStarsThanImagesShowEveryImageAndNoMore) {
    // Sets the stars directly, without a run. Five stars pay 5 x 350 = 1750 coins, while the three
    // images cap what is drawn.
    game->stars(5);
    finishPanel->SetActive(true);
    EXPECT_EQ(ShownStars(), 3);
    EXPECT_EQ(Coins(), 270 + 5 * 350);
}

class EmptyCourse : public JumpRun {
  protected:
    void SetUp() override {
        // specs must be replaced before the base SetUp, which builds the assets and loads the
        // scene from them.
        specs = {{0, 0, 0, 0}};
        JumpRun::SetUp();
    }
};

TEST_F(EmptyCourse, ACourseWithoutZonesScoresNoStarsAndFails) {
    LogCapture log;
    Begin();
    game->SetZoneIndex(0);
    EXPECT_FALSE(game->canJump);  // nothing to arm
    // A plain frame instead of RideTo, which needs a current zone to measure from.
    Step();
    core->Jump();
    // With no zone left to move to, this ends the run, and a maximum of 0 points yields no stars.
    game->IncrementZone();
    EXPECT_EQ(game->stars(), 0);
    EXPECT_FALSE(game->isPlaying);
    Steps(3.1f);
    EXPECT_TRUE(failedPanel->activeSelf());
    EXPECT_TRUE(log.Contains("there is no jump zone 0"));
}

}  // namespace
}  // namespace show_test
