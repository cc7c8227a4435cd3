// TransformUtility, Vector3Utility, RandomUtility and LayerMaskUtility:
// placing objects, nearest elements, bounds, random draws and layer masks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "support/Near.h"
#include "utils/LayerMaskUtility.h"
#include "utils/RandomUtility.h"
#include "utils/TransformUtility.h"
#include "utils/Vector3Utility.h"

using Game::LayerMaskUtility;
using Game::RandomUtility;
using Game::TransformUtility;
using Game::Vector3Utility;
using platform::Engine;
using platform::EulerDegrees;
using platform::LogCapture;
using platform::LogLevel;
using platform::SceneObject;
using platform::Vector3;

namespace {

using testing_support::ExpectNear;

// Empty component types that serve only as markers for the typed search. A Bridle goes on the
// rider and every candidate, and a Saddle only on some of them, so looking for Saddle has to
// inspect what else sits on each candidate's object.
struct Saddle : platform::Component {};
struct Bridle : platform::Component {};

// ---- TransformUtility: placing -----------------------------------------------

// Both objects sit under turned, scaled parents, so local and world values
// differ everywhere.
class PlacingTest : public ::testing::Test {
  protected:
    // The stable contributes a turn and a scale of 2 and the paddock only a turn. The target gets
    // its own rotation and an uneven scale, so a copy that mixed up local and world values, or
    // scale axes, would show in the expectations.
    PlacingTest() {
        SceneObject* stable = engine.CreateObject("Stable");
        stable->position(Vector3(10, 1, -4));
        stable->rotation(EulerDegrees(Vector3(0, 90, 0)));
        stable->localScale(Vector3(2, 2, 2));
        horse = engine.CreateObject("Horse", stable);
        horse->localPosition(Vector3(1, 2, 3));

        SceneObject* paddock = engine.CreateObject("Paddock");
        paddock->position(Vector3(-5, 0, 7));
        paddock->rotation(EulerDegrees(Vector3(0, -30, 0)));
        target = engine.CreateObject("Target", paddock);
        target->localPosition(Vector3(3, 4, 5));
        target->localRotation(EulerDegrees(Vector3(10, 20, 0)));
        target->localScale(Vector3(1, 3, 0.5f));
    }
    Engine engine;
    // Both pointers are filled by the constructor from objects created through the engine, and the
    // tests never delete them.
    SceneObject* horse = nullptr;
    SceneObject* target = nullptr;
};

// Forward and up together fix a rotation completely. Comparing these directions also avoids
// comparing quaternions, where q and -q describe the same rotation.
TEST_F(PlacingTest, PositionAndRotationAreTakenInWorldSpaceAndMatchAddsTheLocalScale) {
    const Vector3 scaleBefore = horse->localScale();
    TransformUtility::SetPositionAndRotation(horse, target);
    ExpectNear(horse->position(), target->position());
    ExpectNear(horse->forward(), target->forward());
    ExpectNear(horse->up(), target->up());
    ExpectNear(horse->localScale(), scaleBefore);

    // The position and rotation already agree from the first call, so the scale is what this step
    // changes. It is copied as a local value: the horse reads (1, 3, 0.5) although its parent is
    // scaled by 2.
    TransformUtility::Match(horse, target);
    ExpectNear(horse->position(), target->position());
    ExpectNear(horse->forward(), target->forward());
    ExpectNear(horse->localScale(), Vector3(1, 3, 0.5f));
}

// The second call builds on the first. After ignoring Y the horse stands at x = 100 and z = 300,
// so ignoring X and Z must keep those two, drop -7 and -9, and take only y = -8.
TEST_F(PlacingTest, IgnoringAxesKeepsTheirCurrentWorldValues) {
    const Vector3 start = horse->position();
    const Vector3 to(100, 200, 300);
    TransformUtility::SetPositionIgnoreY(horse, to);
    ExpectNear(horse->position(), Vector3(100, start.y, 300));

    TransformUtility::SetPositionIgnoreXZ(horse, Vector3(-7, -8, -9));
    ExpectNear(horse->position(), Vector3(100, -8, 300));
}

// A null on either side turns the call into a no-op rather than a partial copy, which is why the
// start position is compared only after all four calls.
TEST_F(PlacingTest, MissingObjectsChangeNothing) {
    const Vector3 start = horse->position();
    TransformUtility::SetPositionAndRotation(horse, nullptr);
    TransformUtility::Match(horse, nullptr);
    TransformUtility::SetPositionAndRotation(nullptr, target);
    TransformUtility::SetPositionIgnoreY(nullptr, Vector3(1));
    ExpectNear(horse->position(), start);
    // Infinity as the distance to a missing object means that a "closer than" comparison with a
    // finite limit can never accept it.
    EXPECT_TRUE(std::isinf(TransformUtility::Distance(horse, nullptr)));
}

TEST_F(PlacingTest, DistanceIsBetweenWorldPositions) {
    // World positions are set directly, overriding the fixture's placement. The difference is (3,
    // 4, 0), hence 5; local positions would give another result because the parents differ.
    horse->position(Vector3(1, 2, 3));
    target->position(Vector3(4, 6, 3));
    EXPECT_FLOAT_EQ(TransformUtility::Distance(horse, target), 5.0f);
}

// ---- Nearest element --------------------------------------------------------

// Distances from the origin along x, so each case reads as a list of distances.
struct ClosestCase {
    // Shown through SCOPED_TRACE when a case fails.
    const char* what;
    std::vector<float> distances;
    // Index into distances of the element that must win.
    size_t expected;
};
// The tie cases require a later element to be strictly nearer before it replaces the best. In {4,
// 2, 6, 2} index 1 takes over from 4, and the equal 2 at index 3 must not displace it.
const ClosestCase kClosestCases[] = {
    {"smallest in the middle", {5, 3, 2, 4}, 2},
    {"tie keeps the earlier", {3, 3}, 0},
    {"later tie with the best keeps the best", {4, 2, 6, 2}, 1},
    {"first is nearest", {1, 2, 3}, 0},
    {"last is nearest", {3, 2, 1}, 2},
    {"single element", {7}, 0},
};

TEST(NearestTest, PositionsAndTransformsPickTheNearestAndTheEarlierOnATie) {
    Engine engine;
    SceneObject* source = engine.CreateObject("Source");
    source->position(Vector3(0, 0, 0));
    for (const ClosestCase& c : kClosestCases) {
        SCOPED_TRACE(c.what);
        std::vector<Vector3> positions;
        std::vector<SceneObject*> objects;
        // The sign depends on the list size before the push, so it flips with each element: {5, 3,
        // 2, 4} becomes x = 5, -3, 2, -4. A search comparing signed offsets instead of lengths
        // would pick -4.
        for (float d : c.distances) {
            // Alternate sides, so that the sign of the offset does not matter.
            const Vector3 p(positions.size() % 2 ? -d : d, 0, 0);
            positions.push_back(p);
            objects.push_back(engine.CreateObject("Candidate"));
            objects.back()->position(p);
        }
        EXPECT_EQ(Vector3Utility::GetClosest(Vector3(0), positions), positions[c.expected]);
        // Objects are compared by pointer, which identifies the exact element even when positions
        // coincide. In {4, 2, 6, 2} both twos land on x = -2, so only this check tells index 1
        // from index 3.
        EXPECT_EQ(TransformUtility::GetClosest(source, objects), objects[c.expected]);
    }
}

TEST(NearestTest, EmptyListsAndMissingTransformsAreSkippedWithALoggedError) {
    Engine engine;
    SceneObject* source = engine.CreateObject("Source");
    SceneObject* far = engine.CreateObject("Far");
    far->position(Vector3(9, 0, 0));
    SceneObject* near = engine.CreateObject("Near");
    near->position(Vector3(1, 0, 0));

    LogCapture log;
    // Nulls among usable entries are passed over silently, whether they come before or after the
    // best one. The error count must still be 0 after these two calls.
    EXPECT_EQ(TransformUtility::GetClosest(source, {nullptr, far, nullptr, near}), near);
    EXPECT_EQ(TransformUtility::GetClosest(source, {nullptr, far}), far);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // An error is logged when no usable element remains: once for the empty list, once for the
    // list holding only null, and once for the empty vector list. The capture accumulates, hence
    // 3. With no object to return the result is null, while the vector version hands back its own
    // source point.
    EXPECT_EQ(TransformUtility::GetClosest(source, {}), nullptr);
    EXPECT_EQ(TransformUtility::GetClosest(source, {nullptr}), nullptr);
    EXPECT_EQ(Vector3Utility::GetClosest(Vector3(1, 2, 3), {}), Vector3(1, 2, 3));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

// Candidates at x = 1 (no saddle), x = 2 (saddle), x = -2 (saddle), x = 5 (saddle).
class TypedClosestTest : public ::testing::Test {
  protected:
    // The rider is never moved. The tie between Right at 2 and Left at -2 depends on it standing
    // at x = 0.
    TypedClosestTest() {
        source = engine.CreateObject("Rider")->AddComponent<Bridle>();
        Candidate("Bare", 1, false);
        Candidate("Right", 2, true);
        Candidate("Left", -2, true);
        Candidate("Far", 5, true);
    }
    // Each candidate is stored as its Bridle, not its Saddle. The saddles list skips Bare, so its
    // indices run one behind: saddles[0] belongs to candidates[1].
    void Candidate(const char* name, float x, bool saddled) {
        SceneObject* o = engine.CreateObject(name);
        o->position(Vector3(x, 0, 0));
        candidates.push_back(o->AddComponent<Bridle>());
        if (saddled) saddles.push_back(o->AddComponent<Saddle>());
    }
    Engine engine;
    Bridle* source = nullptr;
    std::vector<platform::Component*> candidates;
    std::vector<Saddle*> saddles;  // Right, Left, Far
};

TEST_F(TypedClosestTest, NearestCandidateCarryingTheKindWinsAndTiesKeepTheEarlier) {
    // Bare is nearest but has no saddle; Right and Left tie, Right comes first.
    EXPECT_EQ(TransformUtility::GetClosest<Saddle>(source, candidates), saddles[0]);

    // Reversed, the order is Far, Left, Right, Bare. Left now precedes Right at the same distance
    // of 2 and must win, which shows that list order decides the tie rather than the side.
    std::vector<platform::Component*> reversed(candidates.rbegin(), candidates.rend());
    EXPECT_EQ(TransformUtility::GetClosest<Saddle>(source, reversed), saddles[1]);

    // The candidate itself may be of the kind: it is found on its object.
    std::vector<platform::Component*> saddleList{saddles[2], nullptr, saddles[1]};
    // Far is at distance 5 and Left at 2, so the search has to get past both the first hit and the
    // null entry.
    EXPECT_EQ(TransformUtility::GetClosest<Saddle>(source, saddleList), saddles[1]);
}

// Three separate ways to find nothing: a candidate without the kind, no candidates, and no source
// to measure from. Each yields null.
TEST_F(TypedClosestTest, NothingIsFoundWhenNoCandidateCarriesTheKind) {
    EXPECT_EQ(TransformUtility::GetClosest<Saddle>(source, {candidates[0]}), nullptr);
    EXPECT_EQ(TransformUtility::GetClosest<Saddle>(source, {}), nullptr);
    EXPECT_EQ(TransformUtility::GetClosest<Saddle>(nullptr, candidates), nullptr);
}

// ---- Vector3Utility ---------------------------------------------------------

TEST(VectorTest, DirectionIsNotNormalisedAndTheRangeBoundIsInclusive) {
    // The offset has length 5; a normalised direction would be (0.6, 0.8, 0).
    ExpectNear(Vector3Utility::GetDirection(Vector3(1, 1, 1), Vector3(4, 5, 1)), Vector3(3, 4, 0));

    struct Case {
        float maxDistance;
        bool inRange;
    };
    // (0, 0, 0) to (3, 4, 0) is exactly 5 in floats.
    const Case cases[] = {{5.0f, true}, {std::nextafter(5.0f, 0.0f), false}, {6, true}, {0, false}};
    // The first two cases pin the bound: 5 itself is in range, and the largest float below 5 is
    // not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDistance);
        EXPECT_EQ(Vector3Utility::IsInRange(Vector3(0), Vector3(3, 4, 0), c.maxDistance),
                  c.inRange);
    }
    // Coinciding points are in range even at a maximum of 0, which again needs the inclusive
    // comparison.
    EXPECT_TRUE(Vector3Utility::IsInRange(Vector3(2, 2, 2), Vector3(2, 2, 2), 0));
}

TEST(VectorTest, LocalOffsetFollowsTheRelativeObjectsAxesAndScale) {
    Engine engine;
    SceneObject* relative = engine.CreateObject("Relative");
    relative->position(Vector3(10, 0, 5));
    relative->rotation(EulerDegrees(Vector3(0, 90, 0)));  // a quarter turn about up
    const Vector3 v(3, 1, -2);

    // One unit forward in the relative's frame is one unit along its forward.
    const Vector3 moved = Vector3Utility::AddLocalOffSetInWorldSpace(v, Vector3(0, 0, 1), relative);
    // The first check relates the result to the object's own forward, and the second fixes the
    // absolute direction: a quarter turn takes +z to +x. The object's position (10, 0, 5) must not
    // enter, since only the offset is transformed.
    ExpectNear(moved, v + relative->forward());
    ExpectNear(moved, Vector3(4, 1, -2));

    // Each offset component is scaled along its own axis. With right at -z and forward at +x the
    // sum added is (3, 1, -2), giving (6, 2, -4).
    relative->localScale(Vector3(2, 1, 3));
    ExpectNear(Vector3Utility::AddLocalOffSetInWorldSpace(v, Vector3(1, 1, 1), relative),
               v + relative->right() * 2.0f + relative->up() + relative->forward() * 3.0f);

    // Without a relative object the offset is applied along the world axes.
    ExpectNear(Vector3Utility::AddLocalOffSetInWorldSpace(v, Vector3(0, 0, 1), nullptr),
               Vector3(3, 1, -1));
}

// ---- RandomUtility ----------------------------------------------------------

TEST(RandomUtilityTest, RangeIncludesBothBoundsWithEvenFrequencies) {
    // A fixed seed makes the draws repeatable, so the frequency check gives the same verdict on
    // each run.
    platform::Random::InitState(2024);
    std::map<int32_t, int> seen;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) ++seen[RandomUtility::Range(1, 3)];
    // Exactly three distinct values, together with a count near 2000 for each of 1, 2 and 3, rules
    // out any draw outside the bounds. The size is checked first because indexing the map below
    // would insert missing keys.
    ASSERT_EQ(seen.size(), 3u);
    for (int32_t v : {1, 2, 3}) {
        SCOPED_TRACE(v);
        // Three standard deviations of a binomial(6000, 1/3) is about 110.
        EXPECT_NEAR(seen[v], kDraws / 3, 150);
    }
}

// Reversed bounds return the first argument. At the integer edges, an inclusive upper bound formed
// as max + 1 would overflow, and the full range holds 2^32 values, one more than 32 bits can
// count.
TEST(RandomUtilityTest, RangeHandlesSingleValuesReversedBoundsAndTheIntegerEdges) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    platform::Random::InitState(7);
    std::map<int32_t, int> top;
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomUtility::Range(5, 5), 5);
        EXPECT_EQ(RandomUtility::Range(9, 4), 9);
        EXPECT_EQ(RandomUtility::Range(kMax, kMax), kMax);
        EXPECT_EQ(RandomUtility::Range(kMin, kMin), kMin);
        ++top[RandomUtility::Range(kMax - 1, kMax)];
        const int32_t any = RandomUtility::Range(kMin, kMax);
        negative |= any < 0;
        positive |= any > 0;
    }
    // The size has to be read before top[kMax], because that lookup would add the key if it had
    // never been drawn and hide the gap.
    EXPECT_EQ(top.size(), 2u);
    EXPECT_GT(top[kMax], 0);
    EXPECT_TRUE(negative && positive);
}

TEST(RandomUtilityTest, SpherePointsStayAroundTheSourceAtTheRadius) {
    platform::Random::InitState(99);
    const Vector3 source(10, -3, 4);
    float farthestInside = 0;
    for (int i = 0; i < 500; ++i) {
        const float inside = glm::distance(
            RandomUtility::RandomPointInsideSphereAroundPosition(source, 2.5f), source);
        EXPECT_LE(inside, 2.5f + 1e-4f);
        // The maximum shows that points reach the outer shell. A radius of 2.3 encloses (2.3 /
        // 2.5)^3, about 78 percent of the ball's volume, so roughly 22 percent of uniform draws
        // should lie beyond it.
        farthestInside = std::max(farthestInside, inside);
        EXPECT_NEAR(
            glm::distance(RandomUtility::RandomPointOnSphereAroundPosition(source, 2.5f), source),
            2.5f, 1e-4f);
    }
    // Uniform in the ball: most of its volume lies near the surface.
    EXPECT_GT(farthestInside, 2.3f);
}

// ---- LayerMaskUtility -------------------------------------------------------

TEST(LayerMaskTest, ContainsTestsTheLayersBitModulo32) {
    struct Case {
        int32_t mask;
        int32_t layer;
        bool contains;
    };
    // Bit 31 is built with an unsigned shift and then converted, giving a negative mask that must
    // still match its layer. The mask ~4 has every bit but 2 set, so it fails for layer 2 alone.
    const Case cases[] = {
        {LayerMaskUtility::AllLayers, 31, true},
        {LayerMaskUtility::AllLayers, 0, true},
        {4, 2, true},
        {4, 1, false},
        {4, 3, false},
        {4, 34, true},   // 34 is bit 2
        {4, 33, false},  // 33 is bit 1
        {int32_t(1u << 31), 31, true},
        {int32_t(1u << 31), -1, true},  // -1 is bit 31
        {int32_t(1u << 31), 30, false},
        {~4, 2, false},
        {0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " layer " << c.layer);
        EXPECT_EQ(LayerMaskUtility::Contains(c.mask, c.layer), c.contains);
    }
}

TEST(LayerMaskTest, SetLayerReachesTheWholeSubtreeOnlyWhenAsked) {
    Engine engine;
    SceneObject* root = engine.CreateObject("Root");
    SceneObject* child = engine.CreateObject("Child", root);
    SceneObject* grandchild = engine.CreateObject("Grandchild", child);
    SceneObject* sibling = engine.CreateObject("Sibling", root);
    // An inactive child must still receive the layer, so the walk over the subtree may not skip
    // disabled objects.
    sibling->SetActive(false);
    SceneObject* outsider = engine.CreateObject("Outsider");

    LayerMaskUtility::SetLayer(root, 5, false);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(child->layer(), 0);

    // The value differs from the earlier 5, so the root itself must be rewritten along with its
    // descendants.
    LayerMaskUtility::SetLayer(root, 9, true);
    for (SceneObject* o : {root, child, grandchild, sibling}) {
        SCOPED_TRACE(o->name());
        EXPECT_EQ(o->layer(), 9);
    }
    EXPECT_EQ(outsider->layer(), 0);
    // Nothing is asserted here: the test passes if the call on null returns normally.
    LayerMaskUtility::SetLayer(nullptr, 3, true);
}

}  // namespace
