// FlexibleGridLayoutGroup: a grid that finds its row and column counts from
// the number of its children and, where fitted, sizes its cells to fill its
// own rectangle. The counts use every child, active or not; the placement
// only the layout children, so an inactive child leaves its cell empty at
// the end of the grid rather than in place.
//
//   Uniform, Width, Height: rows = columns = ceil(sqrt(n)), both fitted;
//   then Uniform and Width set rows = ceil(n / columns), Uniform and Height
//   columns = ceil(n / rows). FixedColumns keeps `columns` and finds rows;
//   FixedRows keeps `rows` and finds columns; both keep fitX and fitY.
//
// Scene use: on a UI element whose children are the cells (each with a
// UI::RectTransform): a gallery of horse cards is fitType FixedColumns,
// columns 3, fitX on, cellSize.y the card height and spacing (20, 20).
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace ZAROZURIV::UI::Layout {

enum class FitType : int32_t {
    Uniform = 0,
    Width = 1,
    Height = 2,
    FixedRows = 3,
    FixedColumns = 4
};

class FlexibleGridLayoutGroup : public platform::ui::LayoutGroup {
  public:
    FitType fitType = FitType::Uniform;
    bool fitX = false;
    bool fitY = false;
    int32_t rows = 0;
    int32_t columns = 0;
    platform::Vector2 cellSize{0, 0};
    platform::Vector2 spacing{0, 0};

    // All the work happens here: counts, cell size and placement.
    void CalculateLayoutInputVertical() override;

  private:
    friend void RegisterFlexibleGridLayoutGroup(platform::TypeRegistry& registry);
};

}  // namespace ZAROZURIV::UI::Layout
