// Soap: the soap tool. While the primary pointer is held on the horse, one
// foam blob is placed per frame where the ray from the main camera through
// the pointer hits, and counted. A spot that already bears a blob (a
// collider tagged "SoapParticle") is left alone, so a still pointer soaps
// once and the player must rub on to go on soaping.
#pragma once

#include "care/Clean.h"
#include "care/ToolCursor.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/RectTransform.h"

namespace Game {

// The tag that links the two tools: foam blobs bear it, and only it.
inline constexpr const char* kSoapParticleTag = "SoapParticle";
// How far the tools' rays reach, in world units.
inline constexpr float kToolRayDistance = 100.0f;

class Soap : public Clean {
  public:
    platform::Ref<platform::SceneObject> soapParticle;  // the foam blob template
    platform::Ref<platform::ui::RectTransform> soap;    // the cursor image
    int32_t layerMask = platform::LayerMasks::DefaultRaycastLayers;
    platform::RaycastHit hit;

    // From the main camera through the pointer's current screen position.
    platform::Ray ray() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;

  private:
    ToolCursor cursor_;
};

}  // namespace Game
