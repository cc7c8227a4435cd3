// Indicator: keeps a label over a point of the 3D world. A point in view is
// shown at its own screen position, moved inward to keep `padding` pixels
// from every screen edge; a point off to a side sits on that side's padded
// edge; a point behind the camera is mirrored and pushed to an edge.
//
// Scene use: a UI element under the screen-space canvas with its UI::Text
// child as infoText. The objects that point at a goal call
// ShowIndicatorAtWorldPosition(text, position) each frame, or bind
// SetInfoText once and SetIndicatorPosition with the goal's position.
// Needs the main camera (tagged "MainCamera"); without one the label stays
// where it is.
#pragma once

#include <string>

#include "foundation/BrixUIElement.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace ZAROZURIV::UI::Indicators {

class Indicator : public BrixUIElement {
  public:
    platform::Ref<platform::ui::Text> infoText;
    float padding = 100;

    virtual void ShowIndicatorAtWorldPosition(std::string text, platform::Vector3 worldPosition);
    virtual void SetInfoText(std::string text);
    virtual void SetIndicatorPosition(platform::Vector3 worldPosition);

  protected:
    virtual void ClampIndicatorPosition(platform::Vector2 reference);
    virtual float Vector3Min(platform::Vector3 v);
    virtual float Vector3Max(platform::Vector3 v);
    virtual float DirectionPreference(float lowerValue, float highestValue);
    virtual platform::Vector3 Vector3Invert(platform::Vector3 v);
    virtual platform::Vector3 Vector3FixEdge(platform::Vector3 v);

  private:
    friend void RegisterIndicator(platform::TypeRegistry& registry);
};

}  // namespace ZAROZURIV::UI::Indicators
