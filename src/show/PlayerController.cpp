/*
 * Drives a Rigidbody from the input axes every frame, and also registers JumpSlider.
 */
#include "show/PlayerController.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "show/JumpSlider.h"

void PlayerController::Update() {
    auto* body = GetComponent<platform::Rigidbody>();
    if (!body) return;
    const float h = platform::Input::GetAxis("Horizontal");
    const float v = platform::Input::GetAxis("Vertical");
    // Horizontal input turns the body about x and vertical about z. With Speed 100, full input and
    // a 0.02 second frame the torque is 2; at the default Speed of 0 it is none.
    body->AddTorque(platform::Vector3(h, 0, v) * Speed * platform::Time::deltaTime());
}

void RegisterPlayerController(platform::TypeRegistry& registry) {
    platform::RegisterType<PlayerController>(registry, "PlayerController")
        .Base<platform::Component>()
        .Field("Speed", &PlayerController::Speed)
        .Done();
    // JumpSlider is only a marker without a Register function of its own, so it is registered
    // here.
    platform::RegisterType<JumpSlider>(registry, "JumpSlider").Base<platform::Component>().Done();
}
