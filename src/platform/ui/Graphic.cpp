/*
 * Holds the colour state shared by drawn elements and combines it on request. The setters return
 * early on an equal value, so version_ moves only when the stored value really changes and cached
 * drawing data is not rebuilt for nothing.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Registration.h"

namespace platform::ui {

using detail::Getter;
using detail::Setter;

void RegisterGraphic(platform::TypeRegistry& registry) {
    RegisterRecord<Sprite>(registry, "UI::Sprite")
        .Field("texture", &Sprite::texture)
        .ContentFile("")
        .Field("rect", &Sprite::rect)
        .Done();
    RegisterType<Graphic>(registry, "UI::Graphic")
        .Base<Component>()
        .Abstract()
        .Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .Property("color", Getter(&Graphic::color))
        .Operation("color", Setter<Color>(&Graphic::color))
        .Done();
}

void Graphic::color(Color c) {
    if (c == color_) return;
    color_ = c;
    MarkChanged();
}

void Graphic::tint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    MarkChanged();
}

void Graphic::crossFadeAlpha(float a) {
    a = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f);
    if (a == crossFadeAlpha_) return;
    crossFadeAlpha_ = a;
    MarkChanged();
}

// Group alpha is looked up through the hierarchy on each call. With colour alpha 0.8, tint alpha
// 1, cross-fade 0.5 and one group at 0.5, the result has alpha 0.2.
Color Graphic::FinalColor() const {
    Color c = color_ * tint_;
    c.a *= crossFadeAlpha_;
    if (const SceneObject* o = sceneObject()) c.a *= CanvasGroup::EffectiveAlpha(*o);
    return c;
}

}  // namespace platform::ui
