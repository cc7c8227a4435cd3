/*
 * Works out the grid in one pass: first the counts, then the cell size from the counts, then each
 * child's place from the cell size. The order matters because each stage reads what the one before
 * stored. Results go back into the public fields, so an authored count, size or fit flag that the
 * chosen mode computes is overwritten on each pass. Cells fill from left to right, then top to
 * bottom.
 */
#include "ui/FlexibleGridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace ZAROZURIV::UI::Layout {

namespace {

// Divides as float because integer division would drop the remainder before ceil sees it: 7 by 3
// gives 2.33 and so 3. The divisor must not be 0; the callers pass at least 1.
int32_t CeilDiv(int32_t n, int32_t by) {
    return int32_t(std::ceil(float(n) / float(by)));
}

}  // namespace

void RegisterFlexibleGridLayoutGroup(platform::TypeRegistry& registry) {
    platform::RegisterEnum<FitType>(registry, "ZAROZURIV::UI::Layout::FitType",
                                    {{"Uniform", FitType::Uniform},
                                     {"Width", FitType::Width},
                                     {"Height", FitType::Height},
                                     {"FixedRows", FitType::FixedRows},
                                     {"FixedColumns", FitType::FixedColumns}});
    platform::RegisterType<FlexibleGridLayoutGroup>(
        registry, "ZAROZURIV::UI::Layout::FlexibleGridLayoutGroup")
        .Base<platform::ui::LayoutGroup>()
        .Field("fitType", &FlexibleGridLayoutGroup::fitType)
        .Field("fitX", &FlexibleGridLayoutGroup::fitX)
        .Field("fitY", &FlexibleGridLayoutGroup::fitY)
        .Field("rows", &FlexibleGridLayoutGroup::rows)
        .Field("columns", &FlexibleGridLayoutGroup::columns)
        .Field("cellSize", &FlexibleGridLayoutGroup::cellSize)
        .Field("spacing", &FlexibleGridLayoutGroup::spacing)
        .Done();
}

void FlexibleGridLayoutGroup::CalculateLayoutInputVertical() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int32_t n = int32_t(object().childCount());

    if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Height) {
        fitX = true;
        fitY = true;
        // A first square guess that the next two steps trim: 5 children give 3 by 3, which Uniform
        // and Width turn into 2 rows of 3, and Height into 3 rows of 2.
        rows = columns = int32_t(std::ceil(std::sqrt(float(n))));
    }
    // A count below 1 (no children, or an authored 0) divides as 1, so that
    // an empty or half-authored grid gets finite cells instead of infinite ones.
    if (fitType == FitType::Uniform || fitType == FitType::Width ||
        fitType == FitType::FixedColumns)
        rows = CeilDiv(n, std::max(columns, 1));
    // For Uniform this reads the rows just trimmed above, so the two steps can't be swapped
    // freely.
    if (fitType == FitType::Uniform || fitType == FitType::Height || fitType == FitType::FixedRows)
        columns = CeilDiv(n, std::max(rows, 1));

    const platform::Vector2 size = rectSize();
    const float cols = float(std::max(columns, 1));
    const float rws = float(std::max(rows, 1));
    const auto& pad = padding();
    // Equals the width less padding and gaps, shared among the columns: 340 wide with 3 columns,
    // spacing 10 and padding 10 on both sides gives (340 - 20 - 20) / 3 = 100.
    const float cellWidth = size.x / cols - (spacing.x / cols) * (cols - 1) -
                            float(pad.left) / cols - float(pad.right) / cols;
    const float cellHeight = size.y / rws - (spacing.y / rws) * (rws - 1) - float(pad.top) / rws -
                             float(pad.bottom) / rws;
    if (fitX) cellSize.x = cellWidth;
    if (fitY) cellSize.y = cellHeight;

    const int32_t perRow = std::max(columns, 1);
    const auto& children = rectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        // With 3 per row, index 7 lands in row 2, column 1; at width 100, spacing 10 and left
        // padding 10 its x is 120.
        const int32_t row = int32_t(i) / perRow;
        const int32_t column = int32_t(i) % perRow;
        platform::ui::RectTransform* child = children[i].get();
        SetChildAlongAxis(child, 0, float(pad.left) + (cellSize.x + spacing.x) * float(column),
                          cellSize.x);
        SetChildAlongAxis(child, 1, float(pad.top) + (cellSize.y + spacing.y) * float(row),
                          cellSize.y);
    }
}

}  // namespace ZAROZURIV::UI::Layout
