// Graphic: the base of everything a canvas draws (Image, Text). It holds the
// authored colour and whether it takes the pointer (raycastTarget), plus two
// values widgets drive at run time: the tint of a Selectable's state and the
// cross-fade alpha a Toggle uses for its mark. The renderer draws
// FinalColor(); `version` moves on every visual change so it knows when to
// rebuild what it cached.
//
// Sprite: a texture file under content (path) and the region of it in
// pixels (x, y, width, height; all 0 = the whole texture). An empty texture
// means a plain coloured rectangle.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace platform::ui {

struct Sprite {
    std::string texture;
    Vector4 rect{0, 0, 0, 0};

    bool empty() const { return texture.empty(); }
    bool operator==(const Sprite&) const = default;
};

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void color(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool v) { raycastTarget_ = v; }

    // ---- Driven at run time (not authored)
    Color tint() const { return tint_; }
    void tint(Color c);
    float crossFadeAlpha() const { return crossFadeAlpha_; }
    void crossFadeAlpha(float a);

    // color x tint, alpha also x cross-fade alpha x the canvas groups' alpha.
    Color FinalColor() const;
    uint32_t version() const { return version_; }

  protected:
    void MarkChanged() { ++version_; }

    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;

  private:
    Color tint_{1, 1, 1, 1};
    float crossFadeAlpha_ = 1;
    uint32_t version_ = 0;

    friend void RegisterGraphic(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
