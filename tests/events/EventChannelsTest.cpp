// Typed event channels and their listeners: delivery order, the fixed set of
// a raise, stored values, and wiring through the type registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/EventChannels.h"
#include "events/EventListeners.h"
#include "events/Probe.h"
#include "platform/content/DataAsset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

using namespace ZAROZURIV::Events;
using platform::Engine;
using platform::SceneObject;
using ZAROZURIV::Event::StringEventListener;

namespace {

// One channel asset is shared by the listeners of a test, and heard collects their notes in
// delivery order. A listener joins the channel when its object becomes active, so tests control
// the order through SetActive rather than through creation.
class IntChannelTest : public ::testing::Test {
protected:
    IntChannelTest() {
        channel = engine.assets().Add("events/Score", std::make_unique<IntEventChannelSO>());
    }

    // A listener on its own object that records "name:value" when it hears.
    IntEventListener* MakeListener(const std::string& name, bool active = true) {
        SceneObject* o = engine.CreateObject(name);
        // Adding the component to an inactive object leaves time to set the channel and the
        // recorder before activation attaches the listener.
        o->SetActive(false);
        auto* l = o->AddComponent<IntEventListener>();
        l->channel = channel;
        // The recorder is keyed by the listener, which leaves other keys free for responses that a
        // test wants to remove again by themselves.
        l->onEventRaised.AddListener(
            l, [this, name](int32_t v) { heard.push_back(name + ":" + std::to_string(v)); });
        if (active) o->SetActive(true);
        return l;
    }

    Engine engine;
    IntEventChannelSO* channel = nullptr;
    std::vector<std::string> heard;
};

TEST_F(IntChannelTest, DeliversInActivationOrderAndResendsTheStoredValue) {
    auto* a = MakeListener("A", false);
    auto* b = MakeListener("B", false);
    auto* c = MakeListener("C", false);
    // Creation order is A, B, C and activation order is C, A, B, so the expected result can come
    // from activation alone.
    c->object().SetActive(true);
    a->object().SetActive(true);
    b->object().SetActive(true);

    channel->RaiseEvent(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"C:5", "A:5", "B:5"}));
    EXPECT_EQ(channel->value, 5);

    heard.clear();
    // A raise without an argument sends the value stored by the last one, here 5, to the same
    // listeners in the same order.
    channel->RaiseEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"C:5", "A:5", "B:5"}));
}

TEST_F(IntChannelTest, ReactivatedListenerIsHeardAgainAndComesLast) {
    auto* a = MakeListener("A");
    MakeListener("B");
    MakeListener("C");

    a->object().SetActive(false);
    channel->RaiseEvent(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"B:1", "C:1"}));

    heard.clear();
    // Deactivation gave up A's place at the front, so coming back puts it behind B and C.
    a->object().SetActive(true);
    channel->RaiseEvent(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"B:2", "C:2", "A:2"}));
}

TEST_F(IntChannelTest, RaiseCallsExactlyTheListenersAttachedWhenItStarted) {
    auto* a = MakeListener("A");
    auto* b = MakeListener("B");
    auto* d = MakeListener("D", false);
    // A's response switches B off and D on in the middle of the raise.
    a->onEventRaised.AddListener(&b, [b, d](int32_t) {
        // B is switched off before its turn but was attached when the raise of 3 began, so it
        // still hears "B:3". D becomes attached during that raise and has to wait for the next
        // one.
        b->object().SetActive(false);
        d->object().SetActive(true);
    });

    channel->RaiseEvent(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"A:3", "B:3"}));

    heard.clear();
    // Removing by the key &b takes away the switching response and leaves A's recorder. B is still
    // off and D still on, so 4 goes to A and D.
    a->onEventRaised.RemoveListener(&b);
    channel->RaiseEvent(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"A:4", "D:4"}));
}

TEST_F(IntChannelTest, NeverRaisedChannelSendsItsAuthoredValue) {
    // The value is written straight to the field with no raise before it, and the raise without an
    // argument must send that 42 rather than a zero.
    channel->value = 42;
    MakeListener("A");
    channel->RaiseEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"A:42"}));
}

TEST_F(IntChannelTest, ListenerWithoutChannelOrOnAnotherChannelHearsNothing) {
    auto* other = engine.assets().Add("events/Other", std::make_unique<IntEventChannelSO>());
    auto* none = MakeListener("None", false);
    // With a null channel the listener goes on, off and on again, so both attaching and detaching
    // have to cope with having nothing to join or leave.
    none->channel = nullptr;
    none->object().SetActive(true);
    none->object().SetActive(false);
    none->object().SetActive(true);
    auto* elsewhere = MakeListener("Elsewhere", false);
    elsewhere->channel = other;
    elsewhere->object().SetActive(true);

    channel->RaiseEvent(9);
    EXPECT_TRUE(heard.empty());
    // An empty list shows that neither listener attached here by mistake, which silence in heard
    // alone would not prove.
    EXPECT_TRUE(channel->onEventRaised.empty());
    other->RaiseEvent(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Elsewhere:1"}));
}

TEST_F(IntChannelTest, ListenerLeavesTheChannelItJoinedWhenDeactivatedOrDestroyed) {
    auto* other = engine.assets().Add("events/Other", std::make_unique<IntEventChannelSO>());
    auto* a = MakeListener("A");
    auto* b = MakeListener("B");
    // Re-pointing an active listener must not leave its old attachment behind.
    a->channel = other;
    // The channel field already names the other asset, so detaching must use the channel joined at
    // activation. Going by the current field would leave A on the first channel and the size at 2;
    // the one entry that remains is B's.
    a->object().SetActive(false);
    EXPECT_EQ(channel->onEventRaised.size(), 1u);

    // Destroying an active listener's object must detach it as well, otherwise the channel asset,
    // which outlives the object, would keep an entry for a dead listener.
    engine.DestroyNow(&b->object());
    EXPECT_TRUE(channel->onEventRaised.empty());
    channel->RaiseEvent(1);
    EXPECT_TRUE(heard.empty());
}

// ---- Every channel kind, through the same listener plumbing ---------------

template <typename Channel, typename Listener, typename T>
struct Kind {
    using ChannelType = Channel;
    using ListenerType = Listener;
    using ValueType = T;
};

// The suite runs once for each Kind, which bundles a channel type with its listener and value
// type. A new channel kind needs an entry in Kinds and a Sample value that suits its type.
template <typename K>
class ChannelKindTest : public ::testing::Test {};

using Kinds = ::testing::Types<Kind<BoolEventChannelSO, BoolEventListener, bool>,
                               Kind<IntEventChannelSO, IntEventListener, int32_t>,
                               Kind<FloatEventChannelSO, FloatEventListener, float>,
                               Kind<StringEventChannelSO, StringEventListener, std::string>>;
TYPED_TEST_SUITE(ChannelKindTest, Kinds);

// Gives true for bool and 7 for the numeric types, so a channel that wrongly sent false or zero
// would be noticed. The choice is made at compile time because the branches return different
// types.
template <typename T>
T Sample() {
    if constexpr (std::is_same_v<T, bool>)
        return true;
    else if constexpr (std::is_same_v<T, std::string>)
        return "saddle";
    else
        return T(7);
}

TYPED_TEST(ChannelKindTest, ListenerRaisesItsEventWithTheChannelValue) {
    using T = typename TypeParam::ValueType;
    Engine engine;
    auto* channel =
        engine.assets().Add("events/Channel", std::make_unique<typename TypeParam::ChannelType>());
    SceneObject* o = engine.CreateObject("Listener");
    o->SetActive(false);
    auto* l = o->template AddComponent<typename TypeParam::ListenerType>();
    l->channel = channel;
    std::vector<T> got;
    // The handler is keyed by the result vector and holds it by reference, so got has to outlive
    // the raises below.
    l->onEventRaised.AddListener(&got, [&got](T v) { got.push_back(v); });
    o->SetActive(true);

    channel->RaiseEvent(Sample<T>());
    // Repeats the stored value, so got holds the sample twice.
    channel->RaiseEvent();
    EXPECT_EQ(got, (std::vector<T>{Sample<T>(), Sample<T>()}));

    o->SetActive(false);
    // The listener has left the channel by now; if it were still attached, this raise would add a
    // third entry.
    channel->RaiseEvent(T{});
    EXPECT_EQ(got.size(), 2u);
}

TEST(VoidChannelTest, CallsActiveListenersInActivationOrder) {
    Engine engine;
    auto* channel = engine.assets().Add("events/Go", std::make_unique<VoidEventChannelSO>());
    std::vector<std::string> heard;
    // Unlike the fixtures' MakeListener, this leaves the object inactive, so the test decides when
    // and in which order the listeners join.
    auto make = [&](const std::string& name) {
        SceneObject* o = engine.CreateObject(name);
        o->SetActive(false);
        auto* l = o->AddComponent<VoidEventListener>();
        l->channel = channel;
        l->onEventRaised.AddListener(l, [&heard, name] { heard.push_back(name); });
        return l;
    };
    auto* a = make("A");
    auto* b = make("B");
    channel->RaiseEvent();  // nobody listens yet
    b->object().SetActive(true);
    a->object().SetActive(true);
    channel->RaiseEvent();
    // Going off and on moves B behind A. The first raise reached nobody, the second gave B, A and
    // this change makes the third give A, B.
    b->object().SetActive(false);
    b->object().SetActive(true);
    channel->RaiseEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"B", "A", "A", "B"}));

    engine.DestroyNow(&a->object());
    engine.DestroyNow(&b->object());
    EXPECT_TRUE(channel->onEventRaised.empty());
}

// ---- Scene wiring through the registry ------------------------------------

TEST(ChannelRegistryTest, DocumentedNamesResolveToTheirKinds) {
    // A null base means that no parent is checked for that row. Names are written with dots and
    // bases with double colons, so the lookup has to accept both spellings.
    struct Case {
        const char* name;
        const char* base;
        bool abstract;
    };
    const Case cases[] = {
        {"ZAROZURIV.Events.BaseEventChannelSO", nullptr, true},
        {"ZAROZURIV.Events.VoidEventChannelSO", "ZAROZURIV::Events::BaseEventChannelSO", false},
        {"ZAROZURIV.Events.BoolEventChannelSO", "ZAROZURIV::Events::BaseEventChannelSO", false},
        {"ZAROZURIV.Events.IntEventChannelSO", "ZAROZURIV::Events::BaseEventChannelSO", false},
        {"ZAROZURIV.Events.FloatEventChannelSO", "ZAROZURIV::Events::BaseEventChannelSO", false},
        {"ZAROZURIV.Events.StringEventChannelSO", "ZAROZURIV::Events::BaseEventChannelSO", false},
        {"ZAROZURIV.Events.BaseEventListener", nullptr, true},
        {"ZAROZURIV.Events.VoidEventListener", "ZAROZURIV::Events::BaseEventListener", false},
        {"ZAROZURIV.Events.BoolEventListener", "ZAROZURIV::Events::BaseEventListener", false},
        {"ZAROZURIV.Events.IntEventListener", "ZAROZURIV::Events::BaseEventListener", false},
        {"ZAROZURIV.Events.FloatEventListener", "ZAROZURIV::Events::BaseEventListener", false},
        {"ZAROZURIV.Event.StringEventListener", "ZAROZURIV::Events::BaseEventListener", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::TypeInfo* t = platform::TypeRegistry::Find(c.name);
        // A fatal check, because t is dereferenced below; a missing type therefore ends the test
        // and later rows are not tried.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->isAbstract, c.abstract);
        if (c.base) {
            const platform::TypeInfo* base = platform::TypeRegistry::Find(c.base);
            ASSERT_NE(base, nullptr);
            EXPECT_TRUE(t->IsA(*base));
        }
        // Abstract entries are not instantiated. The others must create an object that their own
        // type information recognises as an instance.
        if (!c.abstract) {
            auto made = t->create();
            ASSERT_NE(made, nullptr);
            EXPECT_TRUE(t->isInstance(made.get()));
        }
    }
    // The string listener is registered under ZAROZURIV.Event, without the final s that its
    // siblings have, and the plural form must not resolve. Content that names the type depends on
    // this exact spelling.
    EXPECT_EQ(platform::TypeRegistry::Find("ZAROZURIV.Events.StringEventListener"), nullptr);
}

TEST(ChannelRegistryTest, WiredCallsRaiseTheChannelAndReachTheResponse) {
    Engine engine;
    auto* channel = engine.assets().Add("events/Name", std::make_unique<StringEventChannelSO>());
    SceneObject* o = engine.CreateObject("Listener");
    auto* probe = o->AddComponent<events_test::Probe>();
    o->SetActive(false);
    auto* l = o->AddComponent<StringEventListener>();
    l->channel = channel;
    // The final true passes the raised value on to HitString in place of the fixed argument, which
    // is left blank. The second call takes no value, so it records a plain "Hit()".
    l->onEventRaised.AddPersistentCall(probe, "HitString", {}, true);
    l->onEventRaised.AddPersistentCall(probe, "Hit");
    o->SetActive(true);

    // What a sender's bindable event does: call the channel's operations by name.
    platform::BindableEvent<> sender;
    // Both calls use the same operation name, and the presence of an argument selects the
    // overload. The first stores and sends "Storm" and the second resends it, so the two probe
    // calls run twice, in wiring order.
    sender.AddPersistentCall(channel, "RaiseEvent", std::string("Storm"));
    sender.AddPersistentCall(channel, "RaiseEvent");
    sender.Invoke();
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"HitString(Storm)", "Hit()", "HitString(Storm)", "Hit()"}));
}

}  // namespace
