// Leaving a show round: before the result the question comes first (and a
// ride under way pauses under it); STAY goes back, LEAVE leaves; once the
// result is in, asking leaves at once.
#include <gtest/gtest.h>

#include "ShowFixture.h"
#include "levels/LevelScenes.h"
#include "show/LeaveRound.h"

namespace show_test {
namespace {

class LeavingARound : public ShowScene {
  protected:
    Game::LeaveRound* leave = nullptr;
    SceneObject *question = nullptr, *pause = nullptr;
    int left = 0;

    void SetUp() override {
        ShowScene::SetUp();
        SceneObject* o = engine->CreateObject("Leave");
        // The object stays inactive while its panels and listener are wired, so LeaveRound first
        // becomes active with all of them in place.
        o->SetActive(false);
        leave = o->AddComponent<Game::LeaveRound>();
        question = engine->CreateObject("Question", o);
        pause = engine->CreateObject("Pause", o);
        question->SetActive(false);
        pause->SetActive(false);
        leave->confirm = question;
        leave->pausePanel = pause;
        leave->onLeave.AddListener(leave, [this] { ++left; });
        o->SetActive(true);
    }
};

TEST_F(LeavingARound, BeforeTheResultItAsksFirstAndARideUnderWayPausesUnderTheQuestion) {
    const struct {
        const char* name;
        bool riding;
    } cases[] = {{"start panel", false}, {"riding", true}};
    // The order matters: the start panel case needs a ride that has not begun, and the second case
    // starts it for good on the same fixture.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        question->SetActive(false);
        pause->SetActive(false);
        if (c.riding) core->EnterGameplay();
        leave->Ask();
        EXPECT_TRUE(question->activeSelf());
        EXPECT_EQ(pause->activeSelf(), c.riding);
        // Holds for two reasons: in the first case no ride has begun, in the second Ask has just
        // stopped the one under way.
        EXPECT_FALSE(game->isPlaying);
        EXPECT_EQ(left, 0);
        leave->Stay();
        EXPECT_FALSE(question->activeSelf());
    }
    // Nothing restarted the ride after Stay, so this asks again from a paused round; only Leave
    // may raise the count.
    leave->Ask();
    leave->Leave();
    EXPECT_EQ(left, 1);
}

TEST_F(LeavingARound, WithTheResultInItLeavesAtOnceWithoutAsking) {
    core->EnterGameplay();
    game->FinishLevel();
    // Gives the finished level time to hand in its result; the assertion below stops the test if
    // it has not, since Ask would then still show the question.
    Steps(3.2f);
    ASSERT_TRUE(manager->resultHandled());
    leave->Ask();
    EXPECT_FALSE(question->activeSelf());
    EXPECT_EQ(left, 0) << "through the level manager, as the result card's MENU";
    EXPECT_TRUE(ZAROZURIV::LevelManagement::LevelScenes::LoadRunning());
}

}  // namespace
}  // namespace show_test
