// SingletonBehaviour<T> and SingletonSO<T>: instances found by search, the
// messages when there is none, duplicates, and registrations that empty
// when their object goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "utils/SingletonBehaviour.h"
#include "utils/SingletonSO.h"

using platform::Engine;
using platform::LogCapture;
using platform::LogLevel;
using platform::SceneObject;

namespace {

// Checks how a singleton component and a singleton data asset are found, reported missing, guarded
// against duplicates and replaced once gone. Each test builds its own engine, creates instances
// through it and reads Instance(), while a log capture counts the messages. A duplicate is
// reported as soon as it is created but disappears only when the engine steps. The two kinds
// differ in severity: a missing component is a warning, a missing asset an error.
class Stable : public Game::SingletonBehaviour<Stable> {};
class Registry : public Game::SingletonSO<Registry> {};

// The lambda runs once during static initialisation, so both types and their base links are
// registered before the tests start.
const bool registered = [] {
    platform::RegisterType<Stable>(platform::TypeRegistry::Instance(), "EventsTest::Stable")
        .Base<platform::Component>()
        .Done();
    platform::RegisterType<Registry>(platform::TypeRegistry::Instance(), "EventsTest::Registry")
        .Base<platform::DataAsset>()
        .Done();
    return true;
}();

constexpr const char* kNoStable = "There is No Instance Available of type: Stable !";
constexpr const char* kNoRegistry = "There is No Instance Available of type: Registry !";
// Unlike the two messages above, this one contains a literal T instead of the type's name, so one
// constant serves both kinds of singleton.
constexpr const char* kDuplicate = "Duplicate Instance of T has been Destroyed!";

// ---- SingletonBehaviour ----------------------------------------------------

TEST(SingletonBehaviourTest, MissingInstanceWarnsOnEveryRead) {
    Engine engine;
    LogCapture log;
    EXPECT_EQ(Stable::Instance(), nullptr);
    EXPECT_EQ(Stable::Instance(), nullptr);
    // Two reads give two warnings: a failed search is neither remembered nor silenced.
    EXPECT_EQ(log.Count(LogLevel::Warning, kNoStable), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(SingletonBehaviourTest, FindsAnInactiveInstanceAndNeverMakesItPersistent) {
    Engine engine;
    engine.scenes().SetSceneList({{"Yard", nullptr}, {"Barn", nullptr}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    SceneObject* o = engine.CreateObject("Stable");
    // Deactivating comes before adding the component. The component then cannot register itself
    // through its own creation, and the read has to find it by searching inactive objects too.
    o->SetActive(false);
    auto* stable = o->AddComponent<Stable>();  // not created yet: its object is inactive
    EXPECT_EQ(Stable::Instance(), stable);

    o->SetActive(true);  // its own creation finds itself registered
    // Loading the second scene discards the objects of the first. An instance made persistent
    // would survive this and fail the null check.
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    LogCapture log;
    EXPECT_EQ(Stable::Instance(), nullptr);  // went with its scene
    EXPECT_EQ(log.Count(LogLevel::Warning, kNoStable), 1u);
}

TEST(SingletonBehaviourTest, DuplicateDestroysItsObjectAtTheEndOfTheFrame) {
    Engine engine;
    LogCapture log;
    auto* first = engine.CreateObject("First")->AddComponent<Stable>();
    SceneObject* second = engine.CreateObject("Second");
    second->AddComponent<Stable>();
    // Instance() has not been read yet, so the first component must have registered itself on
    // creation for the second to count as a duplicate.
    EXPECT_EQ(log.Count(LogLevel::Warning, kDuplicate), 1u);
    // The reference is taken while the object still exists and turns false once it is destroyed,
    // which a raw pointer could not show.
    const platform::Ref<SceneObject> secondRef(second);
    engine.Step(0.1f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Stable::Instance(), first);
}

TEST(SingletonBehaviourTest, DestroyedInstanceIsSearchedAgainAndNotTakenForTheOriginal) {
    Engine engine;
    LogCapture log;
    auto* first = engine.CreateObject("First")->AddComponent<Stable>();
    EXPECT_EQ(Stable::Instance(), first);
    // Destroying the owning object takes the component with it; the step below carries the
    // destruction out.
    engine.Destroy(&first->object());
    engine.Step(0.1f);

    auto* next = engine.CreateObject("Next")->AddComponent<Stable>();
    // A registration still pointing at the destroyed component would make the new one look like a
    // duplicate.
    EXPECT_EQ(log.Count(LogLevel::Warning, kDuplicate), 0u);
    EXPECT_EQ(Stable::Instance(), next);
}

// ---- SingletonSO -----------------------------------------------------------

TEST(SingletonSOTest, MissingInstanceIsAnErrorOnEveryRead) {
    Engine engine;
    LogCapture log;
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, kNoRegistry), 2u);
}

TEST(SingletonSOTest, DuplicateAssetIsUnloadedAndTheFirstStays) {
    Engine engine;
    LogCapture log;
    auto* first = engine.assets().Add("registry/Main", std::make_unique<Registry>());
    // The first asset registers silently; the capture must hold no entry of any level.
    EXPECT_EQ(log.entries().size(), 0u);
    auto* second = engine.assets().Add("registry/Copy", std::make_unique<Registry>());
    EXPECT_EQ(log.Count(LogLevel::Warning, kDuplicate), 1u);
    const platform::Ref<Registry> secondRef(second);
    engine.Step(0.1f);
    EXPECT_FALSE(secondRef);
    // The duplicate also leaves the asset table, so its path no longer resolves.
    EXPECT_EQ(engine.assets().Find("registry/Copy"), nullptr);
    EXPECT_EQ(Registry::Instance(), first);
}

TEST(SingletonSOTest, UnloadedInstanceIsSearchedAgain) {
    Engine engine;
    LogCapture log;
    engine.assets().Add("registry/Main", std::make_unique<Registry>());
    engine.assets().Unload("registry/Main");
    // No step runs after the unload, so the registration must already be empty at this read.
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, kNoRegistry), 1u);

    auto* next = engine.assets().Add("registry/Next", std::make_unique<Registry>());
    // The replacement sits under a different path and must be accepted as the instance, not
    // rejected because of the unloaded one.
    EXPECT_EQ(log.Count(LogLevel::Warning, kDuplicate), 0u);
    EXPECT_EQ(Registry::Instance(), next);
}

}  // namespace
