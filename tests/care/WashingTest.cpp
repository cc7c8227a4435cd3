// Washing: the shared action counter, the soap tool placing foam blobs on the
// horse and the shower washing them away, driven by scripted pointer input
// through the main camera and the physics ray cast.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "care/Clean.h"
#include "care/Shower.h"
#include "care/Soap.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

using namespace platform;
using Game::Clean;
using Game::Shower;
using Game::Soap;
using Lines = std::vector<std::string>;

namespace {

constexpr float kFrame = 0.02f;
constexpr int32_t kHorseLayer = 9, kFoamLayer = 10;
const Vector2 kCentre{960, 540};  // straight ahead of the camera

void Record(BindableEvent<>& e, Lines& out, std::string what) {
    e.AddListener(&e, [&out, what] { out.push_back(what); });
}

// ---- Clean ----------------------------------------------------------------------------

TEST(CleanTest, TheGoalIsAnnouncedOnceAtTheActionThatReachesIt) {
    struct Case {
        int32_t required;
        Lines expected;  // after four actions
    };
    const Case cases[] = {
        {3, {"+1", "+1", "+1", "achieved", "+1"}},
        {1, {"+1", "achieved", "+1", "+1", "+1"}},
        {0, {"+1", "+1", "+1", "+1"}},
        {-2, {"+1", "+1", "+1", "+1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.required);
        Engine engine;
        auto* clean = engine.CreateObject("Counter")->AddComponent<Clean>();
        clean->requiredValue = c.required;
        Lines events;
        Record(clean->onValueIncremented, events, "+1");
        Record(clean->onValueAchieved, events, "achieved");
        for (int i = 0; i < 4; ++i) clean->IncrementValue();
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(clean->currentValue, 4);
    }
}

// ---- The tools ------------------------------------------------------------------------

// A camera at (0, 1, -10) looking along +z at a 2 x 2 x 2 horse centred on
// (0, 1, 0), so the centre of the screen sees the horse's side at z = -1.
// Foam blobs are spheres of radius 0.2 on their own layer.
class WashingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject* cam = engine.CreateObject("Main Camera");
        cam->tag(Camera::kMainCameraTag);
        cam->position(Vector3(0, 1, -10));
        cam->AddComponent<Camera>();

        horse = engine.CreateObject("Horse");
        horse->position(Vector3(0, 1, 0));
        horse->layer(kHorseLayer);
        horse->AddComponent<BoxCollider>()->size = Vector3(2);

        foam = std::make_unique<SceneObject>("Foam");
        foam->tag(Game::kSoapParticleTag);
        foam->layer(kFoamLayer);
        foam->AddComponent<SphereCollider>()->radius = 0.2f;
    }

    // The cursor starts hidden; the tool shows it.
    ui::RectTransform* Cursor(const char* name) {
        SceneObject* o = engine.CreateObject(name);
        o->SetActive(false);
        return o->AddComponent<ui::RectTransform>();
    }
    Soap* MakeSoap() {
        SceneObject* o = engine.CreateObject("SoapTool");
        o->SetActive(false);
        auto* s = o->AddComponent<Soap>();
        s->soapParticle = foam.get();
        s->soap = Cursor("SoapCursor");
        s->layerMask = (1 << kHorseLayer) | (1 << kFoamLayer);
        s->requiredValue = 2;
        Record(s->onValueIncremented, events, "+1");
        Record(s->onValueAchieved, events, "achieved");
        o->SetActive(true);
        return s;
    }
    Shower* MakeShower() {
        SceneObject* o = engine.CreateObject("ShowerTool");
        o->SetActive(false);
        auto* s = o->AddComponent<Shower>();
        s->shower = Cursor("ShowerCursor");
        s->effect = engine.CreateObject("Spray")->AddComponent<ParticleEffect>();
        s->effectOffset = Vector3(0, 0.5f, -0.5f);
        s->layerMask = (1 << kHorseLayer) | (1 << kFoamLayer);
        s->requiredValue = 2;
        Record(s->onValueIncremented, events, "+1");
        Record(s->onValueAchieved, events, "achieved");
        o->SetActive(true);
        return s;
    }
    SceneObject* Blob(Vector3 at) { return engine.Instantiate(*foam, at, Quaternion(1, 0, 0, 0)); }
    size_t BlobCount() const { return engine.FindAllWithTag(Game::kSoapParticleTag).size(); }

    // Pointer events arrive at the next step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    Engine engine;
    ScriptedInput& script = InputSystem::Install(engine).scripted();
    SceneObject* horse = nullptr;
    std::unique_ptr<SceneObject> foam;  // the blob template, outside the scene
    Lines events;
};

TEST_F(WashingTest, AHeldStillPointerSoapsOnceAndRubbingSoapsOnePerFrame) {
    Soap* soap = MakeSoap();
    script.PointerDown(kCentre).NextFrame();
    Step(4);
    ASSERT_EQ(BlobCount(), 1u);
    SceneObject* blob = engine.FindWithTag(Game::kSoapParticleTag);
    EXPECT_NEAR(glm::distance(blob->position(), Vector3(0, 1, -1)), 0, 1e-4f);
    EXPECT_EQ(blob->rotation(), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(blob->layer(), kFoamLayer);
    EXPECT_EQ(events, (Lines{"+1"}));
    EXPECT_EQ(soap->hit.collider->sceneObject(), blob);  // the ray now meets the foam

    // Rubbing onto bare spots places and counts one blob in each frame.
    script.PointerMove(kCentre + Vector2(80, 0)).NextFrame();
    script.PointerMove(kCentre + Vector2(-80, 0)).NextFrame();
    script.PointerMove(kCentre + Vector2(0, 80)).NextFrame();
    Step(3);
    EXPECT_EQ(BlobCount(), 4u);
    EXPECT_EQ(events, (Lines{"+1", "+1", "achieved", "+1", "+1"}));
    EXPECT_EQ(soap->currentValue, 4);

    // Released, the pointer soaps nothing, wherever it goes.
    script.PointerUp(kCentre + Vector2(0, -80)).NextFrame();
    Step(3);
    EXPECT_EQ(BlobCount(), 4u);
}

// Foam rubbed onto a part of the horse moves with that part: a head that
// lowers takes its foam along, and the foam keeps its size on a scaled part.
TEST_F(WashingTest, FoamFollowsThePartOfTheHorseItWasPutOn) {
    struct Case {
        const char* name;
        Vector3 scale;  // of the part's mesh object, which carries the collider
    };
    for (const Case& c : {Case{"unscaled part", Vector3(1)}, Case{"scaled mesh", Vector3(2, 0.5f, 1)}}) {
        SCOPED_TRACE(c.name);
        horse->GetComponent<BoxCollider>()->enabled(false);
        SceneObject* neck = engine.CreateObject("NeckPivot", horse);
        neck->position(Vector3(0, 1, 0));
        SceneObject* head = engine.CreateObject("Head", neck);
        head->localPosition(Vector3(0));
        head->localScale(c.scale);
        head->layer(kHorseLayer);
        head->AddComponent<BoxCollider>()->size = Vector3(2) / c.scale;
        Soap* soap = MakeSoap();
        script.PointerDown(kCentre).NextFrame();
        Step(2);
        script.PointerUp(kCentre).NextFrame();
        Step(1);
        SceneObject* blob = engine.FindWithTag(Game::kSoapParticleTag);
        ASSERT_NE(blob, nullptr);
        const Vector3 placed = blob->position();
        EXPECT_NEAR(glm::distance(blob->lossyScale(), foam->localScale()), 0, 1e-4f);

        neck->position(neck->position() + Vector3(0, -0.8f, 0.3f));  // the head goes down
        Step(1);
        EXPECT_NEAR(glm::distance(blob->position(), placed + Vector3(0, -0.8f, 0.3f)), 0, 1e-4f);

        engine.DestroyNow(soap->sceneObject());
        engine.DestroyNow(neck);
        horse->GetComponent<BoxCollider>()->enabled(true);
    }
}

TEST_F(WashingTest, SoapOnAnExistingBlobPlacesAndCountsNothing) {
    Soap* soap = MakeSoap();
    Blob(Vector3(0, 1, -1));
    script.PointerDown(kCentre).NextFrame();
    Step(3);
    EXPECT_EQ(BlobCount(), 1u);
    EXPECT_EQ(soap->currentValue, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(WashingTest, TheToolRaysReachOneHundredUnitsAndOnlyTheirLayers) {
    struct Case {
        const char* what;
        float distance;  // from the ray's start on the near plane to the horse's side
        int32_t mask;
        bool soaped;
    };
    const int32_t both = (1 << kHorseLayer) | (1 << kFoamLayer);
    const Case cases[] = {
        {"within reach", 99.5f, both, true},
        {"beyond reach", 100.5f, both, false},
        {"horse layer left out", 20.0f, 1 << kFoamLayer, false},
    };
    Soap* soap = MakeSoap();
    const float nearPlane = Camera::main()->nearClipPlane;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The camera sits at z = -10; the horse's side faces it.
        horse->position(Vector3(0, 1, -10 + nearPlane + c.distance + 1));
        soap->layerMask = c.mask;
        soap->currentValue = 0;
        script.PointerDown(kCentre).NextFrame().PointerUp(kCentre).NextFrame();
        Step(2);
        EXPECT_EQ(soap->currentValue, c.soaped ? 1 : 0);
        EXPECT_EQ(BlobCount(), c.soaped ? 1u : 0u);
        for (SceneObject* b : engine.FindAllWithTag(Game::kSoapParticleTag)) engine.Destroy(b);
        Step();
    }
}

TEST_F(WashingTest, TheShowerWashesOneBlobPerFrameAndCountsNothingOnTheBareHorse) {
    Shower* shower = MakeShower();
    SceneObject* front = Blob(Vector3(0, 1, -1.6f));
    SceneObject* back = Blob(Vector3(0, 1, -1.1f));
    Ref<SceneObject> frontRef = front, backRef = back;
    script.PointerDown(kCentre).NextFrame();

    Step();
    EXPECT_FALSE(frontRef);
    EXPECT_TRUE(backRef);
    EXPECT_EQ(events, (Lines{"+1"}));
    EXPECT_NEAR(
        glm::distance(shower->effect->position(), Vector3(0, 1, -1.8f) + shower->effectOffset), 0,
        1e-4f);

    Step();
    EXPECT_FALSE(backRef);
    EXPECT_EQ(events, (Lines{"+1", "+1", "achieved"}));

    // The bare horse: the spray moves onto it, nothing is counted or destroyed.
    Step(3);
    EXPECT_EQ(shower->currentValue, 2);
    EXPECT_TRUE(horse->live());
    EXPECT_NEAR(glm::distance(shower->effect->position(), Vector3(0, 1, -1) + shower->effectOffset),
                0, 1e-4f);

    // A ray that hits nothing leaves the spray where it was.
    const Vector3 sprayAt = shower->effect->position();
    script.PointerMove(Vector2(5, 5)).NextFrame();
    Step(2);
    EXPECT_EQ(shower->effect->position(), sprayAt);

    // Not held: nothing is washed.
    SceneObject* late = Blob(Vector3(0, 1, -1.1f));
    Ref<SceneObject> lateRef = late;
    script.PointerUp(Vector2(5, 5)).NextFrame().PointerMove(kCentre).NextFrame();
    Step(3);
    EXPECT_TRUE(lateRef);
    EXPECT_EQ(shower->currentValue, 2);
}

TEST_F(WashingTest, ClearAllSoapDestroysEveryBlobAndLeavesTheCountAlone) {
    Shower* shower = MakeShower();
    shower->ClearAllSoap();  // nothing to clear
    Step();
    EXPECT_TRUE(horse->live());
    EXPECT_EQ(shower->currentValue, 0);

    Blob(Vector3(0, 1, -1.1f));
    Blob(Vector3(0.5f, 1, -1.1f));
    Blob(Vector3(-0.5f, 1.5f, -1.1f));
    shower->currentValue = 1;
    shower->ClearAllSoap();
    Step();
    EXPECT_EQ(BlobCount(), 0u);
    EXPECT_TRUE(horse->live());
    EXPECT_EQ(shower->currentValue, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(WashingTest, ACursorFollowsThePointerAndShowsWhileItsToolIsActiveOnceThePointerIsSeen) {
    Soap* soap = MakeSoap();
    Shower* shower = MakeShower();
    SceneObject& soapCursor = soap->soap->object();
    SceneObject& showerCursor = shower->shower->object();
    // No pointer yet: the cursors would sit in the screen's corner.
    Step(3);
    EXPECT_FALSE(soapCursor.activeSelf());
    EXPECT_FALSE(showerCursor.activeSelf());

    // Followed pressed or not, from the first movement on.
    script.PointerMove(Vector2(300, 200)).NextFrame();
    Step();
    EXPECT_TRUE(soapCursor.activeSelf());
    EXPECT_TRUE(showerCursor.activeSelf());
    EXPECT_EQ(Vector2(soap->soap->position()), Vector2(300, 200));
    EXPECT_EQ(Vector2(shower->shower->position()), Vector2(300, 200));

    // Switching tools keeps each tool's own count.
    soap->currentValue = 3;
    soap->enabled(false);
    EXPECT_FALSE(soapCursor.activeSelf());
    EXPECT_TRUE(showerCursor.activeSelf());
    shower->object().SetActive(false);
    EXPECT_FALSE(showerCursor.activeSelf());
    soap->enabled(true);
    EXPECT_TRUE(soapCursor.activeSelf());
    EXPECT_EQ(soap->currentValue, 3);
    EXPECT_EQ(shower->currentValue, 0);
}

// The shower takes over from the soap while the player is still rubbing.
TEST_F(WashingTest, ACursorWokenUnderAHeldPointerShowsAtOnce) {
    script.PointerDown(kCentre).NextFrame();
    Step();
    Shower* shower = MakeShower();
    EXPECT_TRUE(shower->shower->object().activeSelf());
}

}  // namespace
