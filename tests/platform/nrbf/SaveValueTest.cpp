// SaveDictionary against a plain model (a list of keys in insertion order and
// a map of their values) over a long run of Set, Add, Remove and Find on
// keys that collide and keys that do not, through the sizes where it starts
// to index its keys; copies and moved-from dictionaries must answer the same.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/nrbf/SaveValue.h"

using platform::SaveDictionary;
using platform::SaveValue;

namespace {

struct Model {
    std::vector<std::string> order;
    std::map<std::string, int32_t> values;

    void Set(const std::string& k, int32_t v) {
        if (!values.count(k)) order.push_back(k);
        values[k] = v;
    }
    bool Remove(const std::string& k) {
        if (!values.erase(k)) return false;
        order.erase(std::find(order.begin(), order.end(), k));
        return true;
    }
};

void ExpectSame(const SaveDictionary& d, const Model& m, const std::string& when) {
    ASSERT_EQ(d.size(), m.order.size()) << when;
    size_t i = 0;
    for (const auto& [key, value] : d) {
        ASSERT_EQ(key, m.order[i]) << when << ": entry " << i;
        ASSERT_NE(value.AsInt(), nullptr) << when;
        EXPECT_EQ(*value.AsInt(), m.values.at(key)) << when << ": " << key;
        const SaveValue* found = d.Find(key);
        ASSERT_NE(found, nullptr) << when << ": " << key;
        EXPECT_EQ(found, &value) << when << ": Find gives another entry for " << key;
        ++i;
    }
}

TEST(SaveDictionary, BehavesAsAnOrderedMapThroughEverySize) {
    std::mt19937 random(7);
    // A few hundred keys, so the dictionary grows past its index's resizes;
    // short and long keys, and prefixes of each other.
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i)
        keys.push_back(i % 3 == 0 ? "k" + std::to_string(i)
                                  : "ZAROZURIV.DataManagement.SaveSystem.Entity-" + std::to_string(i));
    SaveDictionary d;
    Model m;
    for (int step = 0; step < 6000; ++step) {
        // Mostly growing, with removals that shrink it back under the index's size.
        const std::string& k = keys[random() % (step < 3000 ? keys.size() : keys.size() / 2)];
        const int32_t v = int32_t(random() % 1000);
        switch (random() % 7) {
            case 0:
                EXPECT_EQ(d.Remove(k), m.Remove(k)) << k;
                break;
            case 1: {
                const bool fresh = !m.values.count(k);
                SaveValue* added = d.Add(k, SaveValue(v));
                EXPECT_EQ(added != nullptr, fresh) << k;
                if (fresh) m.Set(k, v);
                break;
            }
            case 2:
                EXPECT_EQ(d.Find(k) != nullptr, m.values.count(k) == 1) << k;
                EXPECT_EQ(d.Contains(k + "x"), m.values.count(k + "x") == 1) << k;
                break;
            default:
                d.Set(k, SaveValue(v));
                m.Set(k, v);
        }
        if (step % 500 == 0 || d.size() == 9 || d.size() == 8) {
            ExpectSame(d, m, "step " + std::to_string(step));
            const SaveDictionary copy = d;
            ExpectSame(copy, m, "a copy at step " + std::to_string(step));
            EXPECT_TRUE(copy == d);
        }
    }
    ExpectSame(d, m, "the end");
    SaveDictionary moved = std::move(d);
    ExpectSame(moved, m, "moved");
    // Reserved ahead, the index is built before the first key arrives.
    SaveDictionary reserved;
    reserved.Reserve(100);
    Model r;
    for (int i = 0; i < 100; ++i) {
        ASSERT_NE(reserved.Add(keys[size_t(i)], SaveValue(int32_t(i))), nullptr);
        r.Set(keys[size_t(i)], i);
        EXPECT_EQ(reserved.Add(keys[size_t(i)], SaveValue(int32_t(-1))), nullptr);
    }
    ExpectSame(reserved, r, "reserved");
}

// A nested dictionary is held in its value: the pointer AsDictionary gives
// reaches the same entries a Find from the top does, and a copy is deep.
TEST(SaveDictionary, NestedDictionariesAreHeldByValueAndCopiedDeeply) {
    SaveDictionary inner;
    inner.Set("coins", int32_t(5));
    SaveDictionary outer;
    outer.Set("gameDATA", inner);
    outer.Find("gameDATA")->AsDictionary()->Set("coins", int32_t(6));
    SaveDictionary copy = outer;
    copy.Find("gameDATA")->AsDictionary()->Set("coins", int32_t(7));
    EXPECT_EQ(*outer.Find("gameDATA")->AsDictionary()->Find("coins")->AsInt(), 6);
    EXPECT_EQ(*copy.Find("gameDATA")->AsDictionary()->Find("coins")->AsInt(), 7);
    EXPECT_EQ(*inner.Find("coins")->AsInt(), 5);
    EXPECT_FALSE(copy == outer);
}

}  // namespace
