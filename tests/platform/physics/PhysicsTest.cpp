// Ray casts, trigger moments and rigid bodies on the physics world, driven by
// the engine's virtual clock (one physics step per 0.02 s frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

// A frame of this length runs one physics step, which lets the tests count trigger moments per
// frame; a 0.1 s frame runs five.
constexpr float kStep = 0.02f;

// Writes "<object>:<Moment>:<other object>" for each trigger moment it gets.
class TriggerLog : public Component {
  public:
    // Not owned. While it is null the moments are dropped; PhysicsTest::Log points it at the
    // fixture's list.
    Lines* out = nullptr;
    // Called after the Enter line is written, so whatever the handler sets off is logged behind
    // it.
    std::function<void(TriggerLog&, Collider&)> onEnter;
    void OnTriggerEnter(Collider& c) override {
        Add("Enter", c);
        if (onEnter) onEnter(*this, c);
    }
    void OnTriggerStay(Collider& c) override { Add("Stay", c); }
    void OnTriggerExit(Collider& c) override { Add("Exit", c); }
    void Add(const char* m, Collider& c) {
        if (out) out->push_back(object().name() + ":" + m + ":" + c.object().name());
    }
};

// gtest builds a new fixture for each test, so objects, logged lines and world settings such as
// queriesHitTriggers do not carry over. Time::timeScale is static and does, so tests that change
// it set it back to 1.
class PhysicsTest : public ::testing::Test {
  protected:
    // `pos` is the centre and `size` the full edge length: a unit box at z = 5 has its near face
    // at 4.5, the distance a ray from the origin reports.
    SceneObject* Box(const std::string& name, Vector3 pos, Vector3 size = Vector3(1),
                     int32_t layer = 0, bool trigger = false) {
        SceneObject* o = engine.CreateObject(name);
        o->position(pos);
        o->layer(layer);
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    SceneObject* Ball(const std::string& name, Vector3 pos, float radius = 0.5f) {
        SceneObject* o = engine.CreateObject(name);
        o->position(pos);
        o->AddComponent<SphereCollider>()->radius = radius;
        return o;
    }
    // Loggers made here share one list, so the order of moments between different objects can be
    // checked too.
    TriggerLog* Log(SceneObject* o) {
        auto* l = o->AddComponent<TriggerLog>();
        l->out = &lines;
        return l;
    }
    // Casts from the origin along +z, so a hit's distance equals its z. Callers that expect a miss
    // pass `hit`; it is written on both outcomes.
    RaycastHit CastZ(float maxDistance = kInfinity, int32_t mask = LayerMasks::AllLayers,
                     bool* hit = nullptr) {
        RaycastHit h;
        const bool any = Physics::Raycast(Ray{Vector3(0), Vector3(0, 0, 1)}, h, maxDistance, mask);
        if (hit) *hit = any;
        return h;
    }

    Engine engine;
    Lines lines;
};

// ---- Ray casts --------------------------------------------------------------------

TEST_F(PhysicsTest, RayHitsTheNearestColliderInsideDistanceAndMask) {
    SceneObject* near = Box("Near", Vector3(0, 0, 5), Vector3(1), 0);
    SceneObject* far = Box("Far", Vector3(0, 0, 10), Vector3(1), 8);
    // Closer to the origin than the other two, but it spans x from 2.5 to 3.5 and the ray runs
    // along x = 0.
    Box("Aside", Vector3(3, 0, 2), Vector3(1), 0);

    struct Case {
        const char* what;
        float maxDistance;
        int32_t mask;
        SceneObject* expected;  // nullptr: no hit
        float distance;
    };
    // Near's face is at 5 - 0.5 = 4.5 and Far's at 10 - 0.5 = 9.5. So a limit of 5.0 reaches Near
    // though its centre lies right at the limit, 4.4 stops 0.1 short of it, and 9.0 stops 0.5
    // short of Far.
    const Case cases[] = {
        {"nearest of two", kInfinity, LayerMasks::AllLayers, near, 4.5f},
        {"near layer masked out", kInfinity, 1 << 8, far, 9.5f},
        {"within the distance", 5.0f, LayerMasks::AllLayers, near, 4.5f},
        {"nearest beyond the distance", 4.4f, LayerMasks::AllLayers, nullptr, 0},
        {"far beyond the distance", 9.0f, 1 << 8, nullptr, 0},
        {"every layer masked out", kInfinity, 0, nullptr, 0},
        {"only other layers", kInfinity, ~((1 << 0) | (1 << 8)), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool any = false;
        RaycastHit h = CastZ(c.maxDistance, c.mask, &any);
        ASSERT_EQ(any, c.expected != nullptr);
        if (!c.expected) continue;
        EXPECT_EQ(h.sceneObject(), c.expected);
        EXPECT_EQ(h.collider, c.expected->GetComponent<Collider>());
        EXPECT_NEAR(h.distance, c.distance, 1e-3f);
        EXPECT_NEAR(h.point.z, c.distance, 1e-3f);
        // The normal points out of the face that was met, back towards the ray's start.
        EXPECT_NEAR(h.normal.z, -1.0f, 1e-3f);
    }
}

// Each shape is centred on its object at z = 10, apart from the last one's offset, so the expected
// distance is 10 minus how far the shape reaches towards the origin.
TEST_F(PhysicsTest, RayMeetsEachShapeAtItsScaledRotatedSurface) {
    struct Case {
        const char* what;
        std::function<void(SceneObject*)> build;
        float distance;
    };
    const Case cases[] = {
        {"sphere", [](SceneObject* o) { o->AddComponent<SphereCollider>()->radius = 1; }, 9.0f},
        {"sphere scaled by its largest axis",
         [](SceneObject* o) {
             // A sphere stays round under uneven scale and takes the largest factor: 1 * 3 = 3, so
             // it is met at 7 although z itself is not scaled.
             o->localScale(Vector3(1, 3, 1));
             o->AddComponent<SphereCollider>()->radius = 1;
         },
         7.0f},
        {"upright capsule from the side",
         [](SceneObject* o) {
             auto* c = o->AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             c->height = 4;
         },
         9.5f},
        {"capsule along z from its end",
         [](SceneObject* o) {
             auto* c = o->AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             c->height = 4;
             // Direction 2 lays the capsule along z. Its height counts the round caps, so it
             // reaches 4 / 2 = 2 towards the ray and is met at 8, not at 7.5 as it would be with
             // the caps added on.
             c->direction = 2;
         },
         8.0f},
        {"box turned a quarter about y shows its long side",
         [](SceneObject* o) {
             // The quarter turn brings the 6-long x side onto z: 10 - 6 / 2 = 7. Without the turn
             // the ray would meet the box at 9.5.
             o->eulerAngles(Vector3(0, 90, 0));
             o->AddComponent<BoxCollider>()->size = Vector3(6, 1, 1);
         },
         7.0f},
        {"box with its centre offset in scaled local space",
         [](SceneObject* o) {
             o->localScale(Vector3(2));
             auto* c = o->AddComponent<BoxCollider>();
             // The scale of 2 applies to the offset as well as the size: the centre moves to 10 -
             // 2 = 8 and the half size becomes 1, which gives 7.
             c->center = Vector3(0, 0, -1);
             c->size = Vector3(1);
         },
         7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* o = engine.CreateObject("Shape");
        o->position(Vector3(0, 0, 10));
        c.build(o);
        bool any = false;
        RaycastHit h = CastZ(kInfinity, LayerMasks::AllLayers, &any);
        ASSERT_TRUE(any);
        EXPECT_NEAR(h.distance, c.distance, 2e-3f);
        // Removed at once, since no frame runs here to carry out a deferred Destroy and the next
        // shape takes the same place.
        engine.DestroyNow(o);
    }
}

TEST_F(PhysicsTest, AVolumeFollowsItsObjectsScaleStepByStep) {
    // An object whose scale is animated: the volume keeps its size in step
    // (shapes of the same kind are resized in place), including a kind change.
    struct Case {
        const char* what;
        std::function<void(SceneObject*)> build;
        float surface;  // distance from the centre to where the ray meets it, at scale 1
    };
    const Case cases[] = {
        {"sphere", [](SceneObject* o) { o->AddComponent<SphereCollider>()->radius = 1; }, 1.0f},
        {"capsule along x, from the side",
         [](SceneObject* o) {
             auto* c = o->AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             c->height = 3;
             c->direction = 0;
         },
         0.5f},
        {"capsule along z, from its end",
         [](SceneObject* o) {
             auto* c = o->AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             c->height = 3;
             c->direction = 2;
         },
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* o = engine.CreateObject("Growing");
        o->position(Vector3(0, 0, 10));
        c.build(o);
        // The scale grows twice and then drops below its start, so shrinking is covered too. The
        // capsule along z at scale 1.5 is met at 10 - 1.5 * 1.5 = 7.75.
        for (float scale : {1.0f, 1.25f, 1.5f, 0.75f}) {
            o->localScale(Vector3(scale));
            engine.Step(kStep);
            bool any = false;
            const RaycastHit h = CastZ(kInfinity, LayerMasks::AllLayers, &any);
            ASSERT_TRUE(any) << scale;
            EXPECT_NEAR(h.distance, 10 - c.surface * scale, 2e-3f) << scale;
        }
        engine.DestroyNow(o);
    }
}

TEST_F(PhysicsTest, RayStartingInsideAVolumePassesThroughIt) {
    // Spans -1 to 1 around the ray's start. Its far face at z = 1 is not reported either, so the
    // first hit is Beyond's face at 6 - 0.5 = 5.5.
    Box("Around", Vector3(0), Vector3(2));
    SceneObject* beyond = Box("Beyond", Vector3(0, 0, 6));
    RaycastHit h = CastZ();
    EXPECT_EQ(h.sceneObject(), beyond);
    EXPECT_NEAR(h.distance, 5.5f, 1e-3f);
}

TEST_F(PhysicsTest, TriggersAreHitUnlessQueriesSkipThem) {
    Box("Volume", Vector3(0, 0, 3), Vector3(1), 0, true);
    SceneObject* wall = Box("Wall", Vector3(0, 0, 6));
    EXPECT_EQ(CastZ().sceneObject()->name(), "Volume");
    PhysicsWorld::Of(engine).queriesHitTriggers = false;
    EXPECT_EQ(CastZ().sceneObject(), wall);
}

TEST_F(PhysicsTest, RaySeesCollidersClonedMovedOrRemovedInThePreviousFrame) {
    // A template cloned from inside a frame, as a game component would.
    auto blob = std::make_unique<SceneObject>("Blob");
    blob->AddComponent<SphereCollider>()->radius = 0.5f;
    struct Spawner : Component {
        // Borrowed from `blob`, which the test owns for its whole length.
        const SceneObject* templ = nullptr;
        // A request for one clone: Update clears it before cloning, so later frames add no more.
        bool go = false;
        void Update() override {
            if (!go) return;
            go = false;
            Engine::Get().Instantiate(*templ, Vector3(0, 0, 4), IdentityRotation());
        }
    };
    auto* spawner = engine.CreateObject("Spawner")->AddComponent<Spawner>();
    spawner->templ = blob.get();
    SceneObject* wall = Box("Wall", Vector3(0, 0, 10));
    engine.Step(kStep);
    EXPECT_EQ(CastZ().sceneObject(), wall);

    spawner->go = true;
    engine.Step(kStep);
    SceneObject* clone = CastZ().sceneObject();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Blob(Clone)");
    EXPECT_NEAR(CastZ().distance, 3.5f, 1e-3f);

    // Moved between frames, through its parent: no physics step needed.
    SceneObject* holder = engine.CreateObject("Holder");
    clone->SetParent(holder);
    // The clone at z = 4 is carried along to 6, so its near side is at 5.5. The cast must see this
    // without a frame in between.
    holder->position(Vector3(0, 0, 2));
    EXPECT_NEAR(CastZ().distance, 5.5f, 1e-3f);
    holder->position(Vector3(5, 0, 0));
    EXPECT_EQ(CastZ().sceneObject(), wall);

    // Deactivated, then destroyed.
    wall->SetActive(false);
    // Starts as true so that the false checked below must come from the cast.
    bool any = true;
    CastZ(kInfinity, LayerMasks::AllLayers, &any);
    EXPECT_FALSE(any);
    wall->SetActive(true);
    EXPECT_EQ(CastZ().sceneObject(), wall);
    // Unlike SetActive, whose effect the very next cast sees, Destroy is deferred, so a frame has
    // to pass before the wall is gone.
    engine.Destroy(wall);
    engine.Step(kStep);
    CastZ(kInfinity, LayerMasks::AllLayers, &any);
    EXPECT_FALSE(any);
}

TEST_F(PhysicsTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    Box("Ignored", Vector3(0, 0, 3), Vector3(1), LayerMasks::IgnoreRaycastLayer);
    SceneObject* wall = Box("Wall", Vector3(0, 0, 6));
    RaycastHit h;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 2), h));  // the direction is normalised
    EXPECT_EQ(h.sceneObject(), wall);
    EXPECT_NEAR(h.distance, 5.5f, 1e-3f);
    // A zero direction cannot be normalised; the cast reports no hit, although the wall is still
    // there.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0), h));
}

// ---- Triggers -------------------------------------------------------------------------

class TriggerTest : public PhysicsTest {
  protected:
    // The box reaches 1 from its centre and the ball 0.5, so they touch while |x| < 1.5 and start
    // apart at -3. LeavingByDestroyOrDeactivationTellsTheOtherSide also calls this by hand to
    // build a new pair for each later case.
    void SetUp() override {
        volume = Box("Volume", Vector3(0), Vector3(2), 0, true);
        Log(volume);
        mover = Ball("Mover", Vector3(-3, 0, 0));
        Log(mover);
    }
    // Moves the mover to x, then runs one frame (one physics step).
    void StepAt(float x) {
        mover->position(Vector3(x, 0, 0));
        engine.Step(kStep);
    }
    // Keeps the lines whose receiver is `object`. "Volume:Enter:Mover" belongs to Volume, not to
    // Mover, because the match must be at the start of the line.
    Lines Of(const std::string& object) const {
        Lines out;
        for (auto& l : lines)
            if (l.rfind(object + ":", 0) == 0) out.push_back(l);
        return out;
    }

    SceneObject* volume = nullptr;
    SceneObject* mover = nullptr;
};

TEST_F(TriggerTest, PassingThroughReportsEnterStayEachStepAndExitToBothObjects) {
    // Touching while |x| < 1.5: six of the ten places are inside.
    for (int i = 0; i < 10; ++i) StepAt(-2.25f + 0.5f * float(i));
    // The mover is inside from -1.25 to 1.25 in steps of 0.5. The first of those six places gives
    // Enter and the other five give Stay; Exit comes at 1.75 and the last place, 2.25, adds
    // nothing. That makes seven lines for each object.
    const Lines stays(5, "Volume:Stay:Mover");
    Lines volumeSide{"Volume:Enter:Mover"};
    volumeSide.insert(volumeSide.end(), stays.begin(), stays.end());
    volumeSide.push_back("Volume:Exit:Mover");
    EXPECT_EQ(Of("Volume"), volumeSide);
    EXPECT_EQ(Of("Mover").size(), 7u);
    EXPECT_EQ(Of("Mover").front(), "Mover:Enter:Volume");
    EXPECT_EQ(Of("Mover").back(), "Mover:Exit:Volume");
    // The volume hears of each moment before the object inside it.
    EXPECT_EQ(lines[0], "Volume:Enter:Mover");
    EXPECT_EQ(lines[1], "Mover:Enter:Volume");
}

TEST_F(TriggerTest, StayComesOncePerPhysicsStepAndNotWhilePaused) {
    StepAt(0);
    lines.clear();
    engine.Step(0.1f);  // five physics steps in one frame
    EXPECT_EQ(Of("Volume").size(), 5u);

    lines.clear();
    // With time stopped no physics step runs, so the pair still touches but reports nothing.
    Time::timeScale(0);
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_TRUE(lines.empty());
    Time::timeScale(1);
}

TEST_F(TriggerTest, LeavingByDestroyOrDeactivationTellsTheOtherSide) {
    struct Case {
        const char* what;
        bool destroy;
        bool moverLeaves;  // else the volume goes
        Lines expected;
    };
    const Case cases[] = {
        {"mover destroyed", true, true, {"Volume:Exit:Mover"}},
        {"mover deactivated", false, true, {"Volume:Exit:Mover"}},
        {"volume destroyed", true, false, {"Mover:Exit:Volume"}},
        {"volume deactivated", false, false, {"Mover:Exit:Volume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has made the pair for the first case; later ones find the pointers cleared at the
        // end of the loop and build their own.
        if (!volume) SetUp();
        StepAt(0);
        StepAt(0);
        lines.clear();
        // Held before anything is destroyed: a Ref made later from a dangling
        // pointer would read freed memory.
        const Ref<SceneObject> both[] = {Ref<SceneObject>(volume), Ref<SceneObject>(mover)};
        SceneObject* leaving = c.moverLeaves ? mover : volume;
        if (c.destroy)
            engine.Destroy(leaving);
        else
            leaving->SetActive(false);
        engine.Step(kStep);  // a deferred destroy comes after this frame's step
        engine.Step(kStep);
        // A destroyed object still takes part in the first of these steps, so a Stay can come
        // before its Exit. Stays are left out to let one expectation serve both ways of leaving.
        Lines notStays;
        for (auto& l : lines)
            if (l.find(":Stay:") == std::string::npos) notStays.push_back(l);
        EXPECT_EQ(notStays, c.expected);
        if (!c.destroy) {
            // Coming back inside is a fresh enter.
            lines.clear();
            leaving->SetActive(true);
            engine.Step(kStep);
            EXPECT_EQ(lines, (Lines{"Volume:Enter:Mover", "Mover:Enter:Volume"}));
        }
        // A Ref to a destroyed object tests as false, so the destroy cases remove just the
        // survivor and the deactivate cases remove both.
        for (const Ref<SceneObject>& left : both)
            if (left) engine.DestroyNow(left.get());
        volume = mover = nullptr;
        lines.clear();
    }
}

TEST_F(TriggerTest, DisablingTheColliderInsideReportsExit) {
    StepAt(0);
    lines.clear();
    mover->GetComponent<Collider>()->enabled(false);
    // The exit is reported from within the enabled(false) call, before any step, and the step that
    // follows must not report it again.
    EXPECT_EQ(lines, (Lines{"Volume:Exit:Mover"}));
    engine.Step(kStep);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(TriggerTest, AHandlerThatDeactivatesTheVisitorGetsItsExitAndNothingElse) {
    // The volume hears of the pair first, so this runs before the mover's own Enter is sent. That
    // Enter is then dropped, and the volume still gets an Exit to match the Enter it had.
    volume->GetComponent<TriggerLog>()->onEnter = [](TriggerLog&, Collider& other) {
        other.object().SetActive(false);
    };
    StepAt(0);
    StepAt(0);
    EXPECT_EQ(lines, (Lines{"Volume:Enter:Mover", "Volume:Exit:Mover"}));
}

// Three pairs are possible here: the solid ball with the now solid volume, the ball with the
// trigger box on its own object, and that box with the volume. The last alone may report, once to
// each side.
TEST_F(TriggerTest, SolidsAloneAndCollidersOfOneObjectMakeNoTriggerPairs) {
    volume->GetComponent<Collider>()->isTrigger = false;
    mover->AddComponent<BoxCollider>()->isTrigger = true;  // shares the mover's object
    StepAt(0);
    // Only the mover's own trigger against the solid volume; the trigger's side first.
    EXPECT_EQ(lines, (Lines{"Mover:Enter:Volume", "Volume:Enter:Mover"}));
}

// ---- Bodies -------------------------------------------------------------------------------

TEST_F(PhysicsTest, TorqueTurnsABodyAndActsForOneStepOnly) {
    SceneObject* o = engine.CreateObject("Body");
    o->AddComponent<BoxCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    // Gravity and drag are off so that torque is the one thing that changes the motion and the
    // expected speed can be worked out by hand.
    rb->useGravity = false;
    rb->angularDrag = 0;
    engine.Step(kStep);

    rb->AddTorque(Vector3(0, 1, 0));
    engine.Step(kStep);
    // A unit cube of mass 1 has inertia 1/6 about each axis.
    EXPECT_NEAR(rb->angularVelocity().y, 1.0f * kStep * 6.0f, 1e-3f);
    // No torque is added for this step. The speed stays at 1 * 0.02 * 6 = 0.12 instead of
    // doubling, so the earlier torque was used up.
    engine.Step(kStep);
    EXPECT_NEAR(rb->angularVelocity().y, 1.0f * kStep * 6.0f, 1e-3f);

    // Each step adds its velocity change, then turns by the new velocity.
    float w = 0.12f, angle = 2 * w * kStep;
    for (int i = 0; i < 10; ++i) {
        rb->AddTorque(Vector3(0, 1, 0));
        engine.Step(kStep);
        w += 0.12f;
        angle += w * kStep;
    }
    const Quaternion expected = glm::angleAxis(angle, Vector3(0, 1, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value. The tolerance
    // is tight because the dot product changes slowly: a body that had not turned at all would
    // still give about 0.9968.
    EXPECT_NEAR(std::abs(glm::dot(o->rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_GT(angle, 0.15f);
    EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().z, 0, 1e-4f);
    EXPECT_NEAR(o->position().y, 0, 1e-4f);
}

TEST_F(PhysicsTest, ABodyFallsOntoTheGroundAndRestsThere) {
    // The top face lies at y = -0.5 + 0.5 = 0, so a unit crate at rest has its centre at 0.5.
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    SceneObject* o = Box("Crate", Vector3(0, 3, 0));
    auto* rb = o->AddComponent<Rigidbody>();
    engine.Step(0.1f);
    EXPECT_LT(o->position().y, 3.0f);
    for (int i = 0; i < 100; ++i) engine.Step(0.05f);
    EXPECT_NEAR(o->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);

    // Moving it from code teleports it; pausing holds it.
    o->position(Vector3(4, 2, 0));
    Time::timeScale(0);
    engine.Step(0.1f);
    EXPECT_EQ(o->position(), Vector3(4, 2, 0));
    Time::timeScale(1);
    // The crate had come to rest before it was moved, so falling again shows that the move also
    // set it going. At x = 4 it is still above the ground, which reaches to 10.
    engine.Step(0.1f);
    EXPECT_LT(o->position().y, 2.0f);
    EXPECT_NEAR(o->position().x, 4, 1e-3f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformAndPushesTriggers) {
    SceneObject* gate = Box("Gate", Vector3(0, 0, 5), Vector3(2), 0, true);
    Log(gate);
    SceneObject* rider = Ball("Rider", Vector3(0));
    rider->AddComponent<Rigidbody>()->isKinematic = true;
    // The gate spans z from 4 to 6 and the rider's radius is 0.5, so they touch between 3.5 and
    // 6.5: Enter at 4, Stay at 5 and 6, Exit at 7. Rider has no log, so the lines are all the
    // gate's.
    for (int i = 0; i < 10; ++i) {
        rider->Translate(Vector3(0, 0, 1));
        engine.Step(kStep);
    }
    // Compared exactly: neither gravity nor the solver may shift a kinematic body away from where
    // its transform was put.
    EXPECT_EQ(rider->position(), Vector3(0, 0, 10));
    EXPECT_EQ(lines.front(), "Gate:Enter:Rider");
    EXPECT_EQ(lines.back(), "Gate:Exit:Rider");
    RaycastHit h = CastZ();
    EXPECT_EQ(h.sceneObject()->name(), "Gate");
    // With triggers skipped the ray passes the gate and meets the rider at 10 - 0.5 = 9.5, so the
    // collider queries see has followed the transform.
    PhysicsWorld::Of(engine).queriesHitTriggers = false;
    EXPECT_NEAR(CastZ().distance, 9.5f, 1e-3f);
}

}  // namespace
