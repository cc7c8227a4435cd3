/*
 * Arranges a group's children in a grid, first reporting the sizes it wants and then placing the
 * cells. The two input steps turn the child count, constraint, cell size, spacing and padding into
 * minimum and preferred sizes. The horizontal placement step only prepares anchors and size; the
 * vertical one works out the columns and rows and positions every cell on both axes. Under
 * Flexible, the vertical input step reads the rectangle's current width, so that width must be
 * settled before it runs.
 */
#include "ui/AutoExpandGridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Registration.h"

namespace ZAROZURIV::Utils::MiniComponents::UI {

using platform::ui::detail::Getter;
using platform::ui::detail::Setter;
using Grid = AutoExpandGridLayoutGroup;

namespace {

// ceil(a / b) with a little slack, so that an exact quotient is not pushed up
// by rounding.
int32_t CeilIsh(int32_t a, int32_t b) {
    return int32_t(std::ceil(float(a) / float(b) - 0.001f));
}

// Plain rounding up: 7 by 3 gives 3, and 0 gives 0. The divisor must be at least 1, which callers
// ensure with CellsThatFit or a perLine raised to 1.
int32_t CeilDiv(int32_t a, int32_t b) {
    return int32_t(std::ceil(float(a) / float(b)));
}

}  // namespace

void RegisterAutoExpandGridLayoutGroup(platform::TypeRegistry& registry) {
    platform::RegisterEnum<Grid::ExpandSetting>(
        registry, "ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup::ExpandSetting",
        {{"x", Grid::ExpandSetting::x},
         {"y", Grid::ExpandSetting::y},
         {"both", Grid::ExpandSetting::both},
         {"none", Grid::ExpandSetting::none}});
    platform::RegisterEnum<Grid::Corner>(
        registry, "ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup::Corner",
        {{"UpperLeft", Grid::Corner::UpperLeft},
         {"UpperRight", Grid::Corner::UpperRight},
         {"LowerLeft", Grid::Corner::LowerLeft},
         {"LowerRight", Grid::Corner::LowerRight}});
    platform::RegisterEnum<Grid::Axis>(
        registry, "ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup::Axis",
        {{"Horizontal", Grid::Axis::Horizontal}, {"Vertical", Grid::Axis::Vertical}});
    platform::RegisterEnum<Grid::Constraint>(
        registry, "ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup::Constraint",
        {{"Flexible", Grid::Constraint::Flexible},
         {"FixedColumnCount", Grid::Constraint::FixedColumnCount},
         {"FixedRowCount", Grid::Constraint::FixedRowCount}});
    // Field hands over the member itself, so a value stored that way passes no setter: an
    // m_ConstraintCount of 0 is not raised to 1 there, which is why the maths reads count(). The
    // Operation entries go through the setters, and the template argument of Setter picks the
    // overload that takes a value.
    platform::RegisterType<Grid>(registry,
                                 "ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup")
        .Base<platform::ui::LayoutGroup>()
        .Field("expandSetting", &Grid::expandSetting)
        .Field("m_StartCorner", &Grid::m_StartCorner)
        .Field("m_StartAxis", &Grid::m_StartAxis)
        .Field("m_CellSize", &Grid::m_CellSize)
        .Field("m_Spacing", &Grid::m_Spacing)
        .Field("m_Constraint", &Grid::m_Constraint)
        .Field("m_ConstraintCount", &Grid::m_ConstraintCount)
        .Property("startCorner", Getter(&Grid::startCorner))
        .Property("startAxis", Getter(&Grid::startAxis))
        .Property("cellSize", Getter(&Grid::cellSize))
        .Property("spacing", Getter(&Grid::spacing))
        .Property("constraint", Getter(&Grid::constraint))
        .Property("constraintCount", Getter(&Grid::constraintCount))
        .Operation("startCorner", Setter<Grid::Corner>(&Grid::startCorner))
        .Operation("startAxis", Setter<Grid::Axis>(&Grid::startAxis))
        .Operation("cellSize", Setter<platform::Vector2>(&Grid::cellSize))
        .Operation("spacing", Setter<platform::Vector2>(&Grid::spacing))
        .Operation("constraint", Setter<Grid::Constraint>(&Grid::constraint))
        .Operation("constraintCount", Setter<int32_t>(&Grid::constraintCount))
        .Done();
}

// n cells need n * cell + (n - 1) * gap, so n is at most (length + gap) / (cell + gap). A length
// of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3; the 0.001 keeps such an exact fit
// from rounding down to 2.
int32_t AutoExpandGridLayoutGroup::CellsThatFit(float length, float cell, float gap) {
    // A step of zero or less would divide by zero or count backwards, so the count is treated as
    // unbounded; SetLayoutVertical later clamps it by the number of children.
    if (cell + gap <= 0) return std::numeric_limits<int32_t>::max();
    const float fit = std::floor((length + gap + 0.001f) / (cell + gap));
    // Beyond the int range only on absurd sizes; keep the count finite.
    if (!(fit < 2147483520.0f)) return std::numeric_limits<int32_t>::max();
    // A cell longer than the space still gets one place, which also keeps the result usable as a
    // divisor.
    return std::max(1, int32_t(fit));
}

// ---- Input steps ---------------------------------------------------------------------

void AutoExpandGridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int32_t n = int32_t(rectChildren().size());
    int32_t minColumns = 1, preferredColumns = 1;
    switch (m_Constraint) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = count();
            break;
        case Constraint::FixedRowCount:
            // Seven children in 3 rows need 3 columns, the last of them partly filled.
            minColumns = preferredColumns = CeilIsh(n, count());
            break;
        case Constraint::Flexible:
            minColumns = 1;
            // The preferred shape is close to a square: 10 children give a root of about 3.16, so
            // 4 columns.
            preferredColumns = int32_t(std::ceil(std::sqrt(float(n))));
            break;
    }
    const float pad = float(padding().horizontal());
    const float step = m_CellSize.x + m_Spacing.x;
    // Each step includes a gap after its cell, so one spacing comes off for the last column: 3
    // columns of 100 with spacing 10 and padding 20 give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + step * float(minColumns) - m_Spacing.x,
                          pad + step * float(preferredColumns) - m_Spacing.x, -1, 0);
}

void AutoExpandGridLayoutGroup::CalculateLayoutInputVertical() {
    const int32_t n = int32_t(rectChildren().size());
    int32_t minRows = 1;
    switch (m_Constraint) {
        case Constraint::FixedColumnCount:
            minRows = CeilIsh(n, count());
            break;
        case Constraint::FixedRowCount:
            minRows = count();
            break;
        case Constraint::Flexible: {
            // The row count follows from how many columns the present width holds: 320 inside the
            // padding fits 3 cells of 100 with gaps of 10, so 7 children need 3 rows.
            const float width = rectSize().x - float(padding().horizontal());
            const int32_t columns = CellsThatFit(width, m_CellSize.x, m_Spacing.x);
            minRows = CeilDiv(n, columns);
            break;
        }
    }
    const float height =
        float(padding().vertical()) + (m_CellSize.y + m_Spacing.y) * float(minRows) - m_Spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

// ---- Placement steps -----------------------------------------------------------------

void AutoExpandGridLayoutGroup::SetLayoutHorizontal() {
    // Take over each cell's anchors and size; the vertical step places them.
    for (const auto& ref : rectChildren()) {
        platform::ui::RectTransform* child = ref.get();
        if (!child) continue;
        child->anchorMin({0, 1});
        child->anchorMax({0, 1});
        // This is the authored size; SetLayoutVertical passes the final, possibly stretched, size
        // to SetChildAlongAxis.
        child->sizeDelta(m_CellSize);
    }
}

void AutoExpandGridLayoutGroup::SetLayoutVertical() {
    const auto& children = rectChildren();
    const int32_t n = int32_t(children.size());
    // The clamps below use n as their upper bound with 1 as the lower, and std::clamp is undefined
    // when the bounds cross.
    if (n == 0) return;
    const platform::Vector2 size = rectSize();

    int32_t cellsX = 1, cellsY = 1;
    switch (m_Constraint) {
        case Constraint::FixedColumnCount:
            cellsX = count();
            cellsY = CeilIsh(n, cellsX);
            break;
        case Constraint::FixedRowCount:
            cellsY = count();
            cellsX = CeilIsh(n, cellsY);
            break;
        case Constraint::Flexible:
            cellsX =
                CellsThatFit(size.x - float(padding().horizontal()), m_CellSize.x, m_Spacing.x);
            cellsY = CellsThatFit(size.y - float(padding().vertical()), m_CellSize.y, m_Spacing.y);
            break;
    }

    // perLine is where the index wraps; actualX and actualY are the columns and rows really
    // occupied. With 5 by 4 cells fitting and 3 children along the horizontal axis, perLine stays
    // 5 but the block is 3 by 1. Offsets, mirroring and stretching use the occupied counts, so
    // empty columns take no share, and an unbounded count from CellsThatFit comes down to at most
    // n.
    int32_t perLine, actualX, actualY;
    if (m_StartAxis == Axis::Horizontal) {
        perLine = std::max(cellsX, 1);
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, std::max(CeilDiv(n, perLine), 1));
    } else {
        perLine = std::max(cellsY, 1);
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, std::max(CeilDiv(n, perLine), 1));
    }

    const platform::Vector2 required(
        float(actualX) * m_CellSize.x + float(actualX - 1) * m_Spacing.x,
        float(actualY) * m_CellSize.y + float(actualY - 1) * m_Spacing.y);
    const platform::Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));

    const bool right = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
    const bool lower = m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight;
    const float fullHeight = n == 1 ? size.y / float(count()) : size.y;
    // The gaps come off before the rest is shared: a width of 350 with spacing 10 and 3 columns
    // gives (350 - 20) / 3 = 110 each. The clamps above keep both divisors at 1 or more.
    const float expandedWidth = (size.x - m_Spacing.x * float(actualX - 1)) / float(actualX);
    const float expandedHeight = (fullHeight - m_Spacing.y * float(actualY - 1)) / float(actualY);
    const bool stretchX = expandSetting == ExpandSetting::x || expandSetting == ExpandSetting::both;
    const bool stretchY = expandSetting == ExpandSetting::y || expandSetting == ExpandSetting::both;
    const float width = stretchX ? expandedWidth : m_CellSize.x;
    const float height = stretchY ? expandedHeight : m_CellSize.y;

    for (int32_t i = 0; i < n; ++i) {
        int32_t px, py;
        // With perLine 3, child 5 lands in column 2, row 1 on the horizontal axis, and in column
        // 1, row 2 on the vertical one.
        if (m_StartAxis == Axis::Horizontal) {
            px = i % perLine;
            py = i / perLine;
        } else {
            px = i / perLine;
            py = i % perLine;
        }
        // Mirroring counts from the occupied columns: of 3, column 0 becomes 2, so a partly filled
        // last row leaves its hole on the left.
        if (right) px = actualX - 1 - px;
        if (lower) py = actualY - 1 - py;
        platform::ui::RectTransform* child = children[size_t(i)].get();
        SetChildAlongAxis(child, 0, start.x + (width + m_Spacing.x) * float(px), width);
        SetChildAlongAxis(child, 1, start.y + (height + m_Spacing.y) * float(py), height);
    }
}

}  // namespace ZAROZURIV::Utils::MiniComponents::UI
