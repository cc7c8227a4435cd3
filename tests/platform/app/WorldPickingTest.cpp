// Pointer events on 3D objects: the camera's ray through the pointer, cast
// into the physics world, takes presses and clicks to colliders through the
// same dispatch as UI; UI over an object keeps them; the click components
// raise their events with the point the ray hit.
#include "platform/app/WorldPicking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiFixture.h"

namespace platform::ui::testing {
namespace {

// Writes "<object>:<event>" for each pointer event it takes.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
  public:
    // Must point at a list before the first event arrives, since Add dereferences it unchecked;
    // Logged sets it.
    std::vector<std::string>* out = nullptr;
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void Add(const char* what) { out->push_back(object().name() + ":" + what); }
};

// Fixture for all the picking tests. The members are initialised in the order written, so
// cameraObject has to stay above camera and caster, which are added to it.
class WorldPickingTest : public UiFixture {
  protected:
    SceneObject* cameraObject = engine.CreateObject("Main Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    PhysicsRaycaster* caster = cameraObject->AddComponent<PhysicsRaycaster>();
    std::vector<std::string> log;
    // 800 x 600 screen; the camera at the origin looks along +z.
    const Vector2 centre{400, 300};

    // The tag makes this the main camera, the one a ray caster without its own camera falls back
    // on.
    WorldPickingTest() {
        cameraObject->tag(Camera::kMainCameraTag);
        InstallWorldPicking(engine);
    }

    // The position is the box's centre, so the default size of 2 at z = 10 gives a near face at z
    // = 9 and a far face at z = 11.
    SceneObject* Box(const char* name, Vector3 position, Vector3 size = Vector3(2),
                     SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->position(position);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    PointerLog* Logged(SceneObject* o) {
        auto* l = o->AddComponent<PointerLog>();
        // Each logger writes to the fixture's one list, so a test sees the order of events across
        // objects as well as which object took them.
        l->out = &log;
        return l;
    }
};

// The handlers sit on the parent and the collider on its child, so the events have to climb from
// the object hit to the one that handles them.
TEST_F(WorldPickingTest, ATapOnAColliderPressesAndClicksItsObjectWithThePointHit) {
    SceneObject* pile = engine.CreateObject("Pile");
    pile->position({1, -1, 10});
    Box("Lump", {1, -1, 10}, Vector3(2), pile);  // the collider sits on a child
    Logged(pile);
    auto* clicked = pile->AddComponent<PointerClickEvents>();
    auto* placed = pile->AddComponent<PointerClickPosition>();
    int clicks = 0;
    std::vector<Vector3> points;
    clicked->onClick.AddListener(&clicks, [&] { ++clicks; });
    placed->onClick.AddListener(&points, [&](Vector3 p) { points.push_back(p); });

    // The box spans x 0 to 2 and y -2 to 0, so this point lies on the near face but half a unit
    // off its centre in both directions. Reporting the object's position instead of the hit would
    // fail below.
    const Vector2 tap = Vector2(camera->WorldToScreenPoint({1.5f, -0.5f, 9}));
    Tap(tap);
    EXPECT_EQ(log, (std::vector<std::string>{"Pile:down", "Pile:up", "Pile:click"}));
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(points.size(), 1u);
    // On the box's near face, where the tapped pixel shows.
    EXPECT_NEAR(points[0].z, 9.0f, 1e-3f);
    // Projecting the hit back to the screen has to give the tapped pixel again, which checks x and
    // y without working out the ray by hand.
    const Vector3 seen = camera->WorldToScreenPoint(points[0]);
    EXPECT_NEAR(seen.x, tap.x, 0.01f);
    EXPECT_NEAR(seen.y, tap.y, 0.01f);
}

TEST_F(WorldPickingTest, TheNearestColliderOnTheRayTakesThePointer) {
    // The far box is created first, so creation order alone cannot explain the result. It is 6
    // wide with its near face at z = 17.
    Logged(Box("Far", {0, 0, 20}, Vector3(6)));
    Logged(Box("Near", {0, 0, 10}));
    Tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Near:down", "Near:up", "Near:click"}));
    log.clear();
    // The ray has to pass between the two edges: x/z above 1/9 to miss the near box and below 3/17
    // to hit the far one. How many pixels that takes depends on the camera's field of view.
    Tap({400 + 60, 300});  // beside the near box, still on the far one
    EXPECT_EQ(log, (std::vector<std::string>{"Far:down", "Far:up", "Far:click"}));
}

TEST_F(WorldPickingTest, UIOverAColliderTakesTheClickAlone) {
    Logged(Box("Horse", {0, 0, 10}));
    SceneObject* canvas = MakeCanvas();
    int buttonClicks = 0;
    // The button covers 350 to 450 by 250 to 350, so the centre of the screen lies on it, straight
    // in front of the box.
    MakeButton(canvas, "Feed", {350, 250, 100, 100}, &buttonClicks);
    Tap(centre);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_TRUE(log.empty());
    // A graphic that takes no raycasts lets the pointer through.
    MakeImage(canvas, "Glass", {0, 0, 800, 600})->raycastTarget(false);
    // With the button off, the full-screen image is the only graphic left over the box, so the
    // second tap tests that image alone.
    canvas->child(0)->SetActive(false);
    Tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Horse:down", "Horse:up", "Horse:click"}));
}

TEST_F(WorldPickingTest, ATapReachesNothingWhereNoPickableColliderIs) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& box)> setup;
        Vector2 tap;
    };
    // Each setup spoils one condition for a hit and leaves the rest intact. The box's near face is
    // at z = 9, for instance, so a far plane of 8 cuts it off.
    const Case cases[] = {
        {"empty space beside the box", [](SceneObject&) {}, {50, 50}},
        {"box on a layer outside the event mask",
         [this](SceneObject& b) {
             b.layer(8);
             caster->eventMask = ~(1 << 8);
         },
         {400, 300}},
        {"box on a layer the camera does not draw",
         [this](SceneObject& b) {
             b.layer(9);
             camera->cullingMask = ~(1 << 9);
         },
         {400, 300}},
        {"box beyond the far plane",
         [this](SceneObject&) { camera->farClipPlane = 8; },
         {400, 300}},
        {"outside the camera's viewport",
         [this](SceneObject&) {
             // The viewport now starts at 0.6 * 800 = 480 pixels, to the right of the tap at 400.
             camera->rect = {0.6f, 0, 0.4f, 1};
         },
         {400, 300}},
        {"the ray caster's own camera is switched off",
         [this](SceneObject&) { camera->enabled(false); },
         {400, 300}},
        {"no ray caster", [this](SceneObject&) { caster->enabled(false); }, {400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The camera and caster are shared by all cases, so whatever the previous setup changed is
        // put back before the next one runs.
        camera->enabled(true);
        camera->rect = {0, 0, 1, 1};
        camera->farClipPlane = 1000;
        camera->cullingMask = -1;
        caster->enabled(true);
        caster->eventMask = -1;
        SceneObject* box = Box("Box", {0, 0, 10});
        Logged(box);
        c.setup(*box);
        Tap(c.tap);
        EXPECT_TRUE(log.empty());
        // Asks the picking directly too: an empty log alone could also mean that an object was
        // found but its handlers were not called.
        EXPECT_FALSE(ui.ObjectUnder(c.tap).object);
        // Without this the box would stay in the path of the next case's ray, with its default
        // layer or an earlier one.
        engine.DestroyNow(box);
        log.clear();
    }
}

TEST_F(WorldPickingTest, ARayCasterCastsFromItsOwnCameraElseFromTheMainOne) {
    Logged(Box("Ahead", {0, 0, 10}));
    Logged(Box("Behind", {0, 0, -10}));
    // Only the caster is switched off; the main camera stays on, because the second half of the
    // test needs it.
    caster->enabled(false);
    SceneObject* rear = engine.CreateObject("Rear");  // a second camera, looking back
    rear->rotation(EulerDegrees({0, 180, 0}));
    rear->AddComponent<Camera>();
    auto* rearCaster = rear->AddComponent<PhysicsRaycaster>();
    Tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Behind:down", "Behind:up", "Behind:click"}));

    // The new caster's object has no camera, so the ray comes from the tagged main camera and
    // meets the box in front of it.
    rearCaster->enabled(false);
    engine.CreateObject("Picker")->AddComponent<PhysicsRaycaster>();
    log.clear();
    Tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Ahead:down", "Ahead:up", "Ahead:click"}));
}

}  // namespace
}  // namespace platform::ui::testing
