// ToggleEvent, SceneObjectEvents, BrixTrigger, Health and DamageTrigger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/BrixTrigger.h"
#include "platform/physics/Collider.h"
#include "events/Health.h"
#include "events/SceneObjectEvents.h"
#include "events/ToggleEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

using platform::Engine;
using platform::SceneObject;

namespace {

using Log = std::vector<std::string>;

// The event's own address serves as the key, which keeps the recorder apart from listeners that
// tests add under other keys. The log is held by reference and must still exist whenever the event
// is raised, while the text is copied into the handler.
void Record(platform::BindableEvent<>& e, Log& log, std::string what) {
    e.AddListener(&e, [&log, what] { log.push_back(what); });
}

// ---- ToggleEvent ----------------------------------------------------------

struct ToggleRig {
    Engine engine;
    Log log;
    ToggleEvent* toggle = nullptr;

    // The state is written directly to the fields, so preparing a case raises nothing. One log is
    // shared by the three events, which makes the order between them visible.
    ToggleRig(bool isOn, bool triggerOnce) {
        toggle = engine.CreateObject("Switch")->AddComponent<ToggleEvent>();
        toggle->isOn = isOn;
        toggle->triggerOnce = triggerOnce;
        Record(toggle->onToggle, log, "toggle");
        Record(toggle->onToggleOn, log, "on");
        Record(toggle->onToggleOff, log, "off");
    }
};

TEST(ToggleEventTest, AcceptedTogglesRaiseTheirEvents) {
    struct Case {
        const char* name;
        bool isOn;
        bool triggerOnce;
        std::vector<int> calls;  // -1: Toggle(), 0/1: Toggle(false/true)
        Log expected;
        bool isOnAfter;
    };
    // In the row "once: first flip only", the first Toggle() turns the switch on and logs
    // "toggle", "on". The other three calls are then ignored, even the one that asks for off, so
    // the switch stays on.
    const Case cases[] = {
        {"flips back and forth", false, false, {-1, -1}, {"toggle", "on", "toggle", "off"}, false},
        {"same state still raises", true, false, {1, 1}, {"toggle", "on", "toggle", "on"}, true},
        {"set off", true, false, {0}, {"toggle", "off"}, false},
        {"once: first flip only", false, true, {-1, -1, 0, 1}, {"toggle", "on"}, true},
        {"once: first set only", true, true, {0, -1, 1}, {"toggle", "off"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToggleRig rig(c.isOn, c.triggerOnce);
        for (int call : c.calls) {
            // A negative entry selects the overload without an argument, which flips; 0 and 1
            // select the one that sets the given state.
            if (call < 0)
                rig.toggle->Toggle();
            else
                rig.toggle->Toggle(call == 1);
        }
        EXPECT_EQ(rig.log, c.expected);
        EXPECT_EQ(rig.toggle->isOn, c.isOnAfter);
        // Each row makes at least one accepted toggle, so the flag ends up set exactly in the rows
        // that use triggerOnce.
        EXPECT_EQ(rig.toggle->hasTriggered, c.triggerOnce);
    }
}

TEST(ToggleEventTest, FlipReadsTheStateAgainAfterOnToggleButSetUsesItsArgument) {
    ToggleRig flip(false, false);
    // Toggle() has already turned the switch on when this listener sets it back to false. The
    // state is read again afterwards, so "off" follows instead of "on".
    flip.toggle->onToggle.AddListener(&flip, [&flip] { flip.toggle->isOn = false; });
    flip.toggle->Toggle();
    EXPECT_EQ(flip.log, (Log{"toggle", "off"}));

    ToggleRig set(false, false);
    // The same interference has no effect on the choice here: the argument true decides, and "on"
    // is raised although isOn is false by then.
    set.toggle->onToggle.AddListener(&set, [&set] { set.toggle->isOn = false; });
    set.toggle->Toggle(true);
    EXPECT_EQ(set.log, (Log{"toggle", "on"}));
}

TEST(ToggleEventTest, WiredCallsReachBothOverloads) {
    ToggleRig rig(false, false);
    platform::BindableEvent<bool> checkbox;
    // The final true forwards the checkbox value and so reaches the bool overload. The button's
    // call carries no argument and reaches the flip, which turns the switch off again.
    checkbox.AddPersistentCall(rig.toggle, "Toggle", {}, true);
    platform::BindableEvent<> button;
    button.AddPersistentCall(rig.toggle, "Toggle");
    checkbox.Invoke(true);
    button.Invoke();
    EXPECT_EQ(rig.log, (Log{"toggle", "on", "toggle", "off"}));
}

// ---- SceneObjectEvents ----------------------------------------------------

TEST(SceneObjectEventsTest, RaisesCreationOnceAndEveryActivationChange) {
    Engine engine;
    Log log;
    SceneObject* o = engine.CreateObject("Door");
    // With the object inactive, the recorders are in place before the first activation, which is
    // where "created" and the first "enable" are raised.
    o->SetActive(false);
    auto* events = o->AddComponent<SceneObjectEvents>();
    Record(events->onCreatedEvent, log, "created");
    Record(events->onEnableEvent, log, "enable");
    Record(events->onDisableEvent, log, "disable");
    o->SetActive(true);
    o->SetActive(false);
    o->SetActive(true);
    // The object is active when destroyed, and that accounts for the last "disable". The second
    // activation added an "enable" but no second "created".
    engine.DestroyNow(o);
    EXPECT_EQ(log, (Log{"created", "enable", "disable", "enable", "disable"}));
}

// ---- Trigger volumes ------------------------------------------------------

// The trigger moments are called directly with real colliders here; the
// physics round trip is covered below.
platform::Collider& AsCollider(platform::Collider* c) { return *c; }

// Offers one collider tagged as the target and two untagged ones of different shapes. The
// trigger's three events share a log, so a test can compare whole visits as one sequence.
class TriggerTest : public ::testing::Test {
protected:
    TriggerTest() {
        trigger = engine.CreateObject("Gate")->AddComponent<BrixTrigger>();
        trigger->targetTag = "Player";
        Record(trigger->onTriggerEnter, log, "enter");
        Record(trigger->onTriggerStay, log, "stay");
        Record(trigger->onTriggerExit, log, "exit");
        horse = engine.CreateObject("Horse")->AddComponent<platform::BoxCollider>();
        horse->sceneObject()->tag("Player");
        dog = engine.CreateObject("Dog")->AddComponent<platform::BoxCollider>();
        nobody = engine.CreateObject("Rock")->AddComponent<platform::SphereCollider>();
    }

    // Plays one complete visit in the order enter, stays, exit, without moving objects or stepping
    // the engine.
    void Visit(platform::Collider* who, int stays = 2) {
        trigger->OnTriggerEnter(AsCollider(who));
        for (int i = 0; i < stays; ++i) trigger->OnTriggerStay(AsCollider(who));
        trigger->OnTriggerExit(AsCollider(who));
    }

    Engine engine;
    Log log;
    BrixTrigger* trigger = nullptr;
    platform::Collider* horse = nullptr;
    platform::Collider* dog = nullptr;
    platform::Collider* nobody = nullptr;
};

TEST_F(TriggerTest, ReportsEveryVisitOfATaggedObjectOnly) {
    Visit(dog);
    Visit(nobody);
    EXPECT_TRUE(log.empty());
    Visit(horse);
    Visit(horse, 1);
    EXPECT_EQ(log, (Log{"enter", "stay", "stay", "exit", "enter", "stay", "exit"}));
    // Without triggerOnce the flag is never set, which is why the second visit was reported in
    // full.
    EXPECT_FALSE(trigger->hasTriggered);
}

TEST_F(TriggerTest, OnceOnlyTriggerReportsOneWholeVisitUntilReset) {
    trigger->triggerOnce = true;
    trigger->OnTriggerEnter(AsCollider(horse));
    Visit(dog);  // an untagged visit in between does not end it
    // The dog's exit must not be taken for the end of the horse's visit. If it were, the stay and
    // exit that follow would be lost.
    EXPECT_FALSE(trigger->hasTriggered);
    trigger->OnTriggerStay(AsCollider(horse));
    trigger->OnTriggerExit(AsCollider(horse));
    // The flag is set when the tagged visitor leaves, not when it enters, so one visit is reported
    // whole and the next is ignored.
    EXPECT_TRUE(trigger->hasTriggered);
    Visit(horse);
    EXPECT_EQ(log, (Log{"enter", "stay", "exit"}));

    log.clear();
    platform::BindableEvent<> reset;  // as scene wiring would
    reset.AddPersistentCall(trigger, "ResetTrigger");
    reset.Invoke();
    // The reset allows one more visit, and the trigger is still set to fire once, so the second of
    // these two leaves no entries.
    Visit(horse, 1);
    Visit(horse, 1);
    EXPECT_EQ(log, (Log{"enter", "stay", "exit"}));
}

TEST(TriggerWithPhysics, AHorseRidingThroughAGateIsReportedInOrder) {
    Engine engine;
    Log log;
    SceneObject* gate = engine.CreateObject("Gate");
    gate->AddComponent<platform::BoxCollider>()->isTrigger = true;
    auto* trigger = gate->AddComponent<BrixTrigger>();
    trigger->targetTag = "Player";
    Record(trigger->onTriggerEnter, log, "enter");
    Record(trigger->onTriggerExit, log, "exit");
    SceneObject* horse = engine.CreateObject("Horse");
    horse->tag("Player");
    horse->AddComponent<platform::BoxCollider>();
    // Ten moves of 1 take the horse from x = -5 to x = 5, through the gate and out on the far
    // side. Stays are not recorded, so the result does not depend on how many steps it spends
    // inside.
    horse->position({-5, 0, 0});
    for (int i = 0; i < 10; ++i) {
        horse->Translate({1, 0, 0});
        engine.Step(0.02f);  // one physics step a frame
    }
    EXPECT_EQ(log, (Log{"enter", "exit"}));
}

// ---- Health and DamageTrigger ---------------------------------------------

TEST(HealthTest, EveryHitAtOrBelowZeroRaisesDeathAgain) {
    Engine engine;
    Log log;
    auto* health = engine.CreateObject("Target")->AddComponent<Health>();
    health->hp = 10;
    Record(health->onDamage, log, "damage");
    Record(health->onDeath, log, "death");
    // The hit points go 10, 6, 2, -2, so the third hit is the first to raise death. The next one
    // goes to -6 and raises it again, since being dead already does not stop damage or its events.
    for (int i = 0; i < 3; ++i) health->Damage(4);
    EXPECT_EQ(log, (Log{"damage", "damage", "damage", "death"}));
    EXPECT_FLOAT_EQ(health->hp, -2);
    EXPECT_FALSE(health->isAlive());
    health->Damage(4);
    EXPECT_EQ(log, (Log{"damage", "damage", "damage", "death", "damage", "death"}));
    EXPECT_FLOAT_EQ(health->hp, -6);
}

TEST(HealthTest, DeathTestReadsTheHitPointsAfterOnDamage) {
    Engine engine;
    Log log;
    auto* health = engine.CreateObject("Target")->AddComponent<Health>();
    health->hp = 1;
    // The hit takes 1 down to -2 and this listener lifts it to 3 before the death test, so no
    // death is raised. Testing before onDamage would have logged one.
    health->onDamage.AddListener(health, [health] { health->hp += 5; });  // a quick heal
    Record(health->onDeath, log, "death");
    health->Damage(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(health->hp, 3);
    EXPECT_TRUE(health->isAlive());
    // Exactly zero counts as dead.
    health->onDamage.RemoveAllListeners();
    // With the heal removed, 3 - 3 leaves exactly 0.
    health->Damage(3);
    EXPECT_EQ(log, (Log{"death"}));
}

TEST(HealthTest, TargetPositionIsTheWorldPositionPlusTheOffset) {
    Engine engine;
    SceneObject* parent = engine.CreateObject("Stable");
    parent->position({10, 0, 0});
    SceneObject* o = engine.CreateObject("Horse", parent);
    o->localPosition({1, 2, 3});
    auto* health = o->AddComponent<Health>();
    health->targetPosOffset = {0, 1.5f, 0};
    // The parent's 10 and the local (1, 2, 3) give a world position of (11, 2, 3), and the offset
    // raises y to 3.5. Using the local position alone would give x = 1.
    const platform::Vector3 p = health->GetTargetPos();
    EXPECT_FLOAT_EQ(p.x, 11);
    EXPECT_FLOAT_EQ(p.y, 3.5f);
    EXPECT_FLOAT_EQ(p.z, 3);
}

// Borrows the fixture's colliders and calls the moments directly. Three stays of 2.5 take 7.5 from
// 10 and leave 2.5, so damage on entering or leaving would show up in the total.
TEST_F(TriggerTest, DamageTriggerHurtsWhateverStaysInsideWithHealth) {
    auto* spikes = engine.CreateObject("Spikes")->AddComponent<DamageTrigger>();
    spikes->damage = 2.5f;
    auto* health = horse->sceneObject()->AddComponent<Health>();
    health->hp = 10;
    for (int step = 0; step < 3; ++step) {
        spikes->OnTriggerStay(AsCollider(horse));
        spikes->OnTriggerStay(AsCollider(dog));  // no Health: ignored
        spikes->OnTriggerStay(AsCollider(nobody));
    }
    spikes->OnTriggerEnter(AsCollider(horse));  // only staying hurts
    spikes->OnTriggerExit(AsCollider(horse));
    EXPECT_FLOAT_EQ(health->hp, 2.5f);
}

TEST(ScriptedRegistryTest, DocumentedNamesAreRegisteredForContent) {
    struct Case {
        const char* type;
        const char* member;  // a field or an operation content uses
    };
    // The strings are lookup keys and must match the registered spelling letter for letter,
    // "onEventRaied" included. Renaming a registered member breaks its row here, and content that
    // uses the old name with it.
    const Case cases[] = {
        {"CustomEvent", "RaiseEvent"},
        {"CustomEventSequence", "SetCurrentSequenceEventIndex"},
        {"TimedEvent", "Resume"},
        {"ToggleEvent", "Toggle"},
        {"SceneObjectEvents", "onDisableEvent"},
        {"BrixTrigger", "ResetTrigger"},
        {"Health", "Damage"},
        {"DamageTrigger", "damage"},
        {"SequenceEvent", "onEventRaied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const platform::TypeInfo* t = platform::TypeRegistry::Find(c.type);
        ASSERT_NE(t, nullptr);
        // Either kind of member satisfies a row: a field such as "onDisableEvent" or an operation
        // such as "Toggle", whose name may stand for several overloads.
        EXPECT_TRUE(t->FindField(c.member) || !t->OperationsNamed(c.member).empty());
    }
}

}  // namespace
