#include "utils/LayerMaskUtility.h"

namespace Game {

bool LayerMaskUtility::Contains(int32_t layerMask, int32_t layer) {
    // Unsigned, so that bit 31 and negative layers shift without overflow.
    const uint32_t mask = uint32_t(layerMask);
    const uint32_t bit = 1u << (uint32_t(layer) & 31u);
    return (mask | bit) == mask;
}

void LayerMaskUtility::SetLayer(platform::SceneObject* gameObject, int32_t layer,
                                bool includeChildren) {
    if (!gameObject) return;
    gameObject->layer(layer);
    if (!includeChildren) return;
    for (const auto& child : gameObject->children()) SetLayer(child.get(), layer, true);
}

}  // namespace Game
