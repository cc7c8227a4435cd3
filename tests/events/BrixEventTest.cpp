// BrixEvent and BrixEventListener: registration follows activation, and
// Invoke walks from the most recently registered listener down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/BrixEvent.h"
#include "events/Probe.h"
#include "platform/content/DataAsset.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

using platform::Engine;
using platform::SceneObject;
using ZAROZURIV::Events::BrixEvent;
using ZAROZURIV::Events::BrixEventListener;

namespace {

// Responses append their listener's name to responded, so that vector shows call order, while
// Registered() shows the event's own list. The two run in opposite directions: a list of A, B, C
// answers as C, B, A.
class BrixEventTest : public ::testing::Test {
protected:
    BrixEventTest() {
        event = engine.assets().Add("events/Whistle", std::make_unique<BrixEvent>());
    }

    BrixEventListener* MakeListener(const std::string& name, bool active = true) {
        SceneObject* o = engine.CreateObject(name);
        // The object is switched off before the component is added, so that brixEvent and response
        // are set by the time activation registers the listener.
        o->SetActive(false);
        auto* l = o->AddComponent<BrixEventListener>();
        l->brixEvent = event;
        // The listener itself is the key for this recorder. Tests add further responses under
        // another key and can remove those without losing the recorder.
        l->response.AddListener(l, [this, name] { responded.push_back(name); });
        if (active) o->SetActive(true);
        return l;
    }

    std::vector<std::string> Registered() const {
        std::vector<std::string> names;
        for (auto& l : event->listeners) names.push_back(l ? l->object().name() : "<gone>");
        return names;
    }

    Engine engine;
    BrixEvent* event = nullptr;
    std::vector<std::string> responded;
};

TEST_F(BrixEventTest, RespondsFromTheLastRegisteredToTheFirst) {
    MakeListener("A");
    MakeListener("B");
    MakeListener("C");
    event->Invoke();
    EXPECT_EQ(responded, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(BrixEventTest, ResponseThatDeactivatesItsOwnListenerLetsTheEarlierOnesRespond) {
    MakeListener("A");
    auto* b = MakeListener("B");
    MakeListener("C");
    // The recorder was added earlier, so B is noted before it switches off. Removing B from A, B,
    // C moves C down to index 1, but the walk goes on to index 0, so A still responds and C is not
    // called twice.
    b->response.AddListener(&b, [b] { b->object().SetActive(false); });

    event->Invoke();
    EXPECT_EQ(responded, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(Registered(), (std::vector<std::string>{"A", "C"}));

    responded.clear();
    event->Invoke();
    EXPECT_EQ(responded, (std::vector<std::string>{"C", "A"}));
}

TEST_F(BrixEventTest, ListenerRegisteredDuringTheWalkWaitsForTheNextInvoke) {
    MakeListener("A");
    auto* b = MakeListener("B");
    auto* late = MakeListener("Late", false);
    // Late joins at index 2 while the walk stands at B, index 1, and moves down, so this raise
    // cannot reach it.
    b->response.AddListener(&b, [late] { late->object().SetActive(true); });

    event->Invoke();
    EXPECT_EQ(responded, (std::vector<std::string>{"B", "A"}));

    responded.clear();
    // Late stays active, so it is now the last registered and responds first.
    b->response.RemoveListener(&b);
    event->Invoke();
    EXPECT_EQ(responded, (std::vector<std::string>{"Late", "B", "A"}));
}

TEST_F(BrixEventTest, RegistrationKeepsEachListenerOnceInRegistrationOrder) {
    auto* a = MakeListener("A");
    auto* b = MakeListener("B");
    a->OnActivate();  // activated again without a deactivation
    event->Register(b);
    // Neither repeat adds an entry, and A is not moved behind B.
    EXPECT_EQ(Registered(), (std::vector<std::string>{"A", "B"}));

    a->object().SetActive(false);
    event->Deregister(a);  // no longer there: nothing happens
    EXPECT_EQ(Registered(), (std::vector<std::string>{"B"}));

    // A's old place is not kept: joining again appends it after B.
    a->object().SetActive(true);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(BrixEventTest, ListenerWithoutAnEventReportsItAndOthersStillRespond) {
    platform::LogCapture log;
    auto* lost = MakeListener("Lost", false);
    lost->brixEvent = nullptr;
    lost->object().SetActive(true);
    // Activation and deactivation both run with a null event, yet together they give exactly one
    // error.
    lost->object().SetActive(false);
    MakeListener("A");
    event->Invoke();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Lost"));
    EXPECT_EQ(responded, (std::vector<std::string>{"A"}));
}

TEST_F(BrixEventTest, WiredInvokeReachesTheWiredResponse) {
    auto* a = MakeListener("A");
    auto* probe = a->object().AddComponent<events_test::Probe>();
    a->response.AddPersistentCall(probe, "Hit");

    platform::BindableEvent<> sender;
    // The operation is found by its name, and the raise reaches both the wired probe and the
    // recorder added in code.
    sender.AddPersistentCall(event, "Invoke");
    sender.Invoke();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit()"}));
    EXPECT_EQ(responded, (std::vector<std::string>{"A"}));
}

}  // namespace
