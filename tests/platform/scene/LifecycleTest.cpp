// The lifecycle order across loads, clones, activation changes and destroys,
// compared as recorded traces.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "support/Trace.h"

using namespace platform;
using testing_support::Probe;
using testing_support::Trace;
using Lines = std::vector<std::string>;

namespace {

// Checks the order of component callbacks by letting probes write "label:Callback" lines into one
// trace and comparing it with an expected list. The fixture points the static Probe::sink at its
// own trace before a test and resets it afterwards, so a probe needs no pointer to the test. The
// usual path is to build objects or load a scene, clear the trace, make one change, step the
// engine and compare. The clearing matters, since lines from the setup would otherwise stand
// before the ones under test. Where a trace cannot show the result, local components write through
// pointers into variables of the test instead.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Probe::sink = &trace; }
    // TearDown runs before the fixture's members are destroyed, so the sink is already null when
    // the engine shuts down and those last callbacks never reach the trace.
    void TearDown() override { Probe::sink = nullptr; }

    // Scene 0: A(a1, a2) with children B (inactive, b1) and C (c1).
    void UseTwoScenes() {
        // The position in this list is the index the tests load by: 0 builds A and its children, 1
        // builds D. A loader returns true when its scene is complete.
        engine.scenes().SetSceneList({
            {"First",
             [](Scene& s, std::string&) {
                 SceneObject* a = s.CreateRoot("A");
                 a->AddComponent<Probe>("a1");
                 a->AddComponent<Probe>("a2");
                 auto b = std::make_unique<SceneObject>("B");
                 // Switched off before it joins A, so b1 is not created during the load and the
                 // load's expected trace has no b1 line.
                 b->SetActive(false);
                 b->AddComponent<Probe>("b1");
                 a->AddChild(std::move(b));
                 auto c = std::make_unique<SceneObject>("C");
                 c->AddComponent<Probe>("c1");
                 a->AddChild(std::move(c));
                 return true;
             }},
            {"Second",
             [](Scene& s, std::string&) {
                 s.CreateRoot("D")->AddComponent<Probe>("d1");
                 return true;
             }},
        });
    }

    // Declared before the engine, so it is built first and destroyed last.
    Trace trace;
    Engine engine;
};

TEST_F(LifecycleTest, LoadCreatesAndActivatesComponentByComponentAndStartsBeforeFirstUpdate) {
    UseTwoScenes();
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    EXPECT_EQ(trace.lines, (Lines{"a1:Create", "a1:Activate", "a2:Create", "a2:Activate",
                                  "c1:Create", "c1:Activate"}));

    trace.Clear();
    // These probes record Start without the flag, but Update and LateUpdate only once it is set.
    for (auto* p : engine.FindAll<Probe>()) p->recordFrames = true;
    engine.Step(0.1f);
    // Each phase covers all the components before the next one begins: three Starts, then three
    // Updates, then three LateUpdates. a1 does not finish its frame before a2 gets its Start.
    EXPECT_EQ(trace.lines, (Lines{"a1:Start", "a2:Start", "c1:Start", "a1:Update", "a2:Update",
                                  "c1:Update", "a1:LateUpdate", "a2:LateUpdate", "c1:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedAtItsFirstActivation) {
    UseTwoScenes();
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    // Gets the Starts of a1, a2 and c1 out of the way, so that only b1 can add lines after the
    // clear.
    engine.Step(0.1f);
    trace.Clear();

    SceneObject* b = engine.scenes().activeScene()->Find("/A/B");
    ASSERT_NE(b, nullptr);
    b->SetActive(true);
    EXPECT_EQ(trace.lines, (Lines{"b1:Create", "b1:Activate"}));

    trace.Clear();
    // No frame has run since b1 was activated, so its Start is still pending here. Switching off
    // and on again must neither repeat Create nor lose or double that Start.
    b->SetActive(false);
    b->SetActive(true);
    engine.Step(0.1f);
    // Created once; started once, in the frame after its activation.
    EXPECT_EQ(trace.lines, (Lines{"b1:Deactivate", "b1:Activate", "b1:Start"}));
}

TEST_F(LifecycleTest, DeactivatingAnAncestorDeactivatesEveryActiveDescendant) {
    UseTwoScenes();
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    trace.Clear();
    SceneObject* a = engine.scenes().activeScene()->FindRoot("A");
    a->SetActive(false);
    // b1 was not active, so it has nothing to deactivate. It is missing again below, because B's
    // own flag is still off when A comes back.
    EXPECT_EQ(trace.lines, (Lines{"a1:Deactivate", "a2:Deactivate", "c1:Deactivate"}));
    EXPECT_FALSE(a->Find("C")->activeInHierarchy());
    // C keeps its own flag while an ancestor is off, and that is how reactivating A can bring C
    // back without anyone touching C.
    EXPECT_TRUE(a->Find("C")->activeSelf());

    trace.Clear();
    a->SetActive(true);
    EXPECT_EQ(trace.lines, (Lines{"a1:Activate", "a2:Activate", "c1:Activate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotActivated) {
    SceneObject* o = engine.CreateObject("O");
    // Built detached and disabled before it is attached. AddComponent on an active object would
    // have activated it before enabled(false) could be called.
    auto c = std::make_unique<Probe>("p");
    c->enabled(false);
    Probe* p = static_cast<Probe*>(o->AttachComponent(std::move(c)));
    EXPECT_EQ(trace.lines, (Lines{"p:Create"}));
    p->enabled(true);
    // The trace was not cleared, so a second Create caused by the enabling would show up here.
    EXPECT_EQ(trace.lines, (Lines{"p:Create", "p:Activate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    UseTwoScenes();
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    engine.Step(0.1f);
    SceneObject* a = engine.scenes().activeScene()->FindRoot("A");
    // Handles are taken while the objects are alive, because the raw pointer cannot be used to ask
    // whether its target is gone.
    Ref<SceneObject> ref(a);
    Ref<Probe> c1(a->Find("C")->GetComponent<Probe>());
    Ref<Probe> b1(a->Find("B")->GetComponent<Probe>());
    trace.Clear();

    engine.Destroy(a);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(trace.lines.empty());
    engine.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(c1);
    // b1 was never created, so it leaves no Destroy line. This handle is the only sign that it
    // went together with A.
    EXPECT_FALSE(b1);
    // Deactivation of the active ones first, then destruction of the created ones.
    EXPECT_EQ(trace.lines, (Lines{"a1:Deactivate", "a2:Deactivate", "c1:Deactivate", "a1:Destroy",
                                  "a2:Destroy", "c1:Destroy"}));
}

TEST_F(LifecycleTest, DestroyFromInsideUpdateKeepsTheFrameRunning) {
    struct SelfDestroyer : Component {
        void Update() override {
            Engine::Get().Destroy(sceneObject());
        }
    };
    SceneObject* o = engine.CreateObject("O");
    // Added before the probe so that its Update comes first. The probe's Update line then shows
    // that the rest of the frame still runs on an object already queued for destruction.
    o->AddComponent<SelfDestroyer>();
    o->AddComponent<Probe>("p", true);
    Ref<SceneObject> ref(o);
    engine.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(trace.Only("p:Update").size(), 1u);
    EXPECT_EQ(trace.Only("p:Destroy").size(), 1u);
}

TEST_F(LifecycleTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    UseTwoScenes();
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    SceneObject* a = engine.scenes().activeScene()->FindRoot("A");
    // Marking a child keeps its whole root.
    engine.MarkPersistent(a->Find("C"));
    Ref<SceneObject> keep(a);
    trace.Clear();

    // LoadScene only queues the load, and the next step carries it out. LoadSceneNow does the same
    // work inside the call.
    auto h = engine.scenes().LoadScene(1);
    EXPECT_FALSE(h->done);
    engine.Step(0.1f);
    EXPECT_TRUE(h->done);
    EXPECT_TRUE(keep);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    // Scene 0 counts as unloaded even though its root A lives on as a persistent object.
    EXPECT_FALSE(engine.scenes().IsLoaded(0));
    EXPECT_EQ(trace.Only("Destroy").size(), 0u);
    EXPECT_EQ(trace.Only("d1:Create").size(), 1u);
}

TEST_F(LifecycleTest, SingleLoadDestroysTheOldScene) {
    UseTwoScenes();
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    trace.Clear();
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    // No step is needed: the old objects get both their callbacks inside the call, before the
    // first object of the new scene is created.
    EXPECT_EQ(trace.lines, (Lines{"a1:Deactivate", "a2:Deactivate", "c1:Deactivate", "a1:Destroy",
                                  "a2:Destroy", "c1:Destroy", "d1:Create", "d1:Activate"}));
}

// What a deactivation handler sees while its scene is replaced or the engine
// shuts down: the scene still loaded and active, with the objects not yet gone.
class SceneWatcher : public Component {
  public:
    // Both pointers lead to variables of the test, since the watcher is gone when the values are
    // compared. They have to be set before the first deactivation, as the handler writes through
    // them directly.
    int32_t* index = nullptr;
    size_t* objects = nullptr;
    void OnDeactivate() override {
        *index = Engine::Get().scenes().activeSceneIndex();
        *objects = Engine::Get().AllObjects(true).size();
    }
};

TEST_F(LifecycleTest, ADeactivationHandlerStillSeesTheSceneBeingReplaced) {
    // Starts at a value that is no index in the list, so reading 1 later shows that the handler
    // ran.
    int32_t index = -2;
    size_t objects = 0;
    engine.scenes().SetSceneList({{"Empty", [](Scene&, std::string&) { return true; }},
                                  {"Watched", [&](Scene& s, std::string&) {
                                       s.CreateRoot("Other");
                                       s.CreateRoot("Another");
                                       auto* w =
                                           s.CreateRoot("Watcher")->AddComponent<SceneWatcher>();
                                       w->index = &index;
                                       w->objects = &objects;
                                       return true;
                                   }}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    EXPECT_EQ(index, 1);
    // Other, Another and Watcher: the two siblings are still counted while the watcher is being
    // deactivated.
    EXPECT_EQ(objects, 3u);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_EQ(engine.AllObjects(true).size(), 0u);
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    // Reset so that the 1 expected below has to come from Shutdown and not from the replacement
    // above.
    index = -2;
    engine.scenes().Shutdown();
    EXPECT_EQ(index, 1);
    EXPECT_EQ(objects, 3u);
}

TEST_F(LifecycleTest, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesIt) {
    UseTwoScenes();
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    auto h = engine.scenes().LoadScene(1, LoadSceneMode::Additive);
    engine.Step(0.1f);
    EXPECT_TRUE(engine.scenes().IsLoaded(0));
    EXPECT_TRUE(engine.scenes().IsLoaded(1));
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_TRUE(engine.scenes().SetActiveScene(engine.scenes().GetLoadedScene(1)));
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);

    // d1 was created in the previous step and gets its Start in this one, so the trace after the
    // clear holds only what the unload causes.
    engine.Step(0.1f);
    trace.Clear();
    engine.scenes().UnloadScene(1);
    engine.Step(0.1f);
    EXPECT_FALSE(engine.scenes().IsLoaded(1));
    EXPECT_EQ(trace.lines, (Lines{"d1:Deactivate", "d1:Destroy"}));
    // The unloaded scene was the active one, so the role falls back to scene 0, which is still
    // loaded.
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
}

TEST_F(LifecycleTest, ClosedActivationGateHoldsTheLoadAtNinetyPercent) {
    UseTwoScenes();
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    auto h = engine.scenes().LoadScene(1);
    // Has to be closed before the next step, because an open gate lets the load complete in it, as
    // the last step of this test shows.
    h->allowActivation = false;
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_FALSE(h->done);
    EXPECT_FLOAT_EQ(h->progress, 0.9f);
    EXPECT_TRUE(engine.scenes().IsLoaded(0));
    // While the gate is closed the new scene has run no callback at all, and the old one stays
    // loaded.
    EXPECT_TRUE(trace.Only("d1").empty());

    h->allowActivation = true;
    engine.Step(0.1f);
    EXPECT_TRUE(h->done);
    EXPECT_FLOAT_EQ(h->progress, 1.0f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

TEST_F(LifecycleTest, BadLoadsFailWithAMessageAndChangeNothing) {
    engine.scenes().SetSceneList({{"Broken", [](Scene& s, std::string& err) {
                                       // Creates an object before reporting failure, so the
                                       // half-built scene has to be discarded for loadedScenes()
                                       // to end up empty.
                                       s.CreateRoot("half");
                                       err = "missing file";
                                       return false;
                                   }}});
    LogCapture log;
    // Three ways to fail: an index outside the list, a name that is not in it, and a scene that is
    // found but whose loader returns false. A handle comes back in each case and carries the
    // error.
    auto byIndex = engine.scenes().LoadScene(7);
    auto byName = engine.scenes().LoadScene("Nowhere");
    auto broken = engine.scenes().LoadScene(0);
    engine.Step(0.1f);
    for (auto& h : {byIndex, byName, broken}) {
        EXPECT_TRUE(h->done);
        EXPECT_TRUE(h->failed);
        EXPECT_FALSE(h->error.empty());
    }
    EXPECT_TRUE(log.Contains("missing file"));
    EXPECT_EQ(engine.scenes().loadedScenes().size(), 0u);
}

TEST_F(LifecycleTest, CloneRunsCreationInsideTheCallAndStartsBeforeItsFirstUpdate) {
    // Template: T(t1 -> refers to its child K) / K(k1)
    Scene& s = engine.scenes().EnsureActiveScene();
    (void)s;
    // The template is in no scene, so building it runs no callbacks. That is why the trace below
    // holds only the clone's lines without having been cleared.
    auto templ = std::make_unique<SceneObject>("T");
    auto* t1 = templ->AddComponent<Probe>("t1", true);
    auto kid = std::make_unique<SceneObject>("K");
    kid->AddComponent<Probe>("k1");
    SceneObject* k = templ->AddChild(std::move(kid));
    t1->other = k;
    SceneObject* outside = engine.CreateObject("Outside");
    templ->Find("K")->GetComponent<Probe>()->other = outside;

    SceneObject* clone = engine.Instantiate(*templ);
    EXPECT_EQ(clone->name(), "T(Clone)");
    EXPECT_EQ(trace.lines, (Lines{"t1:Create", "t1:Activate", "k1:Create", "k1:Activate"}));
    auto* ct1 = clone->GetComponent<Probe>();
    // Inside references follow the copy; outside ones stay.
    EXPECT_EQ(ct1->other.get(), clone->Find("K"));
    EXPECT_EQ(clone->Find("K")->GetComponent<Probe>()->other.get(), outside);
    EXPECT_EQ(ct1->label, "t1");

    trace.Clear();
    engine.Step(0.1f);
    EXPECT_EQ(trace.Only("t1"), (Lines{"t1:Start", "t1:Update", "t1:LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateAtAPoseUnderAParentSetsTheWorldPose) {
    auto templ = std::make_unique<SceneObject>("T");
    SceneObject* parent = engine.CreateObject("P");
    parent->localPosition({10, 0, 0});
    // The pose is given in world space. With the parent at x = 10, a world x of 1 becomes a local
    // x of 1 - 10 = -9.
    SceneObject* c = engine.Instantiate(*templ, Vector3(1, 2, 3), IdentityRotation(), parent);
    EXPECT_NEAR(c->position().x, 1, 1e-5);
    EXPECT_NEAR(c->localPosition().x, -9, 1e-5);
    EXPECT_TRUE(c->activeSelf());
}

TEST_F(LifecycleTest, ObjectsAddedDuringAFrameStartNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            // Without this flag the second frame would spawn another object and put its Create and
            // Activate lines into the trace.
            spawned = true;
            Engine::Get().CreateObject("New")->AddComponent<Probe>("n", true);
        }
    };
    engine.CreateObject("S")->AddComponent<Spawner>();
    engine.Step(0.1f);
    // The new probe is created and activated at once, but it gets no LateUpdate in this frame,
    // although that phase was still to come when it was added.
    EXPECT_EQ(trace.lines, (Lines{"n:Create", "n:Activate"}));
    trace.Clear();
    engine.Step(0.1f);
    EXPECT_EQ(trace.lines, (Lines{"n:Start", "n:Update", "n:LateUpdate"}));
}

TEST(EngineShutdown, ACallbackThatThrowsIsLoggedAndTheRestStillShutsDown) {
    // A save that cannot reach a full disk throws from OnDeactivate; at
    // shutdown (a destructor, maybe while that same error unwinds) it must
    // not escape, and the other objects still get their callbacks.
    struct Saver : Component {
        std::vector<std::string>* seen = nullptr;
        bool fail = false;
        void OnDeactivate() override {
            // Recorded before the throw, so a callback that fails still counts as having been
            // called.
            seen->push_back(sceneObject()->name() + ":Deactivate");
            if (fail) throw std::runtime_error("database or disk is full");
        }
        void OnDestroy() override {
            seen->push_back(sceneObject()->name() + ":Destroy");
            if (fail) throw std::runtime_error("still full");
        }
    };
    std::vector<std::string> seen;
    LogCapture log;
    // The engine lives inside the lambda, so the throw at its end destroys it during unwinding. An
    // exception leaving a destructor at that point would terminate the program instead of reaching
    // EXPECT_THROW.
    auto unwind = [&] {
        Engine engine;
        for (const char* name : {"A", "B"}) {
            Saver* s = engine.CreateObject(name)->AddComponent<Saver>();
            s->seen = &seen;
            // Only A throws, so B's lines show that shutdown goes on past a failing object.
            s->fail = std::string(name) == "A";
        }
        engine.Step(0.1f);
        throw std::runtime_error("the first write failed");
    };
    EXPECT_THROW(unwind(), std::runtime_error);
    // Sorted because the test asks which callbacks ran, not in which order. A's Destroy line shows
    // that a throw from OnDeactivate does not cost the same object its OnDestroy.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (Lines{"A:Deactivate", "A:Destroy", "B:Deactivate", "B:Destroy"}));
    EXPECT_TRUE(log.Contains("failed while shutting down: database or disk is full"));
    EXPECT_TRUE(log.Contains("failed while shutting down: still full"));
}

}  // namespace
