// Shower: the shower tool. While the primary pointer is held, the water
// spray is moved to where the ray from the main camera through the pointer
// hits, and a foam blob hit there (a collider tagged "SoapParticle") is
// washed away and counted: at most one per frame.
#pragma once

#include "care/Clean.h"
#include "care/ToolCursor.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/RectTransform.h"

namespace Game {

class Shower : public Clean {
  public:
    platform::Ref<platform::ui::RectTransform> shower;  // the cursor image
    platform::Ref<platform::ParticleEffect> effect;     // the water spray
    platform::Vector3 effectOffset{0, 0, 0};
    int32_t layerMask = platform::LayerMasks::DefaultRaycastLayers;
    platform::RaycastHit hit;

    platform::Ray ray() const;

    // Destroys every foam blob in the scene; the count stays as it is.
    void ClearAllSoap();

    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;

  private:
    ToolCursor cursor_;
};

}  // namespace Game
