// LayerMaskUtility: layer-mask tests (bit n of the mask for layer n) and
// setting an object's layer, optionally down its whole subtree.
#pragma once

#include <cstdint>

#include "platform/scene/SceneObject.h"

namespace Game {

class LayerMaskUtility {
  public:
    static constexpr int32_t AllLayers = -1;

    // Whether the layer's bit is set; the layer counts modulo 32, so 34 is bit 2.
    static bool Contains(int32_t layerMask, int32_t layer);
    // With includeChildren, every descendant (not only the direct children)
    // takes the layer too.
    static void SetLayer(platform::SceneObject* gameObject, int32_t layer, bool includeChildren);
};

}  // namespace Game
