// Callback and BindableEvent: order, detach of the most recent match, the
// raise snapshot, wired calls with fixed and event values, gone targets.
#include <gtest/gtest.h>

#include "platform/core/BindableEvent.h"
#include "platform/core/Callback.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "support/Trace.h"

using namespace platform;

namespace {

// Exercises Callback, a list of functions identified by function, object and method, or key
// address, and BindableEvent, which adds calls wired to a component operation by name. The tests
// attach calls, raise the event and compare recorded strings or counters, so a wrong order shows
// as well as a missing call. FreeA and FreeB carry no state and write through g_calls, which must
// point at a live vector before a raise. Target is registered during static initialization, before
// the wired tests need its operations.
std::vector<std::string>* g_calls = nullptr;
void FreeA(int v) { g_calls->push_back("A" + std::to_string(v)); }
void FreeB(int v) { g_calls->push_back("B" + std::to_string(v)); }

TEST(Callback, CallsInAttachOrderAndDetachRemovesTheMostRecentMatch) {
    std::vector<std::string> calls;
    g_calls = &calls;
    Callback<int> cb;
    cb.Attach(&FreeA);
    cb.Attach(&FreeB);
    cb.Attach(&FreeA);
    cb.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B1", "A1"}));

    calls.clear();
    cb.Detach(&FreeA);  // the last A goes, the first stays
    cb.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A2", "B2"}));

    calls.clear();
    cb.Detach(&FreeB);
    cb.Detach(&FreeB);  // nothing left to match: harmless
    cb.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"A3"}));
}

TEST(Callback, ARaiseCallsTheFunctionsAttachedWhenItStarted) {
    Callback<> cb;
    std::vector<std::string> calls;
    // Just the addresses are used, as identities for Attach and Detach; the values are never read.
    int keyA, keyB, keyC;
    cb.Attach(&keyA, [&] {
        calls.push_back("a");
        cb.Detach(&keyB);  // still called in this raise
        cb.Attach(&keyC, [&] { calls.push_back("c"); });  // not called in this raise
    });
    cb.Attach(&keyB, [&] { calls.push_back("b"); });
    cb.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    // Without this the second raise would run the first lambda again, recording "a" and attaching
    // another "c".
    cb.Detach(&keyA);
    cb.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST(Callback, MemberFunctionsMatchByObjectAndMethod) {
    struct Counter {
        int n = 0;
        void Add() { ++n; }
    };
    Counter x, y;
    Callback<> cb;
    cb.Attach(&x, &Counter::Add);
    cb.Attach(&y, &Counter::Add);
    // The entry for y is the more recent one with this method, so matching by method alone would
    // remove it and leave x.n at 1.
    cb.Detach(&x, &Counter::Add);
    cb.Raise();
    EXPECT_EQ(x.n, 0);
    EXPECT_EQ(y.n, 1);
}

// A target with operations of each argument kind.
struct Target : Component {
    std::vector<std::string> got;
    void Plain() { got.push_back("plain"); }
    void WithInt(int32_t v) { got.push_back("int " + std::to_string(v)); }
    // Tenths cut to an int keep the text short: 3.0 gives "float 30".
    void WithFloat(float v) { got.push_back("float " + std::to_string(int(v * 10))); }
    void WithString(std::string v) { got.push_back("string " + v); }
    void WithObject(SceneObject* o) { got.push_back(std::string("object ") + (o ? o->name() : "null")); }
};
// The bool exists so that its initializer runs the registration. Three overloads share the name
// Take and are told apart by argument kind; Scale has a name of its own, so an int event value
// finds no int overload there and must be converted.
const bool registered =
    RegisterType<Target>(platform::TypeRegistry::Instance(), "Test::EventTarget")
        .Base<Component>()
        .Operation("Plain", &Target::Plain)
        .Operation("Take", &Target::WithInt)
        .Operation("Take", &Target::WithString)
        .Operation("Take", &Target::WithObject)
        .Operation("Scale", &Target::WithFloat)
        .Done();

TEST(BindableEvent, WiredCallsRunInOrderWithFixedOrEventValuesThenCodeListeners) {
    Engine engine;
    SceneObject* o = engine.CreateObject("O");
    Target* t = o->AddComponent<Target>();
    BindableEvent<int32_t> ev;
    ev.AddPersistentCall(t, "Take", Value(int32_t(7)));
    ev.AddPersistentCall(t, "Take", Value(), true);  // the event's own value
    ev.AddPersistentCall(t, "Take", Value("hi"));    // overload by argument kind
    ev.AddPersistentCall(t, "Take", Value(o));
    ev.AddPersistentCall(t, "Plain", Value(), true);  // no-argument call on a valued event
    ev.AddPersistentCall(t, "Scale", Value(), true);  // int passed to a float operation
    int key;
    ev.AddListener(&key, [&](int32_t v) { t->got.push_back("code " + std::to_string(v)); });
    ev.Invoke(3);
    EXPECT_EQ(t->got, (std::vector<std::string>{"int 7", "int 3", "string hi", "object O", "plain",
                                               "float 30", "code 3"}));
}

TEST(BindableEvent, CallsToGoneTargetsAreSkippedAndUnknownOperationsLogged) {
    Engine engine;
    SceneObject* o = engine.CreateObject("O");
    Target* keep = o->AddComponent<Target>();
    Target* gone = engine.CreateObject("G")->AddComponent<Target>();
    BindableEvent<> ev;
    ev.AddPersistentCall(gone, "Plain");
    ev.AddPersistentCall(keep, "Nope");
    // Wired last, so it also proves that neither the gone target nor the unknown name stops the
    // raise.
    ev.AddPersistentCall(keep, "Plain");
    engine.DestroyNow(gone->sceneObject());
    LogCapture log;
    ev.Invoke();
    EXPECT_EQ(keep->got, (std::vector<std::string>{"plain"}));
    // One error for two calls that could not run: the gone target is passed over without an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST(BindableEvent, CopiesKeepWiringButNotCodeListeners) {
    Engine engine;
    Target* t = engine.CreateObject("O")->AddComponent<Target>();
    BindableEvent<> ev;
    ev.AddPersistentCall(t, "Plain");
    int key, n = 0;
    ev.AddListener(&key, [&] { ++n; });
    // The copy alone is invoked, so one "plain" comes from the copied wiring, and n stays 0
    // because the listener stayed behind with ev.
    BindableEvent<> copy = ev;
    copy.Invoke();
    EXPECT_EQ(t->got.size(), 1u);
    EXPECT_EQ(n, 0);
}

}  // namespace
