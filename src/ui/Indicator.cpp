/*
 * Turns a world point into a place for the label: world to viewport, a correction for points
 * behind the camera, viewport to screen pixels, then a clamp to the padded screen. The correction
 * works in viewport units, where the screen spans 0 to 1, so it has to come before the conversion
 * to pixels. The text is set independently of the position.
 */
#include "ui/Indicator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace ZAROZURIV::UI::Indicators {

using platform::Vector2;
using platform::Vector3;

namespace {
// Lower bound first, so a screen narrower than twice the padding pins to it.
float ClampLowFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
}  // namespace

void RegisterIndicator(platform::TypeRegistry& registry) {
    platform::RegisterType<Indicator>(registry, "ZAROZURIV::UI::Indicators::Indicator")
        .Base<BrixUIElement>()
        .Field("infoText", &Indicator::infoText)
        .Field("padding", &Indicator::padding)
        .Operation("SetInfoText", &Indicator::SetInfoText)
        .Operation("SetIndicatorPosition", &Indicator::SetIndicatorPosition)
        .Done();
}

void Indicator::ShowIndicatorAtWorldPosition(std::string text, Vector3 worldPosition) {
    SetInfoText(std::move(text));
    SetIndicatorPosition(worldPosition);
}

void Indicator::SetInfoText(std::string text) {
    if (infoText) infoText->text(std::move(text));
}

void Indicator::SetIndicatorPosition(Vector3 worldPosition) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    Vector3 v = camera->WorldToViewportPoint(worldPosition);
    // A negative z means behind the camera, where the projection comes out flipped on both axes,
    // so it is mirrored back before an edge is chosen.
    if (v.z < 0) v = Vector3FixEdge(Vector3Invert(v));
    const Vector3 s = camera->ViewportToScreenPoint(v);
    ClampIndicatorPosition({s.x, s.y});
}

void Indicator::ClampIndicatorPosition(Vector2 reference) {
    if (!rectTransform_) rectTransform_ = GetComponent<platform::ui::RectTransform>();
    if (!rectTransform_) return;
    const float x = ClampLowFirst(reference.x, padding, float(platform::Screen::width()) - padding);
    const float y =
        ClampLowFirst(reference.y, padding, float(platform::Screen::height()) - padding);
    rectTransform_->position({x, y, 0});
}

// Takes 0 as third candidate instead of v.z, so (0.7, 0.4) gives 0 and (-0.5, 0.4) gives -0.5.
float Indicator::Vector3Min(Vector3 v) {
    return std::min({v.x, v.y, 0.0f});
}

float Indicator::Vector3Max(Vector3 v) {
    return std::max({v.x, v.y, 0.0f});
}

// Returns only the larger magnitude; the caller compares it with the highest value to learn which
// side won, and a tie goes to the positive side.
float Indicator::DirectionPreference(float lowerValue, float highestValue) {
    return std::max(std::abs(lowerValue), std::abs(highestValue));
}

Vector3 Indicator::Vector3Invert(Vector3 v) {
    return {1 - v.x, 1 - v.y, 0};
}

// Inverted (0.7, 0.4) becomes (1, 0.4), on the right edge. Inverted (-0.5, 0.4) stays as it is,
// because 0.5 outweighs 0.4. The exact comparisons work because highest is a copy of a coordinate,
// not a computed value.
Vector3 Indicator::Vector3FixEdge(Vector3 v) {
    const float highest = Vector3Max(v);
    const float lower = Vector3Min(v);
    // A positive coordinate dominates: push it onto the right or top edge. A
    // negative one dominates: leave it for the clamp to pin to the left or bottom.
    if (DirectionPreference(lower, highest) != highest) return v;
    if (v.x == highest) v.x = 1;
    if (v.y == highest) v.y = 1;
    return v;
}

}  // namespace ZAROZURIV::UI::Indicators
