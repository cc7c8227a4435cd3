// Transforms: Euler order (z, then x, then y), world values through parents,
// reparenting that keeps the world pose, and handles that go absent.
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "support/Near.h"

using namespace platform;

namespace {

using testing_support::ExpectNear;

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    // z 90 turns +x to +y; then x 90 turns +y to +z; then y 90 turns +z to +x.
    ExpectNear(EulerDegrees({90, 90, 90}) * Vector3(1, 0, 0), Vector3(1, 0, 0));
    ExpectNear(EulerDegrees({0, 90, 0}) * Vector3(0, 0, 1), Vector3(1, 0, 0));
    ExpectNear(EulerDegrees({90, 0, 0}) * Vector3(0, 0, 1), Vector3(0, -1, 0));
    ExpectNear(EulerDegrees({0, 0, 90}) * Vector3(1, 0, 0), Vector3(0, 1, 0));
}

TEST(Transform, EulerRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 5, 180}, {0, 270, 45}, {80, 100, 10}};
    for (const Vector3& e : cases) {
        const Quaternion q = EulerDegrees(e);
        const Quaternion back = EulerDegrees(ToEulerDegrees(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Transform, WorldValuesFollowTheParentChainAndReparentingKeepsThem) {
    Engine engine;
    SceneObject* parent = engine.CreateObject("P");
    parent->localPosition({10, 0, 0});
    parent->localEulerAngles({0, 90, 0});
    parent->localScale({2, 2, 2});
    SceneObject* child = engine.CreateObject("C", parent);
    child->localPosition({0, 0, 1});
    ExpectNear(child->position(), Vector3(12, 0, 0));
    ExpectNear(child->forward(), Vector3(1, 0, 0));
    ExpectNear(child->lossyScale(), Vector3(2, 2, 2));

    child->position({0, 5, 0});
    ExpectNear(child->position(), Vector3(0, 5, 0));

    child->SetParent(nullptr);
    ExpectNear(child->position(), Vector3(0, 5, 0));
    ExpectNear(child->forward(), Vector3(1, 0, 0));
    ExpectNear(child->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(parent->childCount(), 0u);

    child->SetParent(parent, false);  // keeps local values instead
    ExpectNear(child->localPosition(), Vector3(0, 5, 0));
}

TEST(Transform, HierarchyOrderPathsAndCycles) {
    Engine engine;
    SceneObject* root = engine.CreateObject("Root");
    SceneObject* a = engine.CreateObject("A", root);
    SceneObject* b = engine.CreateObject("B", root);
    engine.CreateObject("Deep", b);
    EXPECT_EQ(root->Find("B/Deep")->path(), "/Root/B/Deep");
    EXPECT_EQ(b->siblingIndex(), 1u);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->child(0), b);
    EXPECT_EQ(a->siblingIndex(), 1u);
    root->SetParent(b);  // would make a cycle: refused, nothing moves
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(b->parent(), root);
}

TEST(Ref, ReadsAbsentOnceItsTargetIsDestroyedAndNeverAliasesANewObject) {
    Engine engine;
    SceneObject* o = engine.CreateObject("O");
    Ref<SceneObject> r(o);
    Ref<Object> base = r;
    EXPECT_EQ(r.get(), o);
    engine.DestroyNow(o);
    EXPECT_FALSE(r);
    EXPECT_FALSE(base);
    // The freed slot is reused, but the old handle stays absent.
    SceneObject* n = engine.CreateObject("N");
    EXPECT_FALSE(r);
    EXPECT_EQ(Ref<SceneObject>(n).get(), n);
}

}  // namespace
