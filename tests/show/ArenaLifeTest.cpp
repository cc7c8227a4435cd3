// The arena answering the run: the crowd sits still before the ride, sways
// while the horse rides, stands for a clear round and slumps at a knock,
// each for its time; the flags wave all along.
#include <gtest/gtest.h>

#include "show/ArenaLife.h"
#include "show/ShowFixture.h"

namespace show_test {
namespace {

using Game::ArenaLife;
using Game::CrowdState;

class ArenaLifeTest : public ShowScene {
  protected:
    void SetUp() override {
        ShowScene::SetUp();
        SceneObject* arena = engine->CreateObject("Arena");
        SceneObject* stand = Child(*arena, "Stand");
        fan = Child(*stand, "Fan0_0");
        fan->localPosition(Vector3(1, 2, 3));
        SceneObject* pole = Child(*arena, "Flag0");
        cloth = Child(*pole, "Cloth");
        cloth->localPosition(Vector3(0.5f, 4, 0));
        life = arena->AddComponent<ArenaLife>();
        Step();
    }
    SceneObject *fan = nullptr, *cloth = nullptr;
    ArenaLife* life = nullptr;
};

TEST_F(ArenaLifeTest, TheCrowdFollowsTheRunAndEachAnswerLastsItsTime) {
    EXPECT_EQ(life->fanCount(), 1);
    EXPECT_EQ(life->flagCount(), 1);
    Steps(0.5f);
    EXPECT_EQ(life->state(), CrowdState::Seated);  // the start panel is up
    EXPECT_EQ(fan->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(fan->localRotation(), Quaternion(1, 0, 0, 0));
    const Quaternion flag = cloth->localRotation();

    core->EnterGameplay();
    Steps(0.5f);
    EXPECT_EQ(life->state(), CrowdState::Swaying);
    EXPECT_NE(fan->localRotation(), Quaternion(1, 0, 0, 0));
    EXPECT_NE(cloth->localRotation(), flag);
    EXPECT_NEAR(glm::length(cloth->localPosition() - Vector3(0, 4, 0)), 0.5f, 1e-4f);  // about its pole

    life->Groan();
    Step();
    EXPECT_EQ(life->state(), CrowdState::Groaning);
    EXPECT_LT(fan->localPosition().y, 2);
    Steps(life->groanTime + 0.1f);
    EXPECT_EQ(life->state(), CrowdState::Swaying);

    life->Cheer();
    game->isPlaying = false;  // the run is over: the crowd stands...
    Step();
    EXPECT_EQ(life->state(), CrowdState::Cheering);
    EXPECT_GT(fan->localPosition().y, 2.1f);
    Steps(life->cheerTime + 0.1f);
    EXPECT_EQ(life->state(), CrowdState::Seated);  // ...and sits down again
    EXPECT_EQ(fan->localPosition(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace show_test
