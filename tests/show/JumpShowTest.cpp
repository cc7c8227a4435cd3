// What the arena shows of each jump: a good jump rubs the fence's top rail
// (it rattles and stays up), a bad one knocks it down (its body is let go and
// falls), each only once the horse is over the rail; knocked rails are
// faults on the result card, and the round ends clear or faulty.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"
#include "show/JumpShow.h"
#include "show/ShowFence.h"
#include "show/ShowFixture.h"

namespace show_test {
namespace {

class JumpShowTest : public ShowScene {
  protected:
    void SetUp() override {
        ShowScene::SetUp();
        core->EnterGameplay();
        // Each zone becomes a fence across the course (+x) with its top rail.
        for (int k = 0; k < 3; ++k) {
            SceneObject* zone = Zone(k);
            zone->eulerAngles(Vector3(0, 90, 0));
            SceneObject* rail = Child(*zone, "TopRail");
            rail->localPosition(Vector3(0, 1.15f, 0));
            rail->AddComponent<CapsuleCollider>()->direction = 0;
            rail->AddComponent<Rigidbody>()->isKinematic = true;
            auto* fence = zone->AddComponent<Game::ShowFence>();
            fence->topRail = rail;
            fences.push_back(fence);
        }
        SceneObject* card = Child(*finishPanel, "Faults");
        faults = card->AddComponent<ui::Text>();
        show = engine->FindFirst<PrisonLevelManager>()->sceneObject()->AddComponent<Game::JumpShow>();
        show->faultsTexts.emplace_back(faults);
        show->onClearRound.AddListener(&clear, [this] { ++clear; });
        show->onFaultyRound.AddListener(&faulty, [this] { ++faulty; });
        Step();
    }
    // The horse just short of the rail, then over it.
    void OverTheFence() {
        RideTo(0.3f);
        rider->position(game->currentJumpZone()->position() + Vector3(0.05f, 0, 0));
        Step();
    }

    std::vector<Game::ShowFence*> fences;
    Game::JumpShow* show = nullptr;
    ui::Text* faults = nullptr;
    int clear = 0, faulty = 0;
};

TEST_F(JumpShowTest, EachJumpIsShownOnItsFenceOnceTheHorseIsOverIt) {
    struct Case {
        float slider;
        bool rubbed, knocked;
    };
    const Case cases[] = {{0.4f, false, false}, {0.55f, true, false}, {0.9f, false, true}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Game::ShowFence* fence = fences[size_t(k)];
        const Vector3 rest = fence->topRail->position();
        RideTo(Game::GameManager::kZoneMargin + cases[k].slider * Game::GameManager::kSliderDistance);
        core->Jump();
        // Judged at the tap, shown at the fence.
        EXPECT_FALSE(fence->rubbed() || fence->knocked());
        OverTheFence();
        EXPECT_EQ(fence->rubbed(), cases[k].rubbed);
        EXPECT_EQ(fence->knocked(), cases[k].knocked);
        EXPECT_EQ(fence->rattling(), cases[k].rubbed);
        Steps(1.0f);
        auto* body = fence->topRail->GetComponent<Rigidbody>();
        EXPECT_EQ(body->isKinematic, !cases[k].knocked);
        if (cases[k].knocked)
            EXPECT_LT(fence->topRail->position().y, rest.y - 1.0f);  // nothing below: it falls on
        else
            EXPECT_NEAR(glm::distance(fence->topRail->position(), rest), 0, 1e-4f);  // stays up
        Pass();
    }
    EXPECT_EQ(show->knockedRails(), 1);
    EXPECT_EQ(show->faults(), 4);
    EXPECT_EQ(faults->text(), "4 FAULTS");
    Step();
    EXPECT_EQ(faulty, 1);
    EXPECT_EQ(clear, 0);
    EXPECT_FALSE(show->clearRound());
    EXPECT_EQ(show->bestJump(), 0);
}

TEST_F(JumpShowTest, ARoundWithoutAKnockIsClearAndItsClockStopsAtTheEnd) {
    for (int k = 0; k < 3; ++k) {
        JumpAt(k == 1 ? 0.55f : 0.4f);
        Step();
    }
    Step();
    EXPECT_EQ(clear, 1);
    EXPECT_EQ(faulty, 0);
    EXPECT_TRUE(show->clearRound());
    EXPECT_EQ(faults->text(), "0 FAULTS");
    const float clock = show->elapsedTime();
    EXPECT_GT(clock, 0);
    Steps(1.0f);
    EXPECT_EQ(show->elapsedTime(), clock);
}

}  // namespace
}  // namespace show_test
