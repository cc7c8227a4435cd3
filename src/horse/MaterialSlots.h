// MaterialSlots: what MaterialChanger needs of a renderer, an ordered list of
// material slots read as a copy and written back whole. The engine's
// MeshRenderer is handled directly; this interface serves other renderers.
#pragma once

#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/core/Object.h"

namespace ZAROZURIV::Utils {

// A rendering material is a shared data asset.
using MaterialRef = platform::Ref<platform::DataAsset>;

class MaterialSlots {
  public:
    virtual ~MaterialSlots() = default;
    virtual std::vector<MaterialRef> GetMaterials() const = 0;
    virtual void SetMaterials(std::vector<MaterialRef> materials) = 0;
};

}  // namespace ZAROZURIV::Utils
