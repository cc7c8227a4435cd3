// CollectionUtility and BaseCollectionSO<T>: random picks, ranges, and the
// collection's changes with their notifications.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/BindableEvent.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "utils/BaseCollectionSO.h"
#include "utils/CollectionUtility.h"

using Game::CollectionUtility;
using platform::LogCapture;
using platform::LogLevel;
using ZAROZURIV::Collections::BaseCollectionSO;

namespace {

// Exercises random picks and inclusive index ranges over plain lists, then the changes a
// collection makes to its own list and the notifications they raise. Most collection tests share a
// fixture that starts from 1, 2, 3 and counts notifications, so a test runs an operation and then
// checks both the contents and the count. The last test reaches the same list by name through the
// type registry, which depends on the static registration having run before the tests start.
class NumbersSO : public BaseCollectionSO<int32_t> {};
class ObjectsSO : public BaseCollectionSO<platform::Ref<platform::SceneObject>> {};

// The constant exists for the effect of its initialiser. The registered name has to match the
// string the registry test passes to Find.
const bool registered = BaseCollectionSO<int32_t>::RegisterCollection<NumbersSO>(
                            platform::TypeRegistry::Instance(), "EventsTest::NumbersSO")
                            .Done();

using Ints = std::vector<int32_t>;

// ---- CollectionUtility -----------------------------------------------------

TEST(CollectionUtilityTest, GetRandomDrawsEveryElementEvenly) {
    // A fixed seed makes the draws repeat from run to run, so the tolerance below cannot fail by
    // chance on some runs.
    platform::Random::InitState(1234);
    const Ints list{10, 20, 30};
    std::map<int32_t, int> seen;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) ++seen[CollectionUtility::GetRandom(list)];
    // A value that was never drawn has no entry in the map, so the loop below would skip it; the
    // size check catches that.
    ASSERT_EQ(seen.size(), 3u);
    for (auto [value, times] : seen) {
        SCOPED_TRACE(value);
        // With 3000 draws over three values, each is expected 1000 times and may be off by 300, so
        // 700 to 1300 passes.
        EXPECT_NEAR(times, kDraws / 3, kDraws / 10);
    }
    EXPECT_EQ(CollectionUtility::GetRandom(Ints{7}), 7);
}

TEST(CollectionUtilityTest, GetRandomOfAnEmptyListReportsIt) {
    LogCapture log;
    EXPECT_EQ(CollectionUtility::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(CollectionUtilityTest, GetRangeIncludesBothEndsClampedIntoTheList) {
    struct Case {
        int32_t from, to;
        Ints expected;
    };
    // Each end is clamped separately to 0..4. So -2..1 becomes 0..1, while 7..9 collapses to 4..4
    // and still yields one element. A reversed pair such as 3..1 stays reversed and yields
    // nothing.
    const Case cases[] = {
        {1, 3, {1, 2, 3}}, {0, 0, {0}},   {-2, 1, {0, 1}}, {3, 10, {3, 4}},
        {3, 1, {}},        {-5, -1, {0}}, {7, 9, {4}},     {0, 4, {0, 1, 2, 3, 4}},
    };
    const Ints list{0, 1, 2, 3, 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        EXPECT_EQ(CollectionUtility::GetRange(list, c.from, c.to), c.expected);
    }
    // An empty list has no index to clamp to, so it needs a check of its own.
    EXPECT_TRUE(CollectionUtility::GetRange(Ints{}, 0, 3).empty());
}

// ---- BaseCollectionSO --------------------------------------------------------

class CollectionTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the list and the counter start afresh
    // every time.
    CollectionTest() {
        numbers.items = std::make_shared<Ints>(Ints{1, 2, 3});
        numbers.onCollectionUpdated.Attach(this, [this] { ++updates; });
    }

    NumbersSO numbers;
    int updates = 0;
};

TEST_F(CollectionTest, EveryChangeNotifiesOnceAfterChangingTheList) {
    struct Case {
        const char* name;
        std::function<void(NumbersSO&)> change;
        Ints expected;
    };
    const Ints extra{8, 9};
    // Every row starts from 1, 2, 3. Removing an absent value still notifies, although the list
    // stays the same. Adding the list to itself reads from the storage that is growing, and must
    // append just the three original elements. Setting null must leave an empty list rather than a
    // null one, because the loop dereferences items afterwards.
    const Case cases[] = {
        {"Add", [](NumbersSO& n) { n.Add(4); }, {1, 2, 3, 4}},
        {"Remove", [](NumbersSO& n) { n.Remove(2); }, {1, 3}},
        {"Remove absent", [](NumbersSO& n) { n.Remove(7); }, {1, 2, 3}},
        {"Clear", [](NumbersSO& n) { n.Clear(); }, {}},
        {"Reverse", [](NumbersSO& n) { n.Reverse(); }, {3, 2, 1}},
        {"RemoveAt", [](NumbersSO& n) { n.RemoveAt(0); }, {2, 3}},
        {"Insert", [](NumbersSO& n) { n.Insert(1, 5); }, {1, 5, 2, 3}},
        {"Insert at the end", [](NumbersSO& n) { n.Insert(3, 5); }, {1, 2, 3, 5}},
        {"InsertRange list", [&](NumbersSO& n) { n.InsertRange(1, extra); }, {1, 8, 9, 2, 3}},
        {"InsertRange array",
         [&](NumbersSO& n) { n.InsertRange(0, std::span<const int32_t>(extra)); },
         {8, 9, 1, 2, 3}},
        {"AddRange list", [&](NumbersSO& n) { n.AddRange(extra); }, {1, 2, 3, 8, 9}},
        {"AddRange itself", [](NumbersSO& n) { n.AddRange(*n.items); }, {1, 2, 3, 1, 2, 3}},
        {"Set array", [&](NumbersSO& n) { n.Set(std::span<const int32_t>(extra)); }, {8, 9}},
        {"Set no list", [](NumbersSO& n) { n.Set(nullptr); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        numbers.items = std::make_shared<Ints>(Ints{1, 2, 3});
        updates = 0;
        // No count can be -1, so this value survives only if the notification never arrives.
        int countAtNotice = -1;
        // The address of the local serves as the listener's key. The lambda refers to that local,
        // so it is detached before the iteration ends; otherwise a later notification would write
        // to a dead variable.
        numbers.onCollectionUpdated.Attach(&countAtNotice,
                                           [&] { countAtNotice = numbers.count(); });
        c.change(numbers);
        numbers.onCollectionUpdated.Detach(&countAtNotice);
        EXPECT_EQ(*numbers.items, c.expected);
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(countAtNotice, int32_t(c.expected.size()));  // the change came first
    }
}

TEST_F(CollectionTest, SetListHoldsTheCallersListItself) {
    auto mine = std::make_shared<Ints>(Ints{4, 5});
    numbers.Set(mine);
    EXPECT_EQ(updates, 1);
    // The push goes through the caller's pointer and bypasses the collection. The count rises to 3
    // because the list is shared, but no notification follows and updates stays at 1.
    mine->push_back(6);
    EXPECT_EQ(numbers.count(), 3);
    EXPECT_TRUE(numbers.Contains(6));
    EXPECT_EQ(updates, 1);

    // An array is copied.
    Ints array{7};
    numbers.Set(std::span<const int32_t>(array));
    array.push_back(8);
    EXPECT_EQ(*numbers.items, (Ints{7}));
    EXPECT_FALSE(numbers.Contains(8));
}

TEST_F(CollectionTest, IndexOutsideTheListChangesAndAnnouncesNothing) {
    struct Case {
        const char* name;
        std::function<void(NumbersSO&)> call;
    };
    // The list holds three elements, so 3 is already out of range for GetAt and RemoveAt. Insert
    // accepts 3 as the end position, as the table of changes shows, and refuses only from 4 on. A
    // refused GetAt returns 0.
    const Case cases[] = {
        {"GetAt -1", [](NumbersSO& n) { EXPECT_EQ(n.GetAt(-1), 0); }},
        {"GetAt count", [](NumbersSO& n) { EXPECT_EQ(n.GetAt(3), 0); }},
        {"RemoveAt count", [](NumbersSO& n) { n.RemoveAt(3); }},
        {"RemoveAt -1", [](NumbersSO& n) { n.RemoveAt(-1); }},
        {"Insert past the end", [](NumbersSO& n) { n.Insert(4, 9); }},
        {"InsertRange -1", [](NumbersSO& n) { n.InsertRange(-1, Ints{9}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture per case ties the single expected error to that one call.
        LogCapture log;
        updates = 0;
        c.call(numbers);
        EXPECT_EQ(*numbers.items, (Ints{1, 2, 3}));
        EXPECT_EQ(updates, 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(numbers.GetAt(2), 3);
}

TEST(CollectionEqualityTest, ObjectElementsCompareByIdentity) {
    platform::Engine engine;
    // Both objects carry the same name, so only their identity can tell them apart.
    platform::SceneObject* a = engine.CreateObject("Rim");
    platform::SceneObject* b = engine.CreateObject("Rim");
    ObjectsSO objects;
    objects.Add(a);
    EXPECT_TRUE(objects.Contains(a));
    EXPECT_FALSE(objects.Contains(b));
    // Removing b must leave a in place; a comparison by name would have taken a out.
    objects.Remove(b);
    EXPECT_EQ(objects.count(), 1);
    objects.Remove(a);
    EXPECT_EQ(objects.count(), 0);
}

TEST_F(CollectionTest, ContentWritesTheAuthoredListThroughTheRegistry) {
    const platform::TypeInfo* type = platform::TypeRegistry::Find("EventsTest::NumbersSO");
    // The assertions stop the test here, before a null pointer is dereferenced further down.
    ASSERT_NE(type, nullptr);
    const platform::FieldInfo* field = type->FindField("items");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->type->kind, platform::ValueKind::List);
    void* list = field->address(static_cast<platform::Object*>(&numbers));
    // Shrinking 1, 2, 3 to two elements keeps 1 and 2; writing 42 at index 1 then gives 1, 42.
    field->type->listResize(list, 2);
    field->type->element->set(field->type->listAt(list, 1), platform::Value(int32_t(42)));
    EXPECT_EQ(*numbers.items, (Ints{1, 42}));

    // Wired calls reach the operations.
    platform::BindableEvent<> clear;
    // The call is bound by method name, so it works only while Clear is registered under that
    // name.
    clear.AddPersistentCall(&numbers, "Clear");
    clear.Invoke();
    EXPECT_EQ(numbers.count(), 0);
    EXPECT_EQ(type->FindProperty("count")->get(numbers).AsInt(), 0);
}

}  // namespace
