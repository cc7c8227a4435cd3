// The navigation mesh built from walkable boxes and obstacles, its path and
// nearest-point queries, and agents planning and moving on it.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshSources.h"
#include "platform/navigation/NavigationAgent.h"

using namespace platform;

namespace {

// A 40 x 40 paddock (top at y = 0) split by a wall from x = -10 to 10 along
// z = 0, a bridge of area 3 from x = 20 to 30, and an island beyond it.
// A second island at x = 100 is connected to nothing.
class NavTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The boxes are centred on their position: a centre at y = -0.1 and a height of 0.2 put
        // the top at y = 0.
        Walkable("Paddock", Vector3(0, -0.1f, 0), Vector3(40, 0.2f, 40));
        // At 10.5 wide the bridge runs from x = 19.75 to 30.25, so it overlaps the paddock and the
        // island by 0.25 at each end and the surfaces join without a gap.
        Walkable("Bridge", Vector3(25, -0.1f, 0), Vector3(10.5f, 0.2f, 3), 3);
        Walkable("Island", Vector3(40, -0.1f, 0), Vector3(20, 0.2f, 20));
        // Starts at x = 95, while the island ends at x = 50, so no route leads here.
        Walkable("FarIsland", Vector3(100, -0.1f, 0), Vector3(10, 0.2f, 10));
        SceneObject* wall = engine.CreateObject("Wall");
        wall->position(Vector3(0, 1, 0));
        auto* o = wall->AddComponent<NavMeshObstacle>();
        // Centred at y = 1, the wall stands on the ground from y = 0 to 2 and covers z = -0.5 to
        // 0.5.
        o->size = Vector3(20, 2, 1);
    }
    // The name matters to tests that look a surface up again, such as the one that switches off
    // "Bridge". The area is a bit index: area 3 is selected by the mask bit 1 << 3.
    SceneObject* Walkable(const char* name, Vector3 pos, Vector3 size, int32_t area = 0) {
        SceneObject* o = engine.CreateObject(name);
        o->position(pos);
        auto* w = o->AddComponent<NavMeshWalkable>();
        w->size = size;
        w->area = area;
        return o;
    }
    // True if a segment passes through the wall's footprint.
    static bool CrossesWall(const Vector3& a, const Vector3& b) {
        // Takes 101 points along the segment. Even a 40 unit segment is sampled every 0.4, closer
        // than the wall's thickness of 1. The comparisons are strict, so running along a face does
        // not count as crossing.
        for (int i = 0; i <= 100; ++i) {
            const Vector3 p = glm::mix(a, b, float(i) / 100.0f);
            if (std::abs(p.x) < 10.0f && std::abs(p.z) < 0.5f) return true;
        }
        return false;
    }
    NavMeshWorld& nav() { return NavMeshWorld::Of(engine); }

    Engine engine;
};

TEST_F(NavTest, APathGoesAroundTheObstacle) {
    NavMeshPath path;
    ASSERT_TRUE(
        NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start and end make two corners; going round the wall needs at least one bend between them.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.front(), Vector3(0, 0, -5)), 0, 0.2f);
    EXPECT_NEAR(glm::distance(path.corners.back(), Vector3(0, 0, 5)), 0, 0.2f);
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(CrossesWall(path.corners[i - 1], path.corners[i])) << "segment " << i;
    // Round an end of the wall, kept off it by the agent's radius.
    float widest = 0;
    for (auto& c : path.corners) widest = std::max(widest, std::abs(c.x));
    EXPECT_GE(widest, 10.2f);
    // The bound is the way over the wall's very end at x = 10: 2 * sqrt(125), about 22.4, against
    // 10 for the straight line.
    EXPECT_GT(path.Length(), 2 * std::sqrt(10.0f * 10.0f + 5.0f * 5.0f));
}

TEST_F(NavTest, PathsFailForUnreachableTargetsAndAreasOutsideTheMask) {
    struct Case {
        const char* what;
        Vector3 target;
        int32_t mask;
        bool ok;
        NavMeshPathStatus status;
        Vector3 partialEnd;  // the reachable place nearest the target
    };
    // Clears bit 3 alone, so the paddock and the islands, which have area 0, stay usable.
    const int32_t noBridge = ~(1 << 3);
    // Partial paths end 0.5 inside an outer edge: at x = 19.5 on the paddock (edge at 20) when the
    // bridge is masked out, and at x = 49.5 on the island (edge at 50) when the target lies beyond
    // it. With a mask of 0 not even the start can be placed on the mesh, so the path is invalid
    // rather than partial.
    const Case cases[] = {
        {"over the bridge",
         Vector3(40, 0, 0),
         NavMesh::AllAreas,
         true,
         NavMeshPathStatus::PathComplete,
         {}},
        {"bridge masked out", Vector3(40, 0, 0), noBridge, false, NavMeshPathStatus::PathPartial,
         Vector3(19.5f, 0, 0)},
        {"unconnected island", Vector3(100, 0, 0), NavMesh::AllAreas, false,
         NavMeshPathStatus::PathPartial, Vector3(49.5f, 0, 0)},
        {"off every mesh",
         Vector3(0, 0, 70),
         NavMesh::AllAreas,
         false,
         NavMeshPathStatus::PathInvalid,
         {}},
        {"no area at all", Vector3(5, 0, -5), 0, false, NavMeshPathStatus::PathInvalid, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshPath path;
        // The return value is true for a complete path alone. A partial path returns false but
        // still fills in status and corners.
        EXPECT_EQ(NavMesh::CalculatePath(Vector3(0, 0, -5), c.target, c.mask, path), c.ok);
        EXPECT_EQ(path.status, c.status);
        if (c.status == NavMeshPathStatus::PathPartial) {
            // Has to stop the test here, since back() on an empty vector is undefined.
            ASSERT_FALSE(path.corners.empty());
            EXPECT_NEAR(glm::distance(path.corners.back(), c.partialEnd), 0, 0.5f);
        }
    }
}

TEST_F(NavTest, NearestPointIsFoundWithinTheDistanceOnly) {
    struct Case {
        const char* what;
        Vector3 from;
        float maxDistance;
        int32_t mask;
        bool found;
        Vector3 expected;
        float tolerance;
    };
    // The limits bracket the true distance. From z = -25 the box's edge at -20 is 5 away, but the
    // mesh ends about 0.5 further in, so 6 finds a point and 5 does not. Inside the wall at z =
    // -0.2 the near side at -1.0 is 0.8 away and the far side at 1.0 is 1.2 away, so the near one
    // wins.
    const Case cases[] = {
        {"straight below", Vector3(3, 3, -5), 5, NavMesh::AllAreas, true, Vector3(3, 0, -5), 0.15f},
        {"below but too far", Vector3(3, 3, -5), 2, NavMesh::AllAreas, false, {}, 0},
        {"beside the paddock", Vector3(0, 0, -25), 6, NavMesh::AllAreas, true,
         Vector3(0, 0, -19.5f), 0.3f},
        {"beside the paddock, too far", Vector3(0, 0, -25), 5, NavMesh::AllAreas, false, {}, 0},
        {"inside the wall", Vector3(0, 0, -0.2f), 2, NavMesh::AllAreas, true, Vector3(0, 0, -1.0f),
         0.3f},
        {"on the bridge", Vector3(25, 0, 0), 1, NavMesh::AllAreas, true, Vector3(25, 0, 0), 0.15f},
        {"on the bridge, its area masked out", Vector3(25, 0, 0), 1, ~(1 << 3), false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.from, hit, c.maxDistance, c.mask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        // The rows that find nothing have no expected position to compare with.
        if (!c.found) continue;
        EXPECT_NEAR(glm::distance(hit.position, c.expected), 0, c.tolerance);
        EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.from), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
    }
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(25, 0, 0), hit, 1, NavMesh::AllAreas));
    // The hit reports its area as a mask bit, 8 for area 3, and not as the index.
    EXPECT_EQ(hit.mask, 1 << 3);
}

TEST_F(NavTest, TheMeshFollowsSurfacesThatComeAndGo) {
    NavMeshPath path;
    ASSERT_TRUE(
        NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(40, 0, 0), NavMesh::AllAreas, path));
    // No frame has been stepped yet, so the query above built the mesh itself. The revision is
    // read after it, to serve as a baseline that includes that build.
    const uint64_t before = nav().revision();
    SceneObject* bridge = engine.FindObject("Bridge");
    // Again no step follows: the next query has to notice the missing surface and rebuild before
    // it answers.
    bridge->SetActive(false);
    EXPECT_FALSE(
        NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(40, 0, 0), NavMesh::AllAreas, path));
    EXPECT_GT(nav().revision(), before);

    // Built once at the start of the next frame, not again after.
    bridge->SetActive(true);
    engine.Step(0.1f);
    const uint64_t rebuilt = nav().revision();
    engine.Step(0.1f);
    EXPECT_EQ(nav().revision(), rebuilt);
    EXPECT_TRUE(
        NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(40, 0, 0), NavMesh::AllAreas, path));
}

TEST_F(NavTest, AnEmptySceneHasNoMeshAndQueriesFindNothing) {
    // Created after the fixture's engine, and the static queries have to go to this one. The other
    // engine has a mesh well within 10 units of the origin and would give a hit.
    Engine empty;
    LogCapture log;
    NavMeshPath path;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(0), Vector3(1, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0), hit, 10, NavMesh::AllAreas));
    EXPECT_TRUE(log.Contains("nothing is marked walkable"));
}

// ---- Agents ------------------------------------------------------------------------

class AgentTest : public NavTest {
  protected:
    NavigationAgent* Agent(Vector3 at) {
        SceneObject* o = engine.CreateObject("Horse");
        // Placed before the component is added, so the agent starts out where it is meant to
        // stand.
        o->position(at);
        return o->AddComponent<NavigationAgent>();
    }
};

TEST_F(AgentTest, AnAgentWalksAroundTheObstacleAndStopsShortByItsStoppingDistance) {
    NavigationAgent* a = Agent(Vector3(0, 0, -5));
    a->speed = 4;
    a->stoppingDistance = 1;
    ASSERT_TRUE(a->SetDestination(Vector3(0, 0, 5)));
    Vector3 last = a->object().position();
    // 200 frames of 0.05 s are 10 s, enough for 40 units at speed 4, while the way round the wall
    // is only a little over 22.
    for (int i = 0; i < 200; ++i) {
        engine.Step(0.05f);
        const Vector3 now = a->object().position();
        // Checked frame by frame, because the end position alone would not show a shortcut through
        // the wall. The next check caps a frame's move at 4 * 0.05 = 0.2.
        ASSERT_FALSE(CrossesWall(last, now)) << "frame " << i;
        ASSERT_LE(glm::distance(last, now), 4 * 0.05f + 1e-3f);
        last = now;
    }
    EXPECT_NEAR(glm::distance(last, Vector3(0, 0, 5)), 1.0f, 0.05f);
    EXPECT_NEAR(a->remainingDistance(), 1.0f, 0.05f);
    EXPECT_EQ(a->desiredVelocity(), Vector3(0));
    // It faces the way it went last: towards the destination.
    EXPECT_LT(glm::distance(a->object().forward(), glm::normalize(Vector3(0, 0, 5) - last)), 0.2f);
}

TEST_F(AgentTest, WithoutUpdatePositionItOnlySteers) {
    NavigationAgent* a = Agent(Vector3(0, 0, -5));
    a->updatePosition = false;
    a->updateRotation = false;
    a->speed = 2;
    ASSERT_TRUE(a->SetDestination(Vector3(0, 0, 5)));
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(a->object().position(), Vector3(0, 0, -5));
    EXPECT_EQ(a->object().rotation(), IdentityRotation());
    const Vector3 steer = a->steeringTarget();
    // The absolute value accepts either end of the wall, since both ways round are equally long.
    EXPECT_GE(std::abs(steer.x), 10.0f);  // the end of the wall comes first
    const Vector3 v = a->desiredVelocity();
    EXPECT_NEAR(glm::length(v), 2.0f, 1e-4f);
    EXPECT_LT(glm::distance(glm::normalize(v), glm::normalize(steer - a->nextPosition())), 1e-4f);

    a->speed = 0;  // what the horse's own state machine sets
    // The velocity follows speed at once, without a step, while the route and its steering target
    // stay as they were.
    EXPECT_EQ(a->desiredVelocity(), Vector3(0));
    EXPECT_EQ(a->steeringTarget(), steer);
}

TEST_F(AgentTest, ReEnablingAtANewPlaceReattachesThereAndDropsThePath) {
    NavigationAgent* a = Agent(Vector3(0, 0, -5));
    a->updatePosition = false;
    ASSERT_TRUE(a->SetDestination(Vector3(0, 0, 5)));
    engine.Step(0.1f);

    // The order matters: the agent is moved while disabled, so enabling it is what looks up the
    // mesh at the new place and discards the path planned from the old one.
    a->enabled(false);
    a->object().position(Vector3(40, 0, 5));  // on the island
    a->enabled(true);
    EXPECT_FALSE(a->hasPath());
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_NEAR(glm::distance(a->nextPosition(), Vector3(40, 0, 5)), 0, 0.15f);
    ASSERT_TRUE(a->SetDestination(Vector3(40, 0, -5)));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    // Both points lie on the island, which spans z = -10 to 10, so the path is the straight 10
    // units.
    EXPECT_NEAR(a->remainingDistance(), 10.0f, 0.2f);

    // Enabled away from any mesh: not attached, and no path can be had.
    a->enabled(false);
    a->object().position(Vector3(0, 0, 70));
    a->enabled(true);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination(Vector3(0, 0, 5)));
}

TEST_F(AgentTest, ANewDestinationIsPlannedAgain) {
    NavigationAgent* a = Agent(Vector3(0, 0, -5));
    a->updatePosition = false;
    ASSERT_TRUE(a->SetDestination(Vector3(5, 0, -5)));
    EXPECT_NEAR(a->remainingDistance(), 5.0f, 0.2f);
    a->destination(Vector3(-5, 0, -8));
    // Read without a step in between, so setting the destination must replan right away. The
    // offset is 5 in x and 3 in z, which gives about 5.83.
    EXPECT_NEAR(a->remainingDistance(), glm::length(Vector2(5, 3)), 0.2f);
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0);
}

}  // namespace
