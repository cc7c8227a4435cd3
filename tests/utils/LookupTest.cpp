// ComponentUtility, ResourcesUtility and BrixUtils: which components and
// scene objects the lookups find, and in what order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/scene/Engine.h"
#include "utils/BrixUtils.h"
#include "utils/ComponentUtility.h"
#include "utils/ResourcesUtility.h"

using Game::ComponentUtility;
using Game::ResourcesUtility;
using platform::Engine;
using platform::SceneObject;
using ZAROZURIV::Utils::BrixUtils;

namespace {

// Checks which components, scene objects and data assets the lookups return, and in what order.
// Small empty types serve as search targets, and two helpers turn results into object names so
// that order and repeats can be compared as plain string lists. The relative lookups start from a
// component in a fixed tree and leave out that component's own object. The scene-wide lookups run
// on separate engines and cover hide flags, inactive objects and persistent ones. Asset lookups
// match by type, derived types included.
struct Marker : platform::Component {};
struct Other : platform::Component {};

struct Horses : platform::DataAsset {};
struct Ponies : Horses {};
struct Saddles : platform::DataAsset {};

// Gives one name per component, not per object, so an object with two matches shows up twice in
// the list.
template <typename T>
std::vector<std::string> OwnerNames(const std::vector<T*>& found) {
    std::vector<std::string> names;
    for (T* c : found) names.push_back(c->sceneObject()->name());
    return names;
}

std::vector<std::string> Names(const std::vector<SceneObject*>& found) {
    std::vector<std::string> names;
    for (SceneObject* o : found) names.push_back(o->name());
    return names;
}

using Strings = std::vector<std::string>;

// ---- ComponentUtility -----------------------------------------------------

// Root (Marker, Marker, Other)
//   A (Marker)
//     A1 (Marker)
//   B inactive (Marker)
//   C (Other)
//     C1 (Marker)
class IgnoreSelfTest : public ::testing::Test {
protected:
    // Children are created in the order in which the lookups are expected to visit them, so
    // reordering these lines changes the expected lists.
    IgnoreSelfTest() {
        root = engine.CreateObject("Root");
        root->AddComponent<Marker>();
        root->AddComponent<Marker>();
        rootOther = root->AddComponent<Other>();
        a = engine.CreateObject("A", root);
        a->AddComponent<Marker>();
        a1 = engine.CreateObject("A1", a);
        a1->AddComponent<Marker>();
        b = engine.CreateObject("B", root);
        b->AddComponent<Marker>();
        // B keeps its component but is switched off, so a lookup that forgot to check for active
        // objects would return it.
        b->SetActive(false);
        c = engine.CreateObject("C", root);
        cOther = c->AddComponent<Other>();
        engine.CreateObject("C1", c)->AddComponent<Marker>();
    }

    Engine engine;
    SceneObject *root, *a, *a1, *b, *c;
    Other *rootOther, *cOther;
};

TEST_F(IgnoreSelfTest, ChildrenLookupSkipsTheObjectItselfAndInactiveDescendants) {
    const platform::Component* self = root->GetComponent<Marker>();
    // Root's own two components are left out and B is skipped as inactive. The rest come depth
    // first: A, then its child A1, and only then C1 under C.
    EXPECT_EQ(OwnerNames(ComponentUtility::GetComponentsInChildrenIgnoreSelf<Marker>(self)),
              (Strings{"A", "A1", "C1"}));
    // The starting component may be of another type than the one searched for, since only its
    // object matters. Root holds the wanted type itself, yet the answer comes from A.
    EXPECT_EQ(ComponentUtility::GetComponentInChildrenIgnoreSelf<Marker>(rootOther),
              a->GetComponent<Marker>());
    EXPECT_EQ(
        ComponentUtility::GetComponentInChildrenIgnoreSelf<Marker>(cOther)->sceneObject()->name(),
        "C1");
    // Only the object itself, or only an inactive child, holds one: nothing.
    EXPECT_EQ(
        ComponentUtility::GetComponentInChildrenIgnoreSelf<Marker>(a1->GetComponent<Marker>()),
        nullptr);
    // Gives A1 a child whose component would match if it were active. It is A1's first child, so
    // child(0) on the next line is this object.
    engine.CreateObject("Hidden", a1)->AddComponent<Marker>();
    a1->child(0)->SetActive(false);
    EXPECT_TRUE(
        ComponentUtility::GetComponentsInChildrenIgnoreSelf<Marker>(a1->GetComponent<Marker>())
            .empty());
    // A null start gives null instead of a crash.
    EXPECT_EQ(ComponentUtility::GetComponentInChildrenIgnoreSelf<Marker>(nullptr), nullptr);
}

TEST_F(IgnoreSelfTest, ParentLookupGoesNearestFirstWithoutTheObjectItself) {
    auto* a1Marker = a1->GetComponent<Marker>();
    // The walk goes upwards from A1: A first, then Root, which is listed twice because it holds
    // two matching components.
    EXPECT_EQ(OwnerNames(ComponentUtility::GetComponentsInParentIgnoreSelf<Marker>(a1Marker)),
              (Strings{"A", "Root", "Root"}));
    EXPECT_EQ(ComponentUtility::GetComponentInParentIgnoreSelf<Marker>(a1Marker),
              a->GetComponent<Marker>());
    // C holds this type itself, so a lookup that started on its own object would return cOther
    // instead.
    EXPECT_EQ(ComponentUtility::GetComponentInParentIgnoreSelf<Other>(cOther), rootOther);
    // Root has no parent, and its own components do not count, so nothing is left to find.
    EXPECT_EQ(ComponentUtility::GetComponentInParentIgnoreSelf<Marker>(rootOther), nullptr);
}

// ---- ResourcesUtility and BrixUtils -----------------------------------------

TEST(SceneQueryTest, HiddenObjectFilterSkipsExactlyEightAndSixtyOne) {
    struct Case {
        int32_t hideFlags;
        bool found;
    };
    // The filter compares the whole value and does not test bits. 9 is 8 + 1 and contains the bit
    // of 8, yet the object is found; 63 contains the bits of 61 and is found as well. A mask test
    // in place of the comparison would fail these cases.
    const Case cases[] = {{0, true},   {1, true},  {8, false}, {9, true},
                          {61, false}, {52, true}, {63, true}, {60, true}};
    Engine engine;
    // Filled in creation order, so the comparisons below also check that the lookups keep that
    // order.
    Strings expected;
    for (const Case& c : cases) {
        const std::string name = "Flags" + std::to_string(c.hideFlags);
        SceneObject* o = engine.CreateObject(name);
        o->hideFlags(c.hideFlags);
        o->AddComponent<Marker>();
        if (c.found) expected.push_back(name);
    }
    EXPECT_EQ(Names(ResourcesUtility::GetSceneObjectsInSceneAll()), expected);
    EXPECT_EQ(OwnerNames(ResourcesUtility::GetObjectsInSceneAll<Marker>()), expected);
    EXPECT_EQ(Names(BrixUtils::GetSceneObjectsInSceneAll()), expected);
    EXPECT_EQ(OwnerNames(BrixUtils::GetObjectsInSceneAll<Marker>()), expected);
}

TEST(SceneQueryTest, FindsInactiveAndPersistentObjectsAndTheFirstComponentOfEach) {
    Engine engine;
    SceneObject* stable = engine.CreateObject("Stable");
    // The second component on the same object must not appear in the results: the lookup gives one
    // per object, the first added.
    auto* first = stable->AddComponent<Marker>();
    stable->AddComponent<Marker>();
    SceneObject* loft = engine.CreateObject("Loft", stable);
    loft->AddComponent<Marker>();
    engine.CreateObject("Hay", loft)->AddComponent<Marker>();
    // Switching Loft off also makes its child Hay inactive in the hierarchy, so the test covers
    // both an object disabled itself and one disabled through its parent.
    loft->SetActive(false);
    engine.CreateObject("Yard")->AddComponent<Other>();
    SceneObject* keeper = engine.CreateObject("Keeper");
    keeper->AddComponent<Marker>();
    // The persistent object is still found, and comes after the others.
    engine.MarkPersistent(keeper);

    const std::vector<Marker*> found = ResourcesUtility::GetObjectsInSceneAll<Marker>();
    EXPECT_EQ(OwnerNames(found), (Strings{"Stable", "Loft", "Hay", "Keeper"}));
    EXPECT_EQ(found.front(), first);
    EXPECT_EQ(ResourcesUtility::GetObjectInSceneAll<Marker>(), first);
    EXPECT_EQ(OwnerNames(BrixUtils::GetObjectsInSceneAll<Marker>()), OwnerNames(found));
    // Yard appears here but not in the component list above, because it holds only the other
    // component type.
    EXPECT_EQ(Names(ResourcesUtility::GetSceneObjectsInSceneAll()),
              (Strings{"Stable", "Loft", "Hay", "Yard", "Keeper"}));
    EXPECT_EQ(ResourcesUtility::GetObjectInSceneAll<Other>()->sceneObject()->name(), "Yard");
}

TEST(DataAssetQueryTest, FindsLoadedAssetsOfAKindIncludingDerivedKinds) {
    Engine engine;
    // With no asset loaded the single lookup gives null.
    EXPECT_EQ(ResourcesUtility::GetDataAssetAll<Horses>(), nullptr);
    // Added first and of an unrelated type, so a lookup that ignored the type would return it in
    // front of the others.
    engine.assets().Add("saddles/Leather", std::make_unique<Saddles>());
    auto* thunder = engine.assets().Add("horses/Thunder", std::make_unique<Horses>());
    auto* pip = engine.assets().Add("horses/Pip", std::make_unique<Ponies>());

    // Pip is of a derived type and still counts as a match. The reverse does not hold: the lookup
    // for the derived type below returns Pip alone.
    EXPECT_EQ(ResourcesUtility::GetDataAssetsAll<Horses>(), (std::vector<Horses*>{thunder, pip}));
    EXPECT_EQ(ResourcesUtility::GetDataAssetsAll<Ponies>(), (std::vector<Ponies*>{pip}));
    EXPECT_EQ(ResourcesUtility::GetDataAssetAll<Horses>(), thunder);
    // Once the first match is unloaded, the single lookup moves on to the next one instead of
    // returning a stale pointer.
    engine.assets().Unload("horses/Thunder");
    EXPECT_EQ(ResourcesUtility::GetDataAssetAll<Horses>(), pip);
}

}  // namespace
