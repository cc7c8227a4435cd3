// Canvas: the root of a UI tree drawn over the screen. It maps its space to
// screen pixels with a scale factor: constant (ConstantPixelSize, the
// authored `scaleFactor`) or derived from the screen (ScaleWithScreenSize:
// the ratios screen/referenceResolution of width and height blended in log
// space by matchWidthOrHeight, 0 = follow the width, 1 = follow the height;
// or, with screenMatchMode Expand, the smaller ratio, so the canvas is never
// smaller than the reference in either direction and a layout made for
// 16:9 keeps its width on a 4:3 tablet; Shrink takes the larger).
// The canvas's own rectangle is the whole screen in canvas units.
//
// Draw order (and so which element is on top for the pointer): root canvases
// by sortingOrder, ties by hierarchy order (scene load order, then position
// among the roots, then down the tree); inside a canvas, depth-first in
// hierarchy order, a parent before its children, later siblings over earlier
// ones. A canvas below another canvas is part of its parent's order.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace platform::ui {

enum class CanvasScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class CanvasScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class Canvas : public Component {
  public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    CanvasScreenMatchMode screenMatchMode = CanvasScreenMatchMode::MatchWidthOrHeight;
    int32_t sortingOrder = 0;

    float ScaleFactorFor(Vector2 screen) const;
    // The canvas's rectangle and its mapping to the screen.
    UIGeometry GeometryFor(Vector2 screen) const;
    // Not below another canvas.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;

    // Active root and nested canvases, in activation order.
    static const std::vector<Canvas*>& activeCanvases();
    // Active root canvases in draw order (see above).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The same into out, reusing its storage (the frame loop's form: no allocation).
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);

    void OnActivate() override;
    void OnDeactivate() override;
    ~Canvas() override;

  private:
    friend void RegisterCanvas(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
