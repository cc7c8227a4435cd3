// The soap and shower tools.
#include "care/Shower.h"
#include "care/Soap.h"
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

Ray PointerRay() {
    const Camera* camera = Camera::main();
    return camera ? camera->ScreenPointToRay(Input::mousePosition()) : Ray{};
}

// The cursor image follows the pointer, pressed or not.
void FollowPointer(const platform::Ref<platform::ui::RectTransform>& cursor) {
    if (cursor) cursor->position(Input::mousePosition());
}

void ShowCursor(const platform::Ref<platform::ui::RectTransform>& cursor, bool on) {
    if (cursor) cursor->object().SetActive(on);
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

// ---- Soap

Ray Soap::ray() const {
    return PointerRay();
}

void Soap::OnActivate() {
    ShowCursor(soap, true);
}
void Soap::OnDeactivate() {
    ShowCursor(soap, false);
}

void Soap::Update() {
    FollowPointer(soap);
    if (!Input::pointerHeld()) return;
    if (!CastToolRay(layerMask, hit)) return;
    if (IsFoam(hit)) return;  // already soaped here
    if (!soapParticle) return;
    platform::Engine::Get().Instantiate(*soapParticle, hit.point, platform::Quaternion(1, 0, 0, 0));
    IncrementValue();
}

// ---- Shower

Ray Shower::ray() const {
    return PointerRay();
}

void Shower::OnActivate() {
    ShowCursor(shower, true);
}
void Shower::OnDeactivate() {
    ShowCursor(shower, false);
}

void Shower::Update() {
    FollowPointer(shower);
    if (!Input::pointerHeld()) return;
    if (!CastToolRay(layerMask, hit)) return;  // the spray stays where it was
    if (effect) effect->position(hit.point + effectOffset);
    if (!IsFoam(hit)) return;
    platform::Engine::Get().Destroy(hit.collider->sceneObject());
    IncrementValue();
}

void Shower::ClearAllSoap() {
    auto& engine = platform::Engine::Get();
    for (platform::SceneObject* blob : engine.FindAllWithTag(kSoapParticleTag))
        engine.Destroy(blob);
}

}  // namespace Game

namespace {
using Game::Shower;
using Game::Soap;
const bool registered = platform::RegisterType<Soap>("Game::Soap")
                            .Base<Game::Clean>()
                            .Field("soapParticle", &Soap::soapParticle)
                            .Field("soap", &Soap::soap)
                            .Field("layerMask", &Soap::layerMask)
                            .Done() &&
                        platform::RegisterType<Shower>("Game::Shower")
                            .Base<Game::Clean>()
                            .Field("shower", &Shower::shower)
                            .Field("effect", &Shower::effect)
                            .Field("effectOffset", &Shower::effectOffset)
                            .Field("layerMask", &Shower::layerMask)
                            .Operation("ClearAllSoap", &Shower::ClearAllSoap)
                            .Done();
}  // namespace
