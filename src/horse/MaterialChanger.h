// MaterialChanger: puts one material into chosen slots of each listed renderer
// of a model (a horse's skin or hair look).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "horse/MaterialSlots.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::Utils {

class MaterialChanger : public platform::Component {
  public:
    MaterialRef newMaterial;  // used by ChangeMaterial()
    // Components whose material slots are changed (renderers of the model).
    std::vector<platform::Ref<platform::Component>> renderers;
    std::vector<int32_t> indexes;  // slot numbers, valid for every renderer

    // For each renderer in order: copy its slots, put the material into every
    // listed slot, write the slots back.
    void ChangeMaterial(platform::DataAsset* material);
    void ChangeMaterial();
    // Shows a breed's model file on the listed skinned renderers (a horse's
    // skin look carries its shape too); empty changes nothing.
    void ChangeModel(const std::string& model);
};

}  // namespace ZAROZURIV::Utils
