// The two grid layouts: counts from the children, fitted cells, placement
// (inactive children leaving the last cell empty), stretched cells, corners
// and axes, the layout input they report, and their change tracking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Authoring.h"
#include "platform/scene/Engine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/AutoExpandGridLayoutGroup.h"
#include "ui/FlexibleGridLayoutGroup.h"

using namespace platform;
using ZAROZURIV::UI::Layout::FitType;
using ZAROZURIV::UI::Layout::FlexibleGridLayoutGroup;
using Auto = ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup;

namespace {

// Where a child sits in its group: leading edges from the group's left and
// top edges, and its size.
struct Cell {
    // Top grows downwards, the opposite of anchoredPosition's y, so rows further down have larger
    // values.
    float left, top, width, height;
};

// Undoes the pivot to get from the pivot point to the leading edges. A child of 100 x 100 with
// pivot (0.5, 0.5) at (150, -50) gives left 150 - 50 = 100 and top 50 - 50 = 0. The result is
// relative to the group only while the child's position is measured from the group's top left
// corner.
Cell CellOf(const ui::RectTransform& child) {
    const Vector2 p = child.anchoredPosition(), size = child.sizeDelta(), pivot = child.pivot();
    return {p.x - size.x * pivot.x, -p.y - size.y * (1 - pivot.y), size.x, size.y};
}

// The tolerance absorbs rounding in fractional sizes such as 93.33, and the label tells which
// child failed when this runs in a loop.
void ExpectCell(const ui::RectTransform& child, Cell want, const std::string& what) {
    const Cell got = CellOf(child);
    EXPECT_NEAR(got.left, want.left, 1e-3f) << what;
    EXPECT_NEAR(got.top, want.top, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// A group of kind G, `size` big, with n children that have rectangles.
template <typename G>
struct Grid {
    // Builds the whole tree before placing it. The group, object and cells pointers are views into
    // objects the engine owns, so the engine must outlive the grid.
    Grid(Engine& engine, Vector2 size, int n) {
        auto root = std::make_unique<SceneObject>("Grid");
        root->AddComponent<ui::RectTransform>()->sizeDelta(size);
        group = root->AddComponent<G>();
        for (int i = 0; i < n; ++i) {
            auto child = std::make_unique<SceneObject>("Cell" + std::to_string(i));
            // Taken before the child is moved into the root. Moving the unique_ptr leaves the
            // object where it is, so the pointer stays valid, and cells[i] is the i-th child in
            // sibling order.
            cells.push_back(child->AddComponent<ui::RectTransform>());
            root->AddChild(std::move(child));
        }
        object = engine.Place(std::move(root));
    }
    G* group = nullptr;
    SceneObject* object = nullptr;
    std::vector<ui::RectTransform*> cells;
};

// ---- Flexible grid -------------------------------------------------------------------

TEST(FlexibleGrid, UniformWithFiveChildrenFillsThreeByTwoWithTheLastCellEmpty) {
    Engine engine;
    Grid<FlexibleGridLayoutGroup> grid(engine, {300, 200}, 5);
    // Layout is requested directly, with no frame stepped, so the results can be read straight
    // after the call.
    grid.group->Rebuild();
    // The square root of 5 rounds up to 3 columns, and 5 children in threes need 2 rows. The cell
    // is then 300 / 3 by 200 / 2, which is 100 x 100.
    EXPECT_EQ(grid.group->columns, 3);
    EXPECT_EQ(grid.group->rows, 2);
    EXPECT_TRUE(grid.group->fitX);
    EXPECT_TRUE(grid.group->fitY);
    EXPECT_EQ(grid.group->cellSize, Vector2(100, 100));
    const Cell want[] = {{0, 0, 100, 100},
                         {100, 0, 100, 100},
                         {200, 0, 100, 100},
                         {0, 100, 100, 100},
                         {100, 100, 100, 100}};
    for (int i = 0; i < 5; ++i) ExpectCell(*grid.cells[i], want[i], "cell " + std::to_string(i));
}

TEST(FlexibleGrid, FittedCellsShareTheRectangleLessSpacingAndPadding) {
    Engine engine;
    Grid<FlexibleGridLayoutGroup> grid(engine, {320, 230}, 6);
    // Width settles the columns first and derives the rows from them; the Height case in the next
    // test works the other way round.
    grid.group->fitType = FitType::Width;
    grid.group->spacing = {10, 20};
    grid.group->padding({5, 15, 10, 0});
    grid.group->Rebuild();
    // ceil(sqrt 6) = 3 columns, then rows = ceil(6 / 3) = 2.
    ASSERT_EQ(grid.group->columns, 3);
    ASSERT_EQ(grid.group->rows, 2);
    // Each column bears an equal share of the gaps and of the side padding: 106.67 - 6.67 - 1.67 -
    // 5 = 93.33. The height follows the same pattern: 115 - 10 - 5 - 0 = 100.
    const float w = 320.0f / 3 - (10.0f / 3) * 2 - 5.0f / 3 - 15.0f / 3;  // 93.33
    const float h = 230.0f / 2 - (20.0f / 2) * 1 - 10.0f / 2 - 0.0f;      // 100
    EXPECT_NEAR(grid.group->cellSize.x, w, 1e-4f);
    EXPECT_NEAR(grid.group->cellSize.y, h, 1e-4f);
    // Index 4 is column 1, row 1. Its left edge is 5 + 103.33 = 108.33 and its top edge is 10 +
    // 120 = 130, so padding is added once and spacing once per cell passed.
    ExpectCell(*grid.cells[4], {5 + (w + 10), 10 + (h + 20), w, h}, "cell 4");
}

TEST(FlexibleGrid, FixedCountsFindTheOtherCountAndKeepTheAuthoredFit) {
    const struct {
        const char* name;
        FitType type;
        int32_t rows, columns;  // authored
        // Expected for ten children. Four fixed columns need ceil(10 / 4) = 3 rows, and four fixed
        // rows need 3 columns. Height takes ceil(sqrt 10) = 4 rows and then ceil(10 / 4) = 3
        // columns.
        int32_t wantRows, wantColumns;
    } cases[] = {{"FixedColumns", FitType::FixedColumns, 0, 4, 3, 4},
                 {"FixedRows", FitType::FixedRows, 4, 0, 4, 3},
                 {"Height", FitType::Height, 0, 0, 4, 3}};
    for (const auto& c : cases) {
        Engine engine;
        Grid<FlexibleGridLayoutGroup> grid(engine, {400, 300}, 10);
        grid.group->fitType = c.type;
        grid.group->rows = c.rows;
        grid.group->columns = c.columns;
        // Written so that a fitted type visibly overwrites it and a fixed type visibly keeps it.
        grid.group->cellSize = {50, 40};
        grid.group->Rebuild();
        EXPECT_EQ(grid.group->rows, c.wantRows) << c.name;
        EXPECT_EQ(grid.group->columns, c.wantColumns) << c.name;
        // The fixed types leave fitX and fitY as authored, here unset, while Height turns both on
        // itself.
        const bool fitted = c.type == FitType::Height;
        EXPECT_EQ(grid.group->fitX, fitted) << c.name;
        EXPECT_EQ(grid.group->fitY, fitted) << c.name;
        if (!fitted) {
            EXPECT_EQ(grid.group->cellSize, Vector2(50, 40)) << c.name;
            // The tenth child: row 9 / columns, column 9 % columns.
            const int col = 9 % c.wantColumns, row = 9 / c.wantColumns;
            // With 4 columns the tenth child is in column 1, row 2, at (50, 80). With 3 columns it
            // is in column 0, row 3, at (0, 120).
            ExpectCell(*grid.cells[9], {50.0f * col, 40.0f * row, 50, 40}, c.name);
        }
    }
}

TEST(FlexibleGrid, InactiveChildrenCountButLeaveTheirCellAtTheEnd) {
    Engine engine;
    Grid<FlexibleGridLayoutGroup> grid(engine, {300, 200}, 5);
    // Two different counts are at work: the grid's dimensions use all five children, while the
    // cell index advances over active ones only. The child at index 4 therefore gets cell 3, which
    // is column 0 of row 1.
    grid.cells[1]->object().SetActive(false);
    grid.group->Rebuild();
    EXPECT_EQ(grid.group->columns, 3);  // five children counted
    ExpectCell(*grid.cells[2], {100, 0, 100, 100}, "moves up into cell 1");
    ExpectCell(*grid.cells[4], {0, 100, 100, 100}, "ends in cell 3; cell 4 stays empty");
}

TEST(FlexibleGrid, AnEmptyGroupOrAZeroCountGivesFiniteCells) {
    Engine engine;
    Grid<FlexibleGridLayoutGroup> empty(engine, {300, 200}, 0);
    empty.group->Rebuild();
    // With no children the cell is the full rectangle, as if there were one row and one column.
    // Dividing by a count of zero would give infinite sizes.
    EXPECT_EQ(empty.group->cellSize, Vector2(300, 200));

    Grid<FlexibleGridLayoutGroup> zero(engine, {300, 200}, 3);
    zero.group->fitType = FitType::FixedColumns;
    zero.group->columns = 0;
    // A fixed type does not turn this on, so it is set by hand to make the width depend on the
    // zero column count. Treated as one column, three children need 3 rows and the cell is 300 / 1
    // wide.
    zero.group->fitX = true;
    zero.group->Rebuild();
    EXPECT_EQ(zero.group->rows, 3);
    EXPECT_EQ(zero.group->cellSize.x, 300.0f);
}

// ---- Auto-expanding grid -------------------------------------------------------------

TEST(AutoExpandGrid, TwoFixedColumnsStretchToHalfTheWidthLessTheGap) {
    Engine engine;
    Grid<Auto> grid(engine, {400, 600}, 10);
    grid.group->constraint(Auto::Constraint::FixedColumnCount);
    grid.group->constraintCount(2);
    grid.group->spacing({10, 5});
    grid.group->Rebuild();
    for (int i = 0; i < 10; ++i) {
        const float left = i % 2 == 0 ? 0.0f : 205.0f;
        // Stretched width is (400 - 10) / 2 = 195, so the second column starts at 195 + 10 = 205.
        // Rows keep the height of 100 and repeat every 100 + 5 = 105.
        ExpectCell(*grid.cells[i], {left, 105.0f * float(i / 2), 195, 100},
                   "cell " + std::to_string(i));
    }
    // Layout input: two columns wide, five rows high.
    EXPECT_FLOAT_EQ(grid.group->minWidth(), 210);
    // The reported sizes use the authored cell of 100 and not the stretched 195: 2 x 100 + 10 =
    // 210 wide and 5 x 100 + 4 x 5 = 520 high. A negative flexible width asks for no extra space.
    EXPECT_FLOAT_EQ(grid.group->preferredWidth(), 210);
    EXPECT_FLOAT_EQ(grid.group->minHeight(), 520);
    EXPECT_FLOAT_EQ(grid.group->flexibleWidth(), -1);
}

TEST(AutoExpandGrid, ASingleChildGetsItsShareOfTheHeight) {
    Engine engine;
    Grid<Auto> grid(engine, {400, 300}, 1);
    grid.group->expandSetting = Auto::ExpandSetting::y;
    // The share comes from the constraint count and not from the number of children: one child
    // with a count of 2 gets 300 / 2 = 150, with its width left at 100.
    grid.group->constraintCount(2);
    grid.group->Rebuild();
    ExpectCell(*grid.cells[0], {0, 0, 100, 150}, "single");

    grid.group->expandSetting = Auto::ExpandSetting::both;
    grid.group->constraintCount(3);
    grid.group->Rebuild();
    // The height is 300 / 3 = 100, while the width is the full 400 because the single child makes
    // a single column.
    ExpectCell(*grid.cells[0], {0, 0, 400, 100}, "both, a third");
}

TEST(AutoExpandGrid, CornersMirrorAndTheStartAxisRunsTheCells) {
    const struct {
        const char* name;
        Auto::Corner corner;
        Auto::Axis axis;
        Auto::Constraint constraint;
        // Column and row of the three children.
        int at[3][2];
    } cases[] = {
        {"UpperLeftRows",
         Auto::Corner::UpperLeft,
         Auto::Axis::Horizontal,
         Auto::Constraint::FixedColumnCount,
         {{0, 0}, {1, 0}, {0, 1}}},
        {"LowerRightRows",
         Auto::Corner::LowerRight,
         Auto::Axis::Horizontal,
         Auto::Constraint::FixedColumnCount,
         {{1, 1}, {0, 1}, {1, 0}}},
        {"UpperRightRows",
         Auto::Corner::UpperRight,
         Auto::Axis::Horizontal,
         Auto::Constraint::FixedColumnCount,
         {{1, 0}, {0, 0}, {1, 1}}},
        {"UpperLeftColumns",
         Auto::Corner::UpperLeft,
         Auto::Axis::Vertical,
         Auto::Constraint::FixedRowCount,
         {{0, 0}, {0, 1}, {1, 0}}},
        {"LowerLeftColumns",
         Auto::Corner::LowerLeft,
         Auto::Axis::Vertical,
         Auto::Constraint::FixedRowCount,
         {{0, 1}, {0, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        Engine engine;
        Grid<Auto> grid(engine, {400, 400}, 3);
        // Without stretching, cells stay 100 x 100 and every expected position is a plain multiple
        // of 100.
        grid.group->expandSetting = Auto::ExpandSetting::none;
        grid.group->startCorner(c.corner);
        grid.group->startAxis(c.axis);
        grid.group->constraint(c.constraint);
        grid.group->Rebuild();
        // The 2 x 2 block stays at the group's top left even though the group is 400 wide. The
        // start corner only mirrors the order inside the block: for LowerRight, column and row
        // both become 1 minus their UpperLeft value, so the first child moves from (0, 0) to (1,
        // 1).
        for (int i = 0; i < 3; ++i)
            ExpectCell(*grid.cells[i], {100.0f * c.at[i][0], 100.0f * c.at[i][1], 100, 100},
                       std::string(c.name) + " cell " + std::to_string(i));
    }
}

TEST(AutoExpandGrid, FlexibleFitsColumnsToTheWidthAndTheBlockFollowsTheAlignment) {
    Engine engine;
    Grid<Auto> grid(engine, {350, 400}, 5);
    grid.group->expandSetting = Auto::ExpandSetting::none;
    grid.group->childAlignment(ui::TextAnchor::UpperCenter);
    grid.group->padding({10, 10, 0, 0});
    grid.group->Rebuild();
    // (350 - 20 + 0.001) / 100 -> 3 columns; the 300-wide block is centred.
    ExpectCell(*grid.cells[0], {25, 0, 100, 100}, "first");
    // Padding leaves 330 for a block of 300, and half of the spare 30 plus the left padding gives
    // 15 + 10 = 25. A partly filled row starts at the same left edge, since the block is centred
    // and not each row.
    ExpectCell(*grid.cells[3], {25, 100, 100, 100}, "second row");
    EXPECT_FLOAT_EQ(grid.group->minWidth(), 120);        // one column
    // Both widths include the 20 of side padding: 20 + 1 x 100 at the least, and 20 + 3 x 100
    // preferred. The height uses the columns that really fit, giving 2 rows of 100.
    EXPECT_FLOAT_EQ(grid.group->preferredWidth(), 320);  // ceil(sqrt 5) = 3
    EXPECT_FLOAT_EQ(grid.group->minHeight(), 200);       // ceil(5 / 3) rows
}

TEST(AutoExpandGrid, PropertiesMarkChangesAndKeepTheCountPositive) {
    Engine engine;
    Grid<Auto> grid(engine, {400, 400}, 2);
    grid.group->Rebuild();
    ASSERT_FALSE(grid.group->dirty());
    // Writing an equal value must not mark the group, otherwise content that sets its properties
    // repeatedly would force a new layout each time.
    grid.group->cellSize({100, 100});  // unchanged
    EXPECT_FALSE(grid.group->dirty());
    grid.group->constraintCount(0);
    // The setter raises 0 to 1, so code that goes through the property never stores a count of
    // zero.
    EXPECT_EQ(grid.group->constraintCount(), 1);
    EXPECT_TRUE(grid.group->dirty());

    // An authored count of 0 (content bypasses the property) still lays out.
    Grid<Auto> authored(engine, {400, 400}, 3);
    // The helper returns false when the field name is not registered or the value cannot be
    // written. Asserting on it keeps a renamed field from turning this into a test of the default
    // count.
    ASSERT_TRUE(uitest::SetField(*authored.group, "m_ConstraintCount", Value(int32_t(0))));
    authored.group->constraint(Auto::Constraint::FixedColumnCount);
    authored.group->Rebuild();
    // A stored zero is laid out as one column, so the third child sits in row 2 at 200 and takes
    // the full width of 400.
    ExpectCell(*authored.cells[2], {0, 200, 400, 100}, "one column");
}

}  // namespace
