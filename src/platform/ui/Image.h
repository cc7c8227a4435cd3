// Image: a sprite (or a plain colour) drawn in the element's rectangle, with
// an optional fill: fillAmount (always within 0..1) of the picture is shown,
// cut by fillMethod from fillOrigin (Horizontal: 0 left, 1 right; Vertical:
// 0 bottom, 1 top; radial methods: 0..3 = bottom, right, top, left for
// Radial360 and corners bottom-left, top-left, top-right, bottom-right for
// the other two) and, for radial fills, clockwise or not. The fill applies
// when type is Filled.
#pragma once

#include "platform/ui/Graphic.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace platform::ui {

enum class ImageType : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : int32_t {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
};

class Image : public Graphic {
  public:
    const Sprite& sprite() const { return sprite_; }
    void sprite(const Sprite& s);
    ImageType type() const { return type_; }
    void type(ImageType t);
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool v);
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod m);
    int32_t fillOrigin() const { return fillOrigin_; }
    void fillOrigin(int32_t origin);
    bool fillClockwise() const { return fillClockwise_; }
    void fillClockwise(bool v);
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float amount);  // kept within 0..1 (NaN counts as 0)

    // Authored values are brought within their range when the image is created.
    void OnCreate() override { fillAmount(fillAmount_); }

  private:
    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int32_t fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;

    friend void RegisterImage(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
