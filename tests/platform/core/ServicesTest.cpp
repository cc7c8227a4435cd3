// Timers by name, the main-thread queue, the log, queries and data assets.
#include <gtest/gtest.h>

#include <thread>

#include "platform/content/DataAsset.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "support/Trace.h"

using namespace platform;
using testing_support::Probe;
using testing_support::Trace;

namespace {

// Probe::sink is static, so it is set for each test and cleared in TearDown. That runs before the
// members are destroyed, so probes that go down with the engine find no sink.
class Services : public ::testing::Test {
protected:
    void SetUp() override { Probe::sink = &trace; }
    void TearDown() override { Probe::sink = nullptr; }
    Trace trace;
    Engine engine;
};

// After two steps the time is 0.2, short of 0.25; the third reaches 0.3 and fires. In the second
// half a timeScale of 0 keeps scaled time from advancing, so the count stays at 1 after five more
// steps.
TEST_F(Services, InvokeCallsTheOperationOnceAfterTheScaledDelay) {
    auto* p = engine.CreateObject("O")->AddComponent<Probe>("p");
    p->Invoke("Ping", 0.25f);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_TRUE(trace.Only("Ping").empty());
    engine.Step(0.1f);
    EXPECT_EQ(trace.Only("Ping").size(), 1u);
    EXPECT_FALSE(p->IsInvoking("Ping"));
    engine.time().timeScale = 0;
    p->Invoke("Ping", 0.1f);
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_EQ(trace.Only("Ping").size(), 1u);  // scaled time stands still
}

TEST_F(Services, InvokeRepeatingRunsUntilCancelledOrDestroyed) {
    SceneObject* o = engine.CreateObject("O");
    auto* p = o->AddComponent<Probe>("p");
    p->InvokeRepeating("Ping", 0.1f, 0.2f);
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);  // t = 0.1, 0.3, 0.5
    EXPECT_EQ(trace.Only("Ping").size(), 3u);
    p->CancelInvoke("Ping");
    engine.Step(0.2f);
    EXPECT_EQ(trace.Only("Ping").size(), 3u);

    p->InvokeRepeating("Ping", 0, 0.1f);
    // Destroy does not take effect at once: the object lives through the next step, so its timer
    // can still fire there.
    engine.Destroy(o);
    engine.Step(0.1f);  // fires once, then the object goes
    // Records the count after that last step, so the check is only that nothing more is added once
    // the object is gone.
    const size_t atDestroy = trace.Only("Ping").size();
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(trace.Only("Ping").size(), atDestroy);
}

TEST_F(Services, InvokeOfAnUnknownOperationLogsAnError) {
    auto* p = engine.CreateObject("O")->AddComponent<Probe>("p");
    // The capture opens before Invoke and lasts through the step, so it sees the error whichever
    // of the two logs it.
    LogCapture log;
    p->Invoke("Missing", 0);
    engine.Step(0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Missing"));
}

TEST_F(Services, MainThreadQueueRunsPostedWorkAtTheStartOfTheNextFrame) {
    struct Reader : Component {
        std::vector<std::string>* order = nullptr;
        void Update() override { order->push_back("update"); }
    };
    std::vector<std::string> order;
    engine.CreateObject("R")->AddComponent<Reader>()->order = &order;
    // Gets the reader's first frame out of the way, so that after the clear the list holds only
    // what the next step adds.
    engine.Step(0.1f);
    order.clear();
    std::thread worker([&] { engine.mainThread().Post([&] { order.push_back("posted"); }); });
    // Joining makes sure that the work has been posted before the list is checked. It is still
    // empty then, since Post only queues the work and leaves it for the next Step.
    worker.join();
    EXPECT_TRUE(order.empty());
    engine.Step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "update"}));
}

TEST(Log, LevelsSwitchAndContext) {
    Engine engine;
    SceneObject* ctx = engine.CreateObject("Ctx");
    LogCapture log;
    Log::Info("i");
    Log::Warning("w", ctx);
    Log::Error(Log::Format("There is No Instance Available of type: {0} !", "X"));
    Log::enabled(false);
    Log::Error("hidden");
    // The switch is static, so it must be turned back on or later tests would log nothing.
    Log::enabled(true);
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries()[1].contextName, "Ctx");
    // The {0} was replaced by "X" before logging, so the whole finished text can be matched.
    EXPECT_EQ(log.Count(LogLevel::Error, "There is No Instance Available of type: X !"), 1u);
    EXPECT_FALSE(log.Contains("hidden"));
}

struct Base : Component {};
struct Derived : Base {};

// Of the three matching components, Child's and Kept's are on active objects and Off's is not,
// which gives 2 without inactive objects and 3 with them.
TEST_F(Services, QueriesMatchDerivedKindsAndRespectActivity) {
    SceneObject* a = engine.CreateObject("A");
    SceneObject* inactive = engine.CreateObject("Off");
    inactive->AddComponent<Derived>();
    inactive->SetActive(false);
    SceneObject* child = engine.CreateObject("Child", a);
    Derived* d = child->AddComponent<Derived>();
    SceneObject* kept = engine.CreateObject("Kept");
    kept->AddComponent<Base>();
    engine.MarkPersistent(kept);

    EXPECT_EQ(engine.FindFirst<Base>(), d);  // derived kinds match; inactive skipped
    EXPECT_EQ(engine.FindAll<Base>().size(), 2u);
    EXPECT_EQ(engine.FindAll<Base>(true).size(), 3u);
    EXPECT_EQ(a->GetComponentInChildren<Base>(), d);
    EXPECT_EQ(child->GetComponentInParent<Derived>(), d);
    child->SetActive(false);
    EXPECT_EQ(a->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(a->GetComponentsInChildren<Base>(true).size(), 1u);
    EXPECT_EQ(engine.AllObjects(true).size(), 4u);
    // Child has been switched off by now, so only A and Kept remain active out of the four
    // objects.
    EXPECT_EQ(engine.AllObjects(false).size(), 2u);
    EXPECT_EQ(engine.FindObject("Kept"), kept);
}

struct Record : DataAsset {
    std::vector<std::string>* log = nullptr;
    void OnActivate() override { log->push_back(name() + " on"); }
    void OnDeactivate() override { log->push_back(name() + " off"); }
};

TEST(DataAssets, ActivateWhenLoadedAndDeactivateWhenUnloadedOrAtShutdown) {
    // Declared outside the inner block so that it outlives the engine, whose shutdown still writes
    // to it.
    std::vector<std::string> log;
    {
        Engine engine;
        auto make = [&] {
            auto r = std::make_unique<Record>();
            // Must be set before the asset is handed over, because OnActivate writes through this
            // pointer without a check.
            r->log = &log;
            return r;
        };
        // The loader hands over ownership of the new asset. For a failure it returns null and
        // fills err, and that text then appears in the log.
        engine.assets().SetLoader([&](const std::string& path, std::string& err) -> std::unique_ptr<DataAsset> {
            if (path == "missing") {
                err = "no such file";
                return nullptr;
            }
            return make();
        });
        auto* a = engine.assets().Load<Record>("horses/Thunder");
        // The asset's name is the last part of its path.
        EXPECT_EQ(a->name(), "Thunder");
        EXPECT_EQ(engine.assets().Load<Record>("horses/Thunder"), a);  // once per run
        engine.assets().Load("levels/UK");
        engine.assets().Unload("levels/UK");
        LogCapture capture;
        EXPECT_EQ(engine.assets().Load("missing"), nullptr);
        EXPECT_TRUE(capture.Contains("no such file"));
    }
    // UK is unloaded by hand, so it goes off first. Thunder stays loaded until the engine is
    // destroyed at the end of the block, which puts its "off" last.
    EXPECT_EQ(log, (std::vector<std::string>{"Thunder on", "UK on", "UK off", "Thunder off"}));
}

}  // namespace
