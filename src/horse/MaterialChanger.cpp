/*
 * Swaps materials and model files on a list of renderers. ChangeMaterial copies each renderer's
 * slots, lets FillSlots overwrite the listed ones and hands the whole list back, so unlisted slots
 * keep their material. The engine's MeshRenderer and other renderers offering MaterialSlots take
 * separate branches because their slot types differ. Components of neither kind are passed over.
 */
#include "horse/MaterialChanger.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace ZAROZURIV::Utils {

namespace {

// Puts `value` into the listed slots; a slot number the renderer lacks is
// authored data that breaks the rule, reported and skipped.
template <typename Slot>
void FillSlots(std::vector<Slot>& slots, const std::vector<int32_t>& indexes, const Slot& value,
               const platform::Component& renderer, const MaterialChanger& changer) {
    // With 3 slots and indexes 0 and 3, slot 0 is filled, 3 is reported, and the loop goes on. A
    // repeated index just writes the same value again.
    for (int32_t index : indexes) {
        if (index < 0 || size_t(index) >= slots.size()) {
            platform::Log::Warning(
                platform::Log::Format(
                    "MaterialChanger: slot {0} is not a material slot of {1} ({2} slots)", index,
                    renderer.sceneObject() ? renderer.sceneObject()->name() : renderer.name(),
                    slots.size()),
                &changer);
            continue;
        }
        slots[size_t(index)] = value;
    }
}

}  // namespace

void MaterialChanger::ChangeMaterial(platform::DataAsset* material) {
    for (const auto& ref : renderers) {
        platform::Component* component = ref.get();
        if (!component) continue;  // destroyed
        if (auto* mesh = dynamic_cast<platform::MeshRenderer*>(component)) {
            // The cast of a null material is null too, so null passes the check below and is
            // written into the slots. Only an existing asset of another kind is refused.
            auto* look = dynamic_cast<platform::Material*>(material);
            if (material && !look) {
                platform::Log::Warning(
                    platform::Log::Format("MaterialChanger: {0} is not a rendering material",
                                          material->name()),
                    this);
                // Skips this renderer only. Later ones are still handled, and the MaterialSlots
                // branch accepts any data asset.
                continue;
            }
            std::vector<platform::Ref<platform::Material>> slots = mesh->materials();
            FillSlots(slots, indexes, platform::Ref<platform::Material>(look), *mesh, *this);
            mesh->materials(std::move(slots));
        } else if (auto* renderer = dynamic_cast<MaterialSlots*>(component)) {
            std::vector<MaterialRef> slots = renderer->GetMaterials();
            FillSlots(slots, indexes, MaterialRef(material), *component, *this);
            renderer->SetMaterials(std::move(slots));
        }
    }
}

// Works on the same renderer list but ignores `indexes`. Null references and renderers that are
// not skinned fail the cast and are skipped, and a model already in place is not set again.
void MaterialChanger::ChangeModel(const std::string& model) {
    if (model.empty()) return;
    for (const auto& ref : renderers)
        if (auto* skinned = dynamic_cast<platform::SkinnedMeshRenderer*>(ref.get()))
            if (skinned->model() != model) skinned->model(model);
}

void MaterialChanger::ChangeMaterial() {
    ChangeMaterial(newMaterial.get());
}

namespace {
using Changer = MaterialChanger;
}  // namespace

void RegisterMaterialChanger(platform::TypeRegistry& registry) {
    platform::RegisterType<Changer>(registry, "ZAROZURIV::Utils::MaterialChanger")
        .Base<platform::Component>()
        .Field("newMaterial", &Changer::newMaterial)
        .Field("renderers", &Changer::renderers)
        .Field("indexes", &Changer::indexes)
        .Operation("ChangeMaterial", static_cast<void (Changer::*)()>(&Changer::ChangeMaterial))
        .Operation("ChangeMaterial",
                   static_cast<void (Changer::*)(platform::DataAsset*)>(&Changer::ChangeMaterial))
        .Done();
}

}  // namespace ZAROZURIV::Utils
