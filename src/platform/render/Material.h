// Material: how a surface looks, a data asset shared by every renderer slot
// that refers to it (content/assets/.../X.json with type "Render::Material").
// Changing a material changes every object drawn with it; Clone() makes an
// independent copy.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/DataAsset.h"
#include "platform/core/Math.h"

namespace platform {

class Material : public DataAsset {
  public:
    Color color = Color::White();  // multiplies the texture
    std::string texture;           // PNG under content/textures ("horses/bay.png"); empty: none
    Vector2 textureTiling{1, 1};   // uv scale
    Vector2 textureOffset{0, 0};
    bool transparent = false;  // alpha blended, drawn after the opaque objects
    float smoothness = 0.3f;   // 0 matte .. 1 glossy highlights

    // An unshared copy with the same values (and the name plus " (Instance)").
    std::unique_ptr<Material> Clone() const;
};

}  // namespace platform
