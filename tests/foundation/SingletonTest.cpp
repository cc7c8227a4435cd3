// Singleton rules: which instance wins, lazy registration, errors while none
// exists, clearing on destruction, persistence across loads.
#include <gtest/gtest.h>

#include "foundation/KeepAcrossScenes.h"
#include "foundation/PersistentObjectsHandler.h"
#include "foundation/Singleton.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

// Exercises the singleton base through a small service that counts its creations, and through the
// two components that keep objects across scene loads. Scenes are given as builder functions,
// loaded by index, and the outcome is read from Instance(), the objects still alive and the
// captured log. Instance() is not a plain read: with nothing registered it searches the active
// objects, and it logs an error if that finds none. Where and how often a test calls it is
// therefore part of what is tested. A Step() follows where a queued destruction has to finish
// before objects are counted.
class Service : public ZAROZURIV::Core::Singleton<Service> {
public:
    int created = 0;
    void OnCreate() override {
        // Counted before the base runs, so the creation is recorded whatever the base then decides
        // about this instance.
        ++created;
        Singleton::OnCreate();
    }
};

// The T is literal text in the message, not a type name, so duplicates of different singleton
// types all match this string.
const char* kDuplicate = "Duplicate Instance of T has been Destroyed!";
const char* kMissing = "There is No Instance Available of type: Service !";

// Returns a builder that makes count roots named Service0, Service1 and so on, each with one
// Service. If extra is not empty, the first root also gets a child of that name. The arguments are
// captured by value because the builder runs later, when the scene is loaded.
SceneBuilder WithServices(int count, bool destroyOnLoad, std::string extra = {}) {
    return [=](Scene& s, std::string&) {
        for (int i = 0; i < count; ++i) {
            SceneObject* o = s.CreateRoot("Service" + std::to_string(i));
            o->AddComponent<Service>()->destroyOnLoad = destroyOnLoad;
            if (i == 0 && !extra.empty()) o->AddChild(std::make_unique<SceneObject>(extra));
        }
        return true;
    };
}

TEST(Singleton, TwoInstancesInOneSceneKeepTheFirstAndWarnOnce) {
    Engine engine;
    engine.scenes().SetSceneList({{"S", WithServices(2, true)}});
    LogCapture log;
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    Service* first = engine.scenes().activeScene()->FindRoot("Service0")->GetComponent<Service>();
    EXPECT_EQ(Service::Instance(), first);
    // The duplicate goes away with this step, so the counts below are taken after it.
    engine.Step(0.1f);
    EXPECT_EQ(engine.FindAll<Service>().size(), 1u);
    EXPECT_EQ(engine.scenes().activeScene()->FindRoot("Service1"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, kDuplicate), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Destroying a duplicate emptied the registration; the next read finds the survivor.
    EXPECT_EQ(Service::Instance(), first);
}

TEST(Singleton, ReadsBeforeAnyInstanceReturnNothingAndLogEachTime) {
    Engine engine;
    LogCapture log;
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, kMissing), 2u);

    // Lazy registration: found by the first read, before its own creation ran.
    engine.scenes().SetSceneList({{"S", [](Scene& s, std::string&) {
                                       SceneObject* o = s.CreateRoot("Off");
                                       o->SetActive(false);
                                       o->AddComponent<Service>()->destroyOnLoad = true;
                                       return true;
                                   }}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    // This failed read logs the third error. The successful read at the end adds none, which is
    // why the total is 3.
    EXPECT_EQ(Service::Instance(), nullptr);  // inactive objects are not found
    SceneObject* off = engine.scenes().activeScene()->FindRoot("Off");
    Service* s = off->GetComponent<Service>();
    // Creation waits for the first activation, so a component on an inactive object has not run
    // OnCreate() yet.
    EXPECT_EQ(s->created, 0);
    off->SetActive(true);
    EXPECT_EQ(s->created, 1);
    EXPECT_EQ(Service::Instance(), s);
    EXPECT_EQ(log.Count(LogLevel::Error, kMissing), 3u);
}

TEST(Singleton, DestroyingTheRegisteredInstanceEmptiesTheRegistration) {
    Engine engine;
    SceneObject* a = engine.CreateObject("A");
    Service* first = a->AddComponent<Service>();
    first->destroyOnLoad = true;
    EXPECT_EQ(Service::Instance(), first);
    engine.Destroy(a);
    // Destroy() only asks for the removal, and the step carries it out.
    engine.Step(0.1f);
    // Capturing starts after the destruction, so the one error counted comes from the read below.
    LogCapture log;
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, kMissing), 1u);
}

TEST(Singleton, PersistentInstanceSurvivesALoadAndTheNextScenesDuplicateDestroysItself) {
    Engine engine;
    engine.scenes().SetSceneList({{"One", WithServices(1, false, "Child")},
                                  {"Two", WithServices(1, false)}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    Service* first = Service::Instance();
    ASSERT_NE(first, nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested after the load, where a
    // raw pointer could not.
    Ref<SceneObject> child(first->sceneObject()->Find("Child"));
    LogCapture log;
    // Scene Two brings its own Service. It finds the registration taken, logs the warning and is
    // removed in the step that follows.
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    engine.Step(0.1f);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_TRUE(child);  // its children come along
    EXPECT_EQ(engine.FindAll<Service>().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, kDuplicate), 1u);
}

// A destroyed duplicate must not hand the registration to the next scene's
// copy: the persistent instance wins against every later copy, each of which
// warns once and takes its own tree with it.
TEST(Singleton, PersistentInstanceWinsAgainstEveryLaterCopy) {
    using ZAROZURIV::Core::PersistentObjectsHandler;
    // destroyOnLoad is left at its default here, and both roots persist. Their children have
    // different names, so leftovers of either tree can be told apart.
    auto scene = [](Scene& s, std::string&) {
        SceneObject* service = s.CreateRoot("Service");
        service->AddComponent<Service>();
        service->AddChild(std::make_unique<SceneObject>("ServiceChild"));
        SceneObject* keep = s.CreateRoot("Keep");
        keep->AddComponent<PersistentObjectsHandler>();
        keep->AddChild(std::make_unique<SceneObject>("KeepChild"));
        return true;
    };
    // The numbers are scene indexes. The rows cover new scenes each time, going back to an earlier
    // scene, and loading the same scene repeatedly.
    const std::vector<std::vector<int32_t>> sequences = {{0, 1, 2}, {0, 1, 0, 1}, {0, 0, 0}};
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(::testing::PrintToString(sequence));
        Engine engine;
        engine.scenes().SetSceneList({{"A", scene}, {"B", scene}, {"C", scene}});
        ASSERT_TRUE(engine.scenes().LoadSceneNow(sequence[0]));
        Service* first = Service::Instance();
        PersistentObjectsHandler* keep = PersistentObjectsHandler::Instance();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(keep, nullptr);
        LogCapture log;
        // No read between the loads: a read would search again and hide the fault.
        for (size_t i = 1; i < sequence.size(); ++i) {
            ASSERT_TRUE(engine.scenes().LoadSceneNow(sequence[i]));
            // Lets the copies from this load be removed before the next scene arrives, the
            // situation in which the registration could be lost.
            engine.Step(0.1f);
        }
        EXPECT_EQ(Service::Instance(), first);
        EXPECT_EQ(PersistentObjectsHandler::Instance(), keep);
        // Each load after the first brings one copy of each singleton. For {0, 1, 0, 1} that is 3
        // copies of each type, so 2 * 3 = 6 warnings are expected.
        const size_t copies = sequence.size() - 1;
        EXPECT_EQ(engine.FindAll<Service>().size(), 1u);
        EXPECT_EQ(engine.FindAll<PersistentObjectsHandler>().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning, kDuplicate), 2 * copies);
        // A copy that removed only itself and left its child behind would push one of these counts
        // above 1.
        size_t serviceChildren = 0, keepChildren = 0;
        for (SceneObject* o : engine.AllObjects()) {
            serviceChildren += o->name() == "ServiceChild";
            keepChildren += o->name() == "KeepChild";
        }
        EXPECT_EQ(serviceChildren, 1u);
        EXPECT_EQ(keepChildren, 1u);
    }
}

TEST(Singleton, SceneBoundInstanceDiesWithItsSceneAndTheNextOneRegisters) {
    Engine engine;
    engine.scenes().SetSceneList({{"One", WithServices(1, true)}, {"Two", WithServices(1, true)}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    // Held as a Ref because the object is expected to be gone after the next load.
    Ref<Service> first(Service::Instance());
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    EXPECT_FALSE(first);
    // No step is needed before this read: the first instance went with its scene, so the second is
    // no duplicate.
    Service* second = Service::Instance();
    ASSERT_NE(second, nullptr);
    // Build index 1 is scene Two, which proves the instance is the new one.
    EXPECT_EQ(second->sceneObject()->scene()->buildIndex(), 1);
}

TEST(PersistentObjectsHandler, KeepsItsTreeAndALaterCopyRemovesItself) {
    using ZAROZURIV::Core::PersistentObjectsHandler;
    auto scene = [](Scene& s, std::string&) {
        SceneObject* root = s.CreateRoot("Keep");
        root->AddComponent<PersistentObjectsHandler>();
        root->AddChild(std::make_unique<SceneObject>("Music"));
        return true;
    };
    Engine engine;
    engine.scenes().SetSceneList({{"One", scene}, {"Two", scene}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    // Watches the child and not the root, to show that the whole tree is carried over.
    Ref<SceneObject> music(engine.FindObject("Music"));
    LogCapture log;
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    engine.Step(0.1f);
    EXPECT_TRUE(music);
    // Scene Two's copy has removed itself, so only the handler from scene One is left.
    EXPECT_EQ(engine.FindAll<PersistentObjectsHandler>().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, kDuplicate), 1u);
}

TEST(KeepAcrossScenes, KeepsEveryCopyWithoutCaringForDuplicates) {
    using Game::Utility::KeepAcrossScenes;
    auto scene = [](Scene& s, std::string&) {
        s.CreateRoot("Kept")->AddComponent<KeepAcrossScenes>();
        return true;
    };
    Engine engine;
    engine.scenes().SetSceneList({{"One", scene}, {"Two", scene}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    // One copy from each scene: this component keeps its object but has no registration, so a
    // second copy is not treated as a duplicate.
    EXPECT_EQ(engine.FindAll<KeepAcrossScenes>().size(), 2u);
}

}  // namespace
