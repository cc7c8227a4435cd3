// The ready-made controllers: a horse's locomotion along its agent's path, the
// course rider over fences with trigger volumes, and the follow camera.
#include <gtest/gtest.h>

#include "platform/animation/AnimationController.h"
#include "platform/animation/Controllers.h"
#include "platform/navigation/NavMeshSources.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

// ---- HorseLocomotion ---------------------------------------------------------------------

// A horse set up as its behaviour component leaves it: the agent plans and
// may turn it but never moves it, and its own speed stays 0.
class LocomotionTest : public ::testing::Test {
  protected:
    // Runs before each test and is also called by hand between two cases, so it must assign every
    // pointer anew and expects the earlier horse and paddock to be gone.
    void SetUp() override {
        SceneObject* ground = engine.CreateObject("Paddock");
        ground->position(Vector3(0, -0.1f, 0));
        // The box is 0.2 high and centred at y = -0.1, so its top lies at y = 0, the height at
        // which the horse stands. It reaches 20 units each way, which covers both z = -10 and z =
        // 10.
        ground->AddComponent<NavMeshWalkable>()->size = Vector3(40, 0.2f, 40);
        horse = engine.CreateObject("Horse");
        horse->position(Vector3(0, 0, -10));
        horse->eulerAngles(Vector3(0, 180, 0));  // facing away from where it will go
        agent = horse->AddComponent<NavigationAgent>();
        agent->updatePosition = false;
        agent->speed = 0;
        anim = horse->AddComponent<AnimationController>();
        anim->states = {{0, "Idle", AnimationMotion::None},
                        {1, "Eat", AnimationMotion::None},
                        {6, "Walk", AnimationMotion::Walk},
                        {7, "Run", AnimationMotion::Run}};
        legs = horse->AddComponent<HorseLocomotion>();
    }

    Engine engine;
    SceneObject* horse = nullptr;
    NavigationAgent* agent = nullptr;
    AnimationController* anim = nullptr;
    HorseLocomotion* legs = nullptr;
};

TEST_F(LocomotionTest, TheHorseReachesItsDestinationAtTheSpeedOfItsState) {
    struct Case {
        const char* what;
        int32_t state;
        float speed;
    };
    const Case cases[] = {{"walking", 6, 1.6f}, {"running", 7, 5.0f}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture has already set up the scene for the first case; later cases need a fresh
        // one, with the horse back at its start and facing away.
        if (!first) {
            engine.DestroyNow(horse);
            // The old ground has to go too, or SetUp would lay a second paddock over it.
            engine.DestroyNow(engine.FindObject("Paddock"));
            SetUp();
        }
        first = false;
        anim->SetInteger("state", c.state);
        ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 10)));
        constexpr float dt = 0.05f;
        // A negative value means not yet arrived and keeps the loop going; the first arrival ends
        // it.
        float arrivedAt = -1;
        // The limit is 50 s of simulated time, while the slower case needs 12.5 s, so a horse that
        // never arrives ends the loop and fails the check below.
        for (int frame = 1; frame <= 1000 && arrivedAt < 0; ++frame) {
            const Vector3 before = horse->position();
            engine.Step(dt);
            const float moved = glm::distance(before, horse->position());
            // The frame of arrival may cover less than a full step, so it is left out of the speed
            // check that applies to the others.
            if (glm::distance(horse->position(), Vector3(0, 0, 10)) < 1e-3f)
                arrivedAt = float(frame) * dt;
            else
                ASSERT_NEAR(moved, c.speed * dt, 1e-3f) << "frame " << frame;
        }
        // The way is 20 units long: 12.5 s at a walk and 4 s at a run, give or take one frame.
        // Turning round costs no time, since the horse moves at full speed from the first frame.
        EXPECT_NEAR(arrivedAt, 20.0f / c.speed, dt + 1e-3f);
        EXPECT_GT(horse->forward().z, 0.99f);  // turned round on the way
        engine.Step(dt);
        EXPECT_LT(legs->currentSpeed(), 0.01f);  // arrived: stands
    }
}

TEST_F(LocomotionTest, StillStatesAndAMovingAgentLeaveTheHorseToOthers) {
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 10)));
    // The agent has a path throughout, so it is the motion of the state, and not the lack of a
    // destination, that keeps the horse in place.
    for (int32_t still : {0, 1, 4}) {  // 4 has no entry
        anim->SetInteger("state", still);
        engine.Step(0.5f);
        EXPECT_EQ(horse->position(), Vector3(0, 0, -10));
    }
    // An agent that moves the horse itself is not doubled by the locomotion.
    anim->SetInteger("state", 7);
    agent->updatePosition = true;
    // At speed 1 the agent covers 0.5 units in this step. Had the locomotion added its running
    // speed of 5, the horse would have moved about 3 units.
    agent->speed = 1;
    engine.Step(0.5f);
    EXPECT_NEAR(glm::distance(horse->position(), Vector3(0, 0, -10)), 0.5f, 1e-3f);
}

TEST_F(LocomotionTest, TheHorseTurnsAtItsTurningSpeed) {
    legs->turnSpeed = 90;
    anim->SetInteger("state", 6);
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 10)));
    // The horse may turn to either side, as its goal lies directly behind it, so the check after
    // this step uses the absolute value of x.
    engine.Step(1.0f);
    // 90 degrees of the half turn: facing sideways now, then the right way.
    EXPECT_NEAR(std::abs(horse->forward().x), 1.0f, 1e-3f);
    engine.Step(1.0f);
    EXPECT_NEAR(horse->forward().z, 1.0f, 1e-3f);
}

// ---- CourseRider ----------------------------------------------------------------------------

class FenceLog : public Component {
  public:
    // Must be set before the first trigger event, as both handlers write through it unchecked;
    // liftAtEnter may stay null.
    Lines* out = nullptr;
    float* liftAtEnter = nullptr;
    void OnTriggerEnter(Collider& c) override {
        out->push_back(object().name() + ":Enter");
        // Reads the height of the object that enters, not of the fence, at the moment of entry.
        if (liftAtEnter) *liftAtEnter = c.object().position().y;
    }
    void OnTriggerExit(Collider&) override { out->push_back(object().name() + ":Exit"); }
};

class CourseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        horse = engine.CreateObject("Horse");
        auto* body = horse->AddComponent<CapsuleCollider>();
        body->radius = 0.4f;
        body->height = 2;
        // With a height of 2 and its centre at y = 1, the capsule stands on the horse's origin and
        // rises with it during a jump.
        body->center = Vector3(0, 1, 0);
        rider = engine.CreateObject("Course")->AddComponent<CourseRider>();
        rider->horse = horse;
        // The points form a straight line along x from 0, so the distance ridden equals the
        // horse's x and the course is 60 units long.
        for (float x : {0.0f, 30.0f, 60.0f}) {
            SceneObject* p = engine.CreateObject("Point");
            p->position(Vector3(x, 0, 0));
            rider->path.emplace_back(p);
        }
        int n = 0;
        for (float x : {45.0f, 15.0f, 30.0f}) {  // listed out of course order on purpose
            SceneObject* f = engine.CreateObject("Fence" + std::to_string(int(x)));
            // The fence stands half a unit to the side of the path, but its box is 4 deep, so it
            // covers z from -1.5 to 2.5 and the rider at z = 0 still passes through it.
            f->position(Vector3(x, 1, 0.5f));
            auto* box = f->AddComponent<BoxCollider>();
            box->size = Vector3(0.5f, 2, 4);
            box->isTrigger = true;
            auto* log = f->AddComponent<FenceLog>();
            log->out = &lines;
            // Picks the second fence listed, x = 15, which is the first one on the course.
            if (n++ == 1) log->liftAtEnter = &lift;
            rider->fences.emplace_back(f);
        }
        rider->speed = 6;
        rider->onCourseFinished.AddListener(&finished, [this] { ++finished; });
    }

    Engine engine;
    SceneObject* horse = nullptr;
    CourseRider* rider = nullptr;
    Lines lines;
    int finished = 0;
    // Stays at -1 if the fence is never entered, so the check for a height above 0.3 also fails in
    // that case.
    float lift = -1;
};

TEST_F(CourseTest, TheRiderPassesEachFenceTriggerInCourseOrderAndFinishes) {
    float highest = 0;
    // The ride begins only in the first frame, so riding() is still false when the loop starts and
    // i == 0 lets it in. The 60 units take about 500 steps at speed 6, well within the limit.
    for (int i = 0; i < 1000 && (rider->riding() || i == 0); ++i) {
        engine.Step(0.02f);
        highest = std::max(highest, horse->position().y);
    }
    EXPECT_EQ(lines, (Lines{"Fence15:Enter", "Fence15:Exit", "Fence30:Enter", "Fence30:Exit",
                            "Fence45:Enter", "Fence45:Exit"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(rider->riding());
    EXPECT_NEAR(glm::distance(horse->position(), Vector3(60, 0, 0)), 0, 1e-4f);
    // The height is sampled every 0.12 units of travel and can miss the exact peak, hence the
    // tolerance.
    EXPECT_NEAR(highest, rider->jumpHeight, 0.01f);
    // Entering the fence's volume means being in the air over it.
    EXPECT_GT(lift, 0.3f);
    EXPECT_GT(horse->forward().x, 0.999f);
}

TEST_F(CourseTest, TheRideKeepsASteadySpeedAndStopsWhileScaledTimeDoes) {
    for (int i = 0; i < 50; ++i) engine.Step(0.02f);  // starts in the first frame
    EXPECT_NEAR(rider->distance(), 6.0f, 1e-3f);
    EXPECT_NEAR(horse->position().x, 6.0f, 1e-3f);
    EXPECT_EQ(horse->position().y, 0);  // between fences, on the ground

    Time::timeScale(0);
    // At scale 0 the ride covers no ground, so the distance is still 6 afterwards.
    for (int i = 0; i < 20; ++i) engine.Step(0.02f);
    EXPECT_NEAR(rider->distance(), 6.0f, 1e-3f);
    Time::timeScale(0.5f);
    // One second at half scale counts as 0.5 s, which adds 3 units and makes 9.
    for (int i = 0; i < 50; ++i) engine.Step(0.02f);
    EXPECT_NEAR(rider->distance(), 9.0f, 1e-3f);
    Time::timeScale(1);

    // Stopping keeps the distance, so ContinueRide goes on from 9 and adds 3 units in half a
    // second; starting again would give 3 and not 12.
    rider->StopRide();
    engine.Step(0.5f);
    EXPECT_NEAR(rider->distance(), 9.0f, 1e-3f);
    rider->ContinueRide();
    engine.Step(0.5f);
    EXPECT_NEAR(rider->distance(), 12.0f, 1e-3f);
    // The arc: highest over the fence, nothing beyond half its length.
    EXPECT_NEAR(rider->JumpOffset(15), rider->jumpHeight, 1e-5f);
    // The arc is a parabola: halfway from the peak to its foot the height is 1 - 0.5 * 0.5, or
    // 0.75 of the full jump.
    EXPECT_NEAR(rider->JumpOffset(15 + rider->jumpLength / 4), rider->jumpHeight * 0.75f, 1e-5f);
    EXPECT_EQ(rider->JumpOffset(15 + rider->jumpLength / 2), 0);
}

TEST_F(CourseTest, AJudgedJumpShapesTheArcOverTheFenceAheadAndItsCombination) {
    rider->combinationDistance = 16;  // the fence at 30 stands in combination with the one at 15
    engine.Step(0.02f);
    const float h = rider->jumpHeight;
    struct Case {
        int32_t points;
        float share;
    };
    for (const Case& c : {Case{0, rider->badHeight}, Case{1, rider->goodHeight},
                          Case{2, rider->perfectHeight}}) {
        SCOPED_TRACE(c.points);
        rider->ScoreNextJump(c.points);
        // Fences are listed 45, 15, 30: the next ahead is 15, with 30 in its combination.
        EXPECT_NEAR(rider->ArcHeight(1), h * c.share, 1e-5f);
        EXPECT_NEAR(rider->ArcHeight(2), h * c.share, 1e-5f);
        EXPECT_NEAR(rider->ArcHeight(0), h, 1e-5f);
        EXPECT_NEAR(rider->JumpOffset(15), h * c.share, 1e-5f);
    }
    // Once the arcs over 15 and 30 have begun, the next judgement is the fence at 45's.
    while (rider->distance() < 30 - rider->jumpLength / 2 + 0.1f) engine.Step(0.02f);
    rider->ScoreNextJump(0);
    EXPECT_NEAR(rider->ArcHeight(1), h * rider->perfectHeight, 1e-5f);
    EXPECT_NEAR(rider->ArcHeight(0), h * rider->badHeight, 1e-5f);
}

// ---- FollowCamera ------------------------------------------------------------------------------

TEST(FollowCamera, KeepsItsOffsetTurnedWithTheTargetAndLooksAtIt) {
    Engine engine;
    SceneObject* horse = engine.CreateObject("Horse");
    horse->position(Vector3(10, 0, 0));
    horse->eulerAngles(Vector3(0, 90, 0));  // facing +x
    auto* cam = engine.CreateObject("Camera")->AddComponent<FollowCamera>();
    cam->target = horse;
    engine.Step(0.1f);
    EXPECT_NEAR(glm::distance(cam->object().position(), Vector3(4, 3, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(cam->object().forward(), glm::normalize(Vector3(6, -1.5f, 0))), 0,
                1e-4f);

    // A look point ahead of the target stays ahead of it whichever way it faces.
    cam->lookOffset = Vector3(0, 1.5f, 4);
    engine.Step(0.1f);
    EXPECT_NEAR(glm::distance(cam->object().forward(), glm::normalize(Vector3(10, -1.5f, 0))), 0,
                1e-4f);
    horse->eulerAngles(Vector3(0, -90, 0));  // facing -x: the camera behind it, at +x
    engine.Step(0.1f);
    EXPECT_NEAR(glm::distance(cam->object().position(), Vector3(16, 3, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(cam->object().forward(), glm::normalize(Vector3(-10, -1.5f, 0))), 0,
                1e-4f);
    horse->eulerAngles(Vector3(0, 90, 0));
    cam->lookOffset = Vector3(0, 1.5f, 0);
    engine.Step(0.1f);

    cam->followSpeed = 2;
    horse->position(Vector3(20, 0, 0));
    engine.Step(0.5f);
    // Part of the way: 1 - e^-1 of the 10 units.
    EXPECT_NEAR(cam->object().position().x, 4 + 10 * (1 - std::exp(-1.0f)), 1e-3f);
    engine.DestroyNow(horse);
    engine.Step(0.1f);  // a lost target leaves the camera where it is
}

}  // namespace
