// RayCastUtility and NavMeshUtility: putting objects onto colliders and the
// navigation mesh, and walking distances over the mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "support/Near.h"
#include "utils/NavMeshUtility.h"
#include "utils/RayCastUtility.h"

using Game::NavMeshUtility;
using Game::RayCastUtility;
using platform::Engine;
using platform::EulerDegrees;
using platform::SceneObject;
using platform::Vector3;

namespace {

// This file's tolerance, looser than the shared default.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    testing_support::ExpectNear(actual, expected, tolerance);
}

// ---- RayCastUtility ---------------------------------------------------------

// A floor on layer 8 with its top at y = 0, a ceiling on layer 8 with its
// underside at y = 10, and a horse standing 2 units above the floor.
class GroundTest : public ::testing::Test {
  protected:
    static constexpr int32_t kGround = 1 << 8;

    GroundTest() {
        Slab("Floor", -0.5f);
        Slab("Ceiling", 10.5f);
        horse = engine.CreateObject("Horse");
        horse->position(Vector3(3, 2, 4));
        // Its own collider does not count: the ray starts inside it.
        horse->AddComponent<platform::BoxCollider>();
    }
    void Slab(const char* name, float y) {
        SceneObject* o = engine.CreateObject(name);
        o->position(Vector3(0, y, 0));
        o->layer(8);
        o->AddComponent<platform::BoxCollider>()->size = Vector3(20, 1, 20);
    }
    Engine engine;
    SceneObject* horse = nullptr;
};

TEST_F(GroundTest, PlaceToGroundLowersOntoTheFloorAndKeepsXAndZ) {
    RayCastUtility::PlaceToGround(horse, kGround, 10);
    ExpectNear(horse->position(), Vector3(3, 0, 4));
}

TEST_F(GroundTest, NothingMovesWithoutAHitInReachOnTheMasksLayers) {
    struct Case {
        const char* what;
        int32_t mask;
        float maxDistance;
    };
    const Case cases[] = {
        {"floor beyond the distance", kGround, 1.9f},
        {"floor's layer masked out", ~kGround, 10},
        {"empty mask", 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RayCastUtility::PlaceToGround(horse, c.mask, c.maxDistance);
        ExpectNear(horse->position(), Vector3(3, 2, 4));
    }
    // Off the edge of the floor there is nothing below at all.
    horse->position(Vector3(30, 2, 0));
    RayCastUtility::PlaceToGround(horse, kGround, 100);
    ExpectNear(horse->position(), Vector3(30, 2, 0));
}

TEST_F(GroundTest, GroundIsBelowTheObjectsOwnUp) {
    // Upside down, its "down" points at the ceiling.
    horse->rotation(EulerDegrees(Vector3(180, 0, 0)));
    RayCastUtility::PlaceToGround(horse, kGround, 100);
    ExpectNear(horse->position(), Vector3(3, 10, 4));
}

TEST_F(GroundTest, ARayFromElsewhereOnlySetsTheHeight) {
    // A slanted ray from beside the horse meets the floor at (8, 0, 4 - 5).
    const Vector3 origin(3, 5, 4);
    RayCastUtility::PlaceToRayCastHitPoint(
        horse, platform::Ray{origin, glm::normalize(Vector3(5, -5, -5))}, kGround, 100);
    ExpectNear(horse->position(), Vector3(3, 0, 4));

    // A long direction is normalised: maxDistance 6 still counts in units and
    // reaches the ceiling 5 units up.
    RayCastUtility::PlaceToRayCastHitPoint(horse, Vector3(-4, 5, 9), Vector3(0, 50, 0), kGround, 6);
    ExpectNear(horse->position(), Vector3(3, 10, 4));

    // A zero direction casts nothing.
    RayCastUtility::PlaceToRayCastHitPoint(horse, Vector3(0, 5, 0), Vector3(0), kGround, 100);
    ExpectNear(horse->position(), Vector3(3, 10, 4));
    RayCastUtility::PlaceToGround(nullptr, kGround, 100);
}

// ---- NavMeshUtility ---------------------------------------------------------

// A 20 x 20 paddock (top at y = 0) with a wall across its middle, and an
// island at x = 100 that nothing connects to.
class NavDistanceTest : public ::testing::Test {
  protected:
    NavDistanceTest() {
        Walkable("Paddock", Vector3(0, -0.1f, 0), Vector3(20, 0.2f, 20));
        Walkable("Island", Vector3(100, -0.1f, 0), Vector3(10, 0.2f, 10));
        SceneObject* wall = engine.CreateObject("Wall");
        wall->position(Vector3(0, 1, 0));
        wall->AddComponent<platform::NavMeshObstacle>()->size = Vector3(12, 2, 1);
    }
    void Walkable(const char* name, Vector3 pos, Vector3 size) {
        SceneObject* o = engine.CreateObject(name);
        o->position(pos);
        o->AddComponent<platform::NavMeshWalkable>()->size = size;
    }
    Engine engine;
};

TEST_F(NavDistanceTest, DistanceIsTheLengthOfThePathAroundObstacles) {
    platform::NavMeshPath path;
    const Vector3 from(0, 0, -5), to(0, 0, 5);
    const float distance = NavMeshUtility::GetNavMeshDistance(from, to, path);
    ASSERT_TRUE(std::isfinite(distance));
    // Computed into the caller's path, whose corners it sums.
    ASSERT_GE(path.corners.size(), 3u);
    float sum = 0;
    for (size_t i = 1; i < path.corners.size(); ++i)
        sum += glm::distance(path.corners[i - 1], path.corners[i]);
    EXPECT_NEAR(distance, sum, 1e-3f);
    // Around an end of the wall, longer than straight through it.
    EXPECT_GT(distance, 2 * std::sqrt(6.0f * 6.0f + 5.0f * 5.0f));
    EXPECT_FLOAT_EQ(NavMeshUtility::GetNavMeshDistance(from, to), distance);

    // Straight across open ground: the straight-line distance.
    EXPECT_NEAR(NavMeshUtility::GetNavMeshDistance(Vector3(-8, 0, -5), Vector3(8, 0, -5)), 16.0f,
                0.05f);
    // To itself: a one-corner path, length 0.
    EXPECT_NEAR(NavMeshUtility::GetNavMeshDistance(Vector3(5, 0, 5), Vector3(5, 0, 5), path), 0,
                1e-4f);
}

TEST_F(NavDistanceTest, UnconnectedRegionsArePositiveInfinityApart) {
    const float distance =
        NavMeshUtility::GetNavMeshDistance(Vector3(0, 0, -5), Vector3(100, 0, 0));
    EXPECT_TRUE(std::isinf(distance) && distance > 0);
    // Off the mesh altogether.
    EXPECT_TRUE(
        std::isinf(NavMeshUtility::GetNavMeshDistance(Vector3(0, 0, -5), Vector3(50, 0, 50))));
}

TEST_F(NavDistanceTest, PlaceOnNavMeshMovesOnlyWhenAPointIsFoundInReachAndArea) {
    SceneObject* horse = engine.CreateObject("Horse");
    horse->position(Vector3(-40, 7, -40));

    struct Case {
        const char* what;
        Vector3 position;
        float maxDistance;
        int32_t areaMask;
    };
    const Case misses[] = {
        {"too far from the mesh", Vector3(3, 5, 3), 1, platform::NavMesh::AllAreas},
        {"walkable area masked out", Vector3(3, 0, 3), 2, ~1},
        {"beyond the paddock's edge", Vector3(40, 0, 0), 5, platform::NavMesh::AllAreas},
    };
    for (const Case& c : misses) {
        SCOPED_TRACE(c.what);
        NavMeshUtility::PlaceOnNavMesh(horse, c.position, c.maxDistance, c.areaMask);
        ExpectNear(horse->position(), Vector3(-40, 7, -40));
    }

    NavMeshUtility::PlaceOnNavMesh(horse, Vector3(3, 1.5f, 3), 2, platform::NavMesh::AllAreas);
    ExpectNear(horse->position(), Vector3(3, 0, 3), 0.2f);
    NavMeshUtility::PlaceOnNavMesh(nullptr, Vector3(3, 0, 3), 2, platform::NavMesh::AllAreas);
}

}  // namespace
