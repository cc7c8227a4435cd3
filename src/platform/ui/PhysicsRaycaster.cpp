/*
 * Forwards a pointer raycast to the world picker held by the current engine's UISystem and appends
 * at most one hit per call.
 */
#include "platform/ui/PhysicsRaycaster.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UISystem.h"

namespace platform::ui {

void RegisterPhysicsRaycaster(platform::TypeRegistry& registry) {
    RegisterType<PhysicsRaycaster>(registry, "UI::PhysicsRaycaster")
        .Base<PointerRaycaster>()
        .Field("eventMask", &PhysicsRaycaster::eventMask)
        .Done();
}

void PhysicsRaycaster::Raycast(const PointerEventData& pointer,
                               std::vector<RaycastResult>& results) {
    Engine* e = Engine::Current();
    UISystem* ui = e ? e->GetModule<UISystem>() : nullptr;
    if (!ui || !ui->worldPicker()) return;
    RaycastResult hit;
    // A hit without an object is dropped, and entries already in results stay.
    if (ui->worldPicker()(*this, pointer.position, eventMask, hit) && hit.object)
        results.push_back(hit);
}

}  // namespace platform::ui
