// The soap and shower tools.
#include "care/Shower.h"
#include "care/Soap.h"
#include "care/ToolCursor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace Game {

using platform::Camera;
using platform::Input;
using platform::Physics;
using platform::Ray;

namespace {

// Without a main camera the result is a default Ray, which CastToolRay avoids casting by checking
// for the camera itself.
Ray PointerRay() {
    const Camera* camera = Camera::main();
    return camera ? camera->ScreenPointToRay(Input::mousePosition()) : Ray{};
}

// The tool's ray against its layers; false without a main camera to cast from.
bool CastToolRay(int32_t layerMask, platform::RaycastHit& hit) {
    if (!Camera::main()) return false;
    return Physics::Raycast(PointerRay(), hit, kToolRayDistance, layerMask);
}

bool IsFoam(const platform::RaycastHit& hit) {
    return hit.collider && hit.collider->object().CompareTag(kSoapParticleTag);
}

}  // namespace

// ---- The cursor

void ToolCursor::Activate(const platform::Ref<platform::ui::RectTransform>& image) {
    // Only the first activation records the pointer's place. Later ones keep it, so a move made
    // while the tool was put away still counts as seen.
    if (!woke_) {
        woke_ = true;
        wokeAt_ = Input::pointerPosition();
    }
    // seen_ is not reset on deactivation, so once the pointer has been seen the image shows as
    // soon as the tool wakes.
    if (Input::pointerHeld()) seen_ = true;
    if (image) image->object().SetActive(seen_);
}

void ToolCursor::Deactivate(const platform::Ref<platform::ui::RectTransform>& image) {
    if (image) image->object().SetActive(false);
}

// Followed pressed or not.
void ToolCursor::Update(const platform::Ref<platform::ui::RectTransform>& image) {
    if (!image) return;
    // Placed before it can be shown below, so the image first appears at the pointer and not at
    // its old place.
    image->position(Input::mousePosition());
    if (seen_) return;
    // Either a press or any change of position is enough: from (10, 10), a move to (11, 10)
    // reveals the image.
    if (!Input::pointerHeld() && Input::pointerPosition() == wokeAt_) return;
    seen_ = true;
    image->object().SetActive(true);
}

// ---- Soap

Ray Soap::ray() const {
    return PointerRay();
}

void Soap::OnActivate() {
    cursor_.Activate(soap);
}
void Soap::OnDeactivate() {
    cursor_.Deactivate(soap);
}

void Soap::Update() {
    // Comes before the held check so that the image follows an unpressed pointer too.
    cursor_.Update(soap);
    if (!Input::pointerHeld()) return;
    if (!CastToolRay(layerMask, hit)) return;
    if (IsFoam(hit)) return;  // already soaped here
    if (!soapParticle) return;
    // The blob rides on the part it was put on (the head as it lowers), held by
    // the nearest part that is not scaled, so the blob keeps its own shape.
    platform::SceneObject* part = hit.collider ? hit.collider->sceneObject() : nullptr;
    while (part && part->parent() && part->localScale() != platform::Vector3(1)) part = part->parent();
    // part is now the first unscaled ancestor, or the topmost one if all of them are scaled, or
    // null if the hit had no collider.
    platform::SceneObject* blob = platform::Engine::Get().Instantiate(
        *soapParticle, hit.point, platform::Quaternion(1, 0, 0, 0), part);
    // Cancels the scale inherited from the part, axis by axis: a template of scale 0.5 under a
    // part of world scale 2 gets 0.25 and still looks 0.5 in size.
    if (blob && part) blob->localScale(soapParticle->localScale() / part->lossyScale());
    IncrementValue();
}

// ---- Shower

Ray Shower::ray() const {
    return PointerRay();
}

void Shower::OnActivate() {
    cursor_.Activate(shower);
}
void Shower::OnDeactivate() {
    cursor_.Deactivate(shower);
}

void Shower::Update() {
    cursor_.Update(shower);
    if (!Input::pointerHeld()) return;
    if (!CastToolRay(layerMask, hit)) return;  // the spray stays where it was
    // The spray moves to whatever was hit; only foam goes on to be destroyed and counted.
    if (effect) effect->position(hit.point + effectOffset);
    if (!IsFoam(hit)) return;
    // IsFoam has already checked that the collider is there.
    platform::Engine::Get().Destroy(hit.collider->sceneObject());
    IncrementValue();
}

// Finds the blobs by tag, so it reaches them whichever part of the horse they hang on, and does
// not call IncrementValue.
void Shower::ClearAllSoap() {
    auto& engine = platform::Engine::Get();
    for (platform::SceneObject* blob : engine.FindAllWithTag(kSoapParticleTag))
        engine.Destroy(blob);
}

}  // namespace Game

namespace {
using Game::Shower;
using Game::Soap;
}  // namespace

// Registers what is set up in the scene. The last hit and the cursor's memory are working state
// and are left out.
void RegisterWashing(platform::TypeRegistry& registry) {
    platform::RegisterType<Soap>(registry, "Game::Soap")
        .Base<Game::Clean>()
        .Field("soapParticle", &Soap::soapParticle)
        .Field("soap", &Soap::soap)
        .Field("layerMask", &Soap::layerMask)
        .Done();
    platform::RegisterType<Shower>(registry, "Game::Shower")
        .Base<Game::Clean>()
        .Field("shower", &Shower::shower)
        .Field("effect", &Shower::effect)
        .Field("effectOffset", &Shower::effectOffset)
        .Field("layerMask", &Shower::layerMask)
        .Operation("ClearAllSoap", &Shower::ClearAllSoap)
        .Done();
}
