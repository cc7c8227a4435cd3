#include "horse/MaterialChanger.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace ZAROZURIV::Utils {

void MaterialChanger::ChangeMaterial(platform::DataAsset* material) {
    for (const auto& ref : renderers) {
        auto* renderer = dynamic_cast<MaterialSlots*>(ref.get());
        if (!renderer) continue;  // destroyed, or authored without slots
        std::vector<MaterialRef> slots = renderer->GetMaterials();
        for (int32_t index : indexes) {
            // Authored data that breaks the rule is reported, not crashed on.
            if (index < 0 || size_t(index) >= slots.size()) {
                platform::Log::Warning(
                    platform::Log::Format(
                        "MaterialChanger: slot {0} is not a material slot of {1} ({2} slots)",
                        index, ref->sceneObject() ? ref->sceneObject()->name() : ref->name(),
                        slots.size()),
                    this);
                continue;
            }
            slots[size_t(index)] = MaterialRef(material);
        }
        renderer->SetMaterials(std::move(slots));
    }
}

void MaterialChanger::ChangeMaterial() {
    ChangeMaterial(newMaterial.get());
}

namespace {
using Changer = MaterialChanger;
const bool registered =
    platform::RegisterType<Changer>("ZAROZURIV::Utils::MaterialChanger")
        .Base<platform::Component>()
        .Field("newMaterial", &Changer::newMaterial)
        .Field("renderers", &Changer::renderers)
        .Field("indexes", &Changer::indexes)
        .Operation("ChangeMaterial", static_cast<void (Changer::*)()>(&Changer::ChangeMaterial))
        .Operation("ChangeMaterial",
                   static_cast<void (Changer::*)(platform::DataAsset*)>(&Changer::ChangeMaterial))
        .Done();
}  // namespace

}  // namespace ZAROZURIV::Utils
