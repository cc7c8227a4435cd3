// AutoExpandGridLayoutGroup: a grid of fixed-size cells, like the engine's
// grid layout (start corner, start axis, cell size, spacing, a constraint on
// columns or rows), whose cells may be stretched to the group's rectangle:
// expandSetting x stretches their width, y their height, both both. The
// stretched size shares the whole rectangle (padding not taken off) among
// the actual columns or rows; a group with a single child gives it the
// height / constraintCount share.
//
// Scene use: on a UI element whose children are the cells. Two columns of
// shop items filling the panel's width is constraint FixedColumnCount,
// constraintCount 2, expandSetting x, cellSize.y the item height.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace ZAROZURIV::Utils::MiniComponents::UI {

class AutoExpandGridLayoutGroup : public platform::ui::LayoutGroup {
  public:
    enum class ExpandSetting : int32_t { x = 0, y = 1, both = 2, none = 3 };
    enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    ExpandSetting expandSetting = ExpandSetting::x;

    // ---- Properties: a change marks the layout for recalculation
    Corner startCorner() const { return m_StartCorner; }
    void startCorner(Corner v) { SetProperty(m_StartCorner, v); }
    Axis startAxis() const { return m_StartAxis; }
    void startAxis(Axis v) { SetProperty(m_StartAxis, v); }
    platform::Vector2 cellSize() const { return m_CellSize; }
    void cellSize(platform::Vector2 v) { SetProperty(m_CellSize, v); }
    platform::Vector2 spacing() const { return m_Spacing; }
    void spacing(platform::Vector2 v) { SetProperty(m_Spacing, v); }
    Constraint constraint() const { return m_Constraint; }
    void constraint(Constraint v) { SetProperty(m_Constraint, v); }
    int32_t constraintCount() const { return m_ConstraintCount; }
    void constraintCount(int32_t v) { SetProperty(m_ConstraintCount, v < 1 ? 1 : v); }

    // ---- The four steps
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  protected:
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    platform::Vector2 m_CellSize{100, 100};
    platform::Vector2 m_Spacing{0, 0};
    Constraint m_Constraint = Constraint::Flexible;
    int32_t m_ConstraintCount = 2;

  private:
    // The constraint count as used in the maths: content may author 0 or less.
    int32_t count() const { return m_ConstraintCount < 1 ? 1 : m_ConstraintCount; }
    // How many cells of `cell` fit along `length` with `gap` between them.
    static int32_t CellsThatFit(float length, float cell, float gap);

    friend void RegisterAutoExpandGridLayoutGroup(platform::TypeRegistry& registry);
};

}  // namespace ZAROZURIV::Utils::MiniComponents::UI
