// Horse behaviour: the state machine's transitions and animation states, its
// navigation destinations in the two moving states, the three waypoint
// rules, and a horse walking to its target on a real navigation mesh.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "care/AIHelper.h"
#include "care/HorseAI.h"
#include "care/WaypointsContainer.h"
#include "platform/animation/Controllers.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshSources.h"
#include "platform/scene/Engine.h"

using namespace platform;
using Game::AIAnimationState;
using Game::AIHelper;
using Game::AIState;
using Game::HorseAI;
using Game::WaypointsContainer;
using Game::WaypointsType;

namespace {

constexpr float kFrame = 0.02f;

// ---- WaypointsContainer ---------------------------------------------------------------

struct Circuit {
    // The engine is a member because it owns the waypoints and the container, so the pointer below
    // is valid for as long as this struct lives.
    Engine engine;
    WaypointsContainer* c = nullptr;

    // The waypoints are named and added in index order. The start index is written directly, so a
    // case can begin anywhere on the circuit without stepping there first.
    Circuit(int n, WaypointsType type, int32_t start = 0) {
        c = engine.CreateObject("Circuit")->AddComponent<WaypointsContainer>();
        for (int i = 0; i < n; ++i) {
            SceneObject* wp = engine.CreateObject("WP" + std::to_string(i));
            wp->position(Vector3(float(i) * 5, 0, 0));
            c->wayPoints.push_back(wp);
        }
        c->type = type;
        c->currentWayPointIndex = start;
    }
    // The start index is the first entry, so n steps give n + 1 values. Each step also checks that
    // the returned waypoint is the one the container now calls current.
    std::vector<int32_t> Run(int steps) {
        std::vector<int32_t> out{c->currentWayPointIndex};
        for (int i = 0; i < steps; ++i) {
            SceneObject* next = c->GetNextWP();
            EXPECT_EQ(next, c->currentWaypoint());
            out.push_back(c->currentWayPointIndex);
        }
        return out;
    }
};

// Going back and forth turns at an end without visiting it twice: three waypoints give 0, 1, 2, 1,
// 0. Starting on the last one turns round at once, and a loop of one keeps returning index 0.
TEST(WaypointsTest, LoopsGoRoundAndLoopBackwardsGoesToTheEndAndBack) {
    struct Case {
        const char* what;
        int n;
        WaypointsType type;
        int32_t start;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"loop of four from 3", 4, WaypointsType::Loop, 3, {3, 0, 1, 2, 3, 0}},
        {"loop of one", 1, WaypointsType::Loop, 0, {0, 0, 0}},
        {"back and forth over two", 2, WaypointsType::LoopBackwards, 0, {0, 1, 0, 1, 0, 1}},
        {"back and forth over three",
         3,
         WaypointsType::LoopBackwards,
         0,
         {0, 1, 2, 1, 0, 1, 2, 1, 0}},
        {"back and forth from the far end", 3, WaypointsType::LoopBackwards, 2, {2, 1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Circuit circuit(c.n, c.type, c.start);
        // One step fewer than the expected values, since the start index is already among them.
        EXPECT_EQ(circuit.Run(int(c.expected.size()) - 1), c.expected);
    }
}

// With 400 draws over 4 waypoints each is expected about 100 times, so the bound of 50 leaves a
// wide margin, and the fixed seed makes the sequence repeatable.
TEST(WaypointsTest, RandomDrawsEveryWaypointAndOnlyWaypoints) {
    Random::InitState(7);
    Circuit circuit(4, WaypointsType::Random);
    std::vector<int> seen(4, 0);
    bool repeated = false;
    int32_t last = circuit.c->currentWayPointIndex;
    for (int i = 0; i < 400; ++i) {
        circuit.c->GetNextWP();
        const int32_t now = circuit.c->currentWayPointIndex;
        ASSERT_GE(now, 0);
        ASSERT_LT(now, 4);
        ++seen[size_t(now)];
        // The comparison starts with the index held before the first draw, so staying on the
        // starting waypoint counts as a repeat too.
        repeated |= now == last;
        last = now;
    }
    for (int s : seen) EXPECT_GT(s, 50);
    EXPECT_TRUE(repeated);  // the same waypoint may come again
}

TEST(WaypointsTest, AnUnknownRuleKeepsTheWaypoint) {
    // The value 9 is cast in to stand for a rule the container does not know. GetNextWP must still
    // return the current waypoint and leave the index at 1.
    Circuit circuit(3, WaypointsType(9), 1);
    EXPECT_EQ(circuit.Run(2), (std::vector<int32_t>{1, 1, 1}));
}

// ---- HorseAI --------------------------------------------------------------------------

// A horse at the origin of a 40 x 40 paddock, with a target object and a
// record of every write to its animation controller's "state" parameter.
// Without locomotion the horse stays where the test puts it.
class HorseAITest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject* ground = engine.CreateObject("Paddock");
        // The ground is 0.2 thick and centred at -0.1, which puts its top at height 0, where the
        // horse and its targets stand.
        ground->position(Vector3(0, -0.1f, 0));
        ground->AddComponent<NavMeshWalkable>()->size = Vector3(40, 0.2f, 40);
        target = engine.CreateObject("Target");
        target->position(Vector3(10, 0, 0));

        horse = engine.CreateObject("Horse");
        // The horse is assembled while inactive. Its components and its target are then all in
        // place when HorseAI first becomes active, and a test can still change them before Start.
        horse->SetActive(false);
        agent = horse->AddComponent<NavigationAgent>();
        agent->stoppingDistance = 1.0f;
        anim = horse->AddComponent<AnimationController>();
        // The controller reports each integer it is given, so the parameter id is compared and
        // just the writes to the state parameter are recorded.
        anim->onIntegerSet.Attach(this, [this](int32_t id, int32_t v) {
            if (id == HorseAI::StateParameterId()) writes.push_back(v);
        });
        ai = horse->AddComponent<HorseAI>();
        ai->target = target;
    }
    // The entry state has to be set before activation, because the horse enters it when it starts.
    // The one step that follows gives it the frame to do so.
    void Start(AIState entry) {
        ai->entryState = entry;
        horse->SetActive(true);
        Step();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // This builds a circuit in the fixture's own engine at chosen positions, so the horse and its
    // waypoints share one scene.
    WaypointsContainer* Circuit(std::vector<Vector3> points, WaypointsType type) {
        auto* c = engine.CreateObject("Circuit")->AddComponent<WaypointsContainer>();
        for (size_t i = 0; i < points.size(); ++i) {
            SceneObject* wp = engine.CreateObject("WP" + std::to_string(i));
            wp->position(points[i]);
            c->wayPoints.push_back(wp);
        }
        c->type = type;
        return c;
    }

    Engine engine;
    SceneObject* horse = nullptr;
    SceneObject* target = nullptr;
    NavigationAgent* agent = nullptr;
    AnimationController* anim = nullptr;
    HorseAI* ai = nullptr;
    std::vector<int32_t> writes;  // values written to "state", in order
};

TEST_F(HorseAITest, OnCreationTheAgentSteersButNeverMovesTheHorse) {
    // Both flags are set to the opposite of what is expected, so the checks below prove that
    // HorseAI writes them itself.
    agent->updatePosition = true;
    agent->updateRotation = false;
    Start(AIState::Idle);
    EXPECT_EQ(ai->agent.get(), agent);
    EXPECT_EQ(ai->anim.get(), anim);
    EXPECT_FALSE(agent->updatePosition);
    EXPECT_TRUE(agent->updateRotation);

    // Told to follow, the agent plans a path yet the horse stays put.
    ai->ChangeState(AIState::FollowTarget);
    Step(20);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(horse->position(), Vector3(0));
}

// The last state is Idle after the start, since that is the current state before the entry state
// is entered. Both moving states begin with animation 6, the walk, and the others have one
// animation each.
TEST_F(HorseAITest, StartEntersTheEntryStateAndEachStateItsAnimation) {
    Start(AIState::Sleep);
    EXPECT_EQ(ai->currentState, AIState::Sleep);
    EXPECT_EQ(ai->lastState, AIState::Idle);
    EXPECT_EQ(anim->GetInteger("state"), 4);

    struct Case {
        AIState state;
        int32_t animation;
    };
    const Case cases[] = {{AIState::Idle, 0},         {AIState::Eat, 1},
                          {AIState::Drink, 2},        {AIState::Love, 3},
                          {AIState::Sleep, 4},        {AIState::Roar, 5},
                          {AIState::FollowTarget, 6}, {AIState::FollowWayPoints, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        // The speed is raised again before each change, so a zero afterwards comes from this
        // change and not from an earlier one.
        agent->speed = 3.5f;
        ai->ChangeState(c.state);
        EXPECT_EQ(ai->currentState, c.state);
        EXPECT_EQ(int32_t(ai->currentAnimationState), c.animation);
        EXPECT_EQ(anim->GetInteger("state"), c.animation);
        EXPECT_EQ(agent->speed, 0.0f);  // no state ever sets another speed
    }
}

TEST_F(HorseAITest, ChangeToLastStateSwapsTheCurrentAndLastStates) {
    // Love and then Eat leave Eat current and Love last. Each call swaps the two, so a second call
    // returns to where the first began.
    Start(AIState::Love);
    ai->ChangeState(AIState::Eat);
    ai->ChangeToLastState();
    EXPECT_EQ(ai->currentState, AIState::Love);
    EXPECT_EQ(ai->lastState, AIState::Eat);
    ai->ChangeToLastState();
    EXPECT_EQ(ai->currentState, AIState::Eat);
    EXPECT_EQ(ai->lastState, AIState::Love);

    // Re-entering the same state is a change like any other.
    ai->ChangeState(AIState::Eat);
    // The state being left is stored even when it equals the new one, so Love is forgotten here
    // and going back would lead to Eat again.
    EXPECT_EQ(ai->lastState, AIState::Eat);
}

TEST_F(HorseAITest, AnAnimationStateAlreadyCurrentIsNotSentAgain) {
    Start(AIState::Idle);  // Idle is current from the start: nothing sent
    EXPECT_TRUE(writes.empty());
    // No frame is stepped during these calls, so the distance rule cannot add writes of its own.
    // The first Eat writes 1, the first moving state writes 6 and Run writes 7, while each repeat
    // between them writes nothing.
    ai->ChangeState(AIState::Eat);
    ai->ChangeState(AIState::Eat);
    ai->ChangeAnimationState(AIAnimationState::Eat);
    ai->ChangeState(AIState::FollowWayPoints);
    ai->ChangeState(AIState::FollowTarget);  // Walk again
    ai->ChangeAnimationState(AIAnimationState::Run);
    EXPECT_EQ(writes, (std::vector<int32_t>{1, 6, 7}));

    // Following at a steady distance writes once, not once per frame.
    target->position(Vector3(2, 0, 0));
    Step(10);
    EXPECT_EQ(writes, (std::vector<int32_t>{1, 6, 7, 6}));
}

TEST_F(HorseAITest, FollowingWalksWithinThreeUnitsAndRunsBeyond) {
    struct Case {
        float distance;
        AIAnimationState expected;
    };
    // Exactly 3 still walks and 3.01 runs. The expected gait changes with every case, starting
    // from the walk set on entering the state, so none can pass on a value left from before.
    const Case cases[] = {{3.01f, AIAnimationState::Run},
                          {3.0f, AIAnimationState::Walk},
                          {8.0f, AIAnimationState::Run},
                          {1.5f, AIAnimationState::Walk}};
    Start(AIState::Idle);
    ai->ChangeState(AIState::FollowTarget);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        target->position(Vector3(0, 0, c.distance));
        Step();
        EXPECT_EQ(ai->currentAnimationState, c.expected);
        EXPECT_EQ(ai->currentState, AIState::FollowTarget);
        EXPECT_NEAR(glm::distance(agent->destination(), target->position()), 0, 0.2f);
    }
}

TEST_F(HorseAITest, ArrivalAtTheStoppingDistanceGoesIdleInTheSameFrameAndIsReportedOnce) {
    int reached = 0;
    AIState stateWhenReached = AIState::FollowTarget;
    // The listener notes the state at the moment it is called, which shows that the horse is
    // already Idle when arrival is announced. A listener can therefore choose a new state without
    // it being overwritten by that change to Idle.
    ai->onTargetReached.AddListener(this, [&] {
        ++reached;
        stateWhenReached = ai->currentState;
    });
    Start(AIState::Eat);
    ai->ChangeState(AIState::FollowTarget);
    // At 1.01 the horse is just outside the stopping distance of 1, so three frames must pass
    // without an arrival.
    target->position(Vector3(0, 0, 1.01f));
    Step(3);
    EXPECT_EQ(ai->currentState, AIState::FollowTarget);
    EXPECT_EQ(reached, 0);

    target->position(Vector3(0, 0, 1.0f));  // exactly the stopping distance
    Step();
    EXPECT_EQ(ai->currentState, AIState::Idle);
    EXPECT_EQ(ai->lastState, AIState::FollowTarget);
    EXPECT_EQ(ai->currentAnimationState, AIAnimationState::Idle);
    EXPECT_EQ(anim->GetInteger("state"), 0);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(stateWhenReached, AIState::Idle);
    // The target is still within reach in these frames, but an Idle horse no longer checks for
    // arrival.
    Step(5);
    EXPECT_EQ(reached, 1);

    // Each new arrival is reported again.
    ai->ChangeState(AIState::FollowTarget);
    // The target has not moved, so following it again counts as an arrival in the very first
    // frame.
    Step();
    EXPECT_EQ(reached, 2);
}

// The horse follows the shared target object, and the circuit is run by moving that object from
// waypoint to waypoint. Unlike following a target, reaching one does not lead to Idle.
TEST_F(HorseAITest, FollowingWaypointsRunsTheCircuitAndNeverEndsByItself) {
    WaypointsContainer* c =
        Circuit({Vector3(0, 0, 5), Vector3(5, 0, 5), Vector3(5, 0, 0)}, WaypointsType::Loop);
    ai->wayPointsContainer = c;
    Start(AIState::Idle);
    ai->ChangeState(AIState::FollowWayPoints);
    EXPECT_EQ(ai->currentAnimationState, AIAnimationState::Walk);
    // Entering the state sets Walk, and the first frame's update changes it to Run and puts the
    // target on waypoint 0.
    Step();
    EXPECT_EQ(ai->currentAnimationState, AIAnimationState::Run);
    EXPECT_EQ(writes, (std::vector<int32_t>{6, 7}));
    EXPECT_EQ(target->position(), Vector3(0, 0, 5));
    EXPECT_NEAR(glm::distance(agent->destination(), Vector3(0, 0, 5)), 0, 0.2f);

    // Standing on a waypoint sends the target on to the next one at once.
    horse->position(Vector3(0, 0, 4.5f));
    Step();
    EXPECT_EQ(c->currentWayPointIndex, 1);
    EXPECT_EQ(target->position(), Vector3(5, 0, 5));
    EXPECT_NEAR(glm::distance(agent->destination(), Vector3(5, 0, 5)), 0, 0.2f);
    horse->position(Vector3(5, 0, 0));
    Step(2);  // waypoint 2, then round to 0 the frame after
    horse->position(Vector3(0, 0, 5));
    Step();
    EXPECT_EQ(c->currentWayPointIndex, 1);
    EXPECT_EQ(ai->currentState, AIState::FollowWayPoints);
    EXPECT_EQ(ai->currentAnimationState, AIAnimationState::Run);
}

TEST_F(HorseAITest, SpawningPlacesTheHorseAndKeepsItsState) {
    WaypointsContainer* c =
        Circuit({Vector3(-5, 0, 0), Vector3(5, 0, 0), Vector3(0, 0, 8)}, WaypointsType::Loop);
    ai->wayPointsContainer = c;
    Start(AIState::Love);

    // The horse's position is checked before a frame has run, so the move must happen within the
    // call. The agent must be left enabled and, a frame later, stand at the new place too, or it
    // would plan from the old one.
    ai->SpawnAIAtPosition(Vector3(3, 0, 4));
    EXPECT_EQ(horse->position(), Vector3(3, 0, 4));
    EXPECT_TRUE(agent->enabled());
    Step();
    EXPECT_NEAR(glm::distance(agent->nextPosition(), Vector3(3, 0, 4)), 0, 0.2f);
    ai->SpawnAIAtPosition(target);
    EXPECT_EQ(horse->position(), target->position());

    Random::InitState(3);
    // The container's current waypoint moves along with each respawn, so it can be used to check
    // where the horse was put.
    for (int i = 0; i < 10; ++i) {
        ai->RespawnAIAtRandomWayPoints();
        EXPECT_EQ(horse->position(), c->currentWaypoint()->position());
    }
    EXPECT_EQ(ai->currentState, AIState::Love);

    // Setting the target's position moves the target object. The separate call then hands that
    // position to the agent, and it works in the Love state, where the horse is not following
    // anything.
    ai->SetTargetPosition(Vector3(-7, 0, 2));
    EXPECT_EQ(target->position(), Vector3(-7, 0, 2));
    ai->MoveTowardsTargetPosition();
    EXPECT_NEAR(glm::distance(agent->destination(), Vector3(-7, 0, 2)), 0, 0.2f);
    WaypointsContainer* other = Circuit({Vector3(1, 0, 1)}, WaypointsType::Random);
    ai->SetWayPointsContainer(other);
    EXPECT_EQ(ai->wayPointsContainer.get(), other);
}

TEST_F(HorseAITest, TheHelperFollowsTheTargetAndItsRoarSendsTheHorseToDrink) {
    auto* helper = engine.CreateObject("Buttons")->AddComponent<AIHelper>();
    helper->horseAI = ai;
    Start(AIState::Sleep);
    // The helper's Roar enters Drink with animation 2, not AIState::Roar with animation 5.
    helper->Roar();
    EXPECT_EQ(ai->currentState, AIState::Drink);
    EXPECT_EQ(anim->GetInteger("state"), 2);
    helper->FollowTarget();
    EXPECT_EQ(ai->currentState, AIState::FollowTarget);
    EXPECT_EQ(ai->lastState, AIState::Drink);
}

// The whole horse as a scene has it: with locomotion it walks (and runs) to
// the target on the navigation mesh, around an obstacle, and stops there.
TEST_F(HorseAITest, WithLocomotionTheHorseReachesItsTargetAndStands) {
    SceneObject* wall = engine.CreateObject("Fence");
    wall->position(Vector3(0, 1, 5));
    // The fence spans x from -6 to 6 and z from 4.5 to 5.5, across the straight line from the
    // horse at the origin to the target at z = 12, so the path has to go round one of its ends.
    wall->AddComponent<NavMeshObstacle>()->size = Vector3(12, 2, 1);
    // HorseAI keeps the agent from moving the horse, so this component is what carries it along.
    // It is added while the horse is still inactive, like the others.
    horse->AddComponent<HorseLocomotion>();
    // The ids are the values HorseAI writes to the state parameter, so 0, 6 and 7 must match Idle,
    // Walk and Run. Following a target uses no others.
    anim->states = {{0, "Idle", AnimationMotion::None},
                    {6, "Walk", AnimationMotion::Walk},
                    {7, "Run", AnimationMotion::Run}};
    int reached = 0;
    ai->onTargetReached.AddListener(this, [&] { ++reached; });
    target->position(Vector3(0, 0, 12));
    Start(AIState::FollowTarget);

    bool ran = false;
    int frames = 0;
    // The limit of 2000 frames is 40 s of game time. A horse that gets stuck then fails the checks
    // below and does not hang the run.
    while (ai->currentState == AIState::FollowTarget && frames < 2000) {
        Step();
        ++frames;
        ran |= ai->currentAnimationState == AIAnimationState::Run;
    }
    EXPECT_EQ(ai->currentState, AIState::Idle);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(writes.back(), 0);
    // The small allowance is for floating-point rounding, as arrival counts at exactly the
    // stopping distance.
    EXPECT_LE(glm::distance(horse->position(), target->position()),
              agent->stoppingDistance + 1e-4f);
    const Vector3 stood = horse->position();
    // One more second shows that the horse does not drift or slide on after it has gone Idle.
    Step(50);
    EXPECT_EQ(horse->position(), stood);
}

}  // namespace
