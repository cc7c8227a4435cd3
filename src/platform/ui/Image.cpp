/*
 * Stores which picture an element shows and how it is cut, and registers these settings and their
 * enums. No drawing happens here: each setter that sees a new value stores it and calls
 * MarkChanged(), which moves the version inherited from Graphic. A new setting that affects the
 * picture needs the same compare, store and mark sequence.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Registration.h"

namespace platform::ui {

using detail::Getter;
using detail::Setter;

void RegisterImage(platform::TypeRegistry& registry) {
    RegisterEnum<ImageType>(registry, "UI::ImageType",
                            {{"Simple", ImageType::Simple},
                             {"Sliced", ImageType::Sliced},
                             {"Tiled", ImageType::Tiled},
                             {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>(registry, "UI::FillMethod",
                             {{"Horizontal", FillMethod::Horizontal},
                              {"Vertical", FillMethod::Vertical},
                              {"Radial90", FillMethod::Radial90},
                              {"Radial180", FillMethod::Radial180},
                              {"Radial360", FillMethod::Radial360}});
    // Fields bind the members directly, while the operations go through the setters and so also
    // mark the change.
    RegisterType<Image>(registry, "UI::Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("fillAmount", &Image::fillAmount_)
        .Property("fillAmount", Getter(&Image::fillAmount))
        .Operation("fillAmount", Setter<float>(&Image::fillAmount))
        .Operation("sprite", Setter<const Sprite&>(&Image::sprite))
        .Done();
}

void Image::sprite(const Sprite& s) {
    if (s == sprite_) return;
    sprite_ = s;
    MarkChanged();
}

void Image::type(ImageType t) {
    if (t == type_) return;
    type_ = t;
    MarkChanged();
}

void Image::preserveAspect(bool v) {
    if (v == preserveAspect_) return;
    preserveAspect_ = v;
    MarkChanged();
}

void Image::fillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    MarkChanged();
}

void Image::fillOrigin(int32_t origin) {
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    MarkChanged();
}

void Image::fillClockwise(bool v) {
    if (v == fillClockwise_) return;
    fillClockwise_ = v;
    MarkChanged();
}

// NaN is replaced before the comparison: clamp would let it through, and since NaN equals nothing,
// each later call would count as a change. An amount of 1.3 is stored as 1, and setting 1.3 again
// then changes nothing.
void Image::fillAmount(float amount) {
    const float a = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (a == fillAmount_) return;
    fillAmount_ = a;
    MarkChanged();
}

}  // namespace platform::ui
