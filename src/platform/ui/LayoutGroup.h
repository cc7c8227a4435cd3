// LayoutGroup: the base of components that size and place their children.
//
// A layout pass runs four virtual steps in this order:
//   CalculateLayoutInputHorizontal()  (the base collects rectChildren())
//   CalculateLayoutInputVertical()
//   SetLayoutHorizontal()
//   SetLayoutVertical()
// The input steps report the group's minimum, preferred and flexible size per
// axis (SetLayoutInputForAxis); the placement steps put each child along an
// axis (SetChildAlongAxis). Axis 0 is horizontal, 1 vertical; positions along
// an axis are distances of the child's leading edge from the group's left
// (axis 0) or top (axis 1) inner edge, padding not included.
//
// The UI system runs the pass once per frame for a group that is marked dirty
// (SetDirty, or SetProperty on a value that changes), that has just been
// activated, or whose rectangle size or set of layout children has changed;
// parents before children. Rebuild() runs it at once. A derived class that
// overrides OnActivate or OnDeactivate calls the base's.
//
// Layout children: the active children with a RectTransform, minus those with
// a LayoutElement set to ignoreLayout, in sibling order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAnchor.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace platform::ui {

struct RectOffset {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Per-child layout settings; only ignoreLayout is read by the base.
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

  private:
    friend void RegisterLayoutGroup(platform::TypeRegistry& registry);
};

class LayoutGroup : public Component {
  public:
    const RectOffset& padding() const { return padding_; }
    void padding(const RectOffset& p) { SetProperty(padding_, p); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void childAlignment(TextAnchor a) { SetProperty(childAlignment_, a); }

    // ---- The four steps
    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}

    // Runs the four steps now.
    void Rebuild();
    void SetDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Whether the pass is due (dirty, or the size or the children changed).
    bool NeedsLayout() const;

    // ---- What the input steps reported
    float minWidth() const { return totalMin_[0]; }
    float preferredWidth() const { return totalPreferred_[0]; }
    float flexibleWidth() const { return totalFlexible_[0]; }
    float minHeight() const { return totalMin_[1]; }
    float preferredHeight() const { return totalPreferred_[1]; }
    float flexibleHeight() const { return totalFlexible_[1]; }
    float GetTotalMinSize(int32_t axis) const { return totalMin_[Axis(axis)]; }
    float GetTotalPreferredSize(int32_t axis) const { return totalPreferred_[Axis(axis)]; }
    float GetTotalFlexibleSize(int32_t axis) const { return totalFlexible_[Axis(axis)]; }

    // ---- Helpers for the steps
    // The layout children collected by the base's horizontal input step.
    const std::vector<Ref<RectTransform>>& rectChildren() const { return rectChildren_; }
    RectTransform* rectTransform() const;
    // The size of the group's own rectangle.
    Vector2 rectSize() const;
    // Leading offset of a block `requiredSpaceWithoutPadding` long on the
    // axis: the leading padding plus the surplus space times the alignment.
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: where childAlignment puts a block on the axis.
    float GetAlignmentOnAxis(int32_t axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                               int32_t axis);
    // Anchors the child to the leading edge of the axis and places it there.
    void SetChildAlongAxis(RectTransform* child, int32_t axis, float pos);
    void SetChildAlongAxis(RectTransform* child, int32_t axis, float pos, float size);

    template <typename T>
    void SetProperty(T& current, const T& value) {
        if (current == value) return;
        current = value;
        SetDirty();
    }

    void OnActivate() override;
    void OnDeactivate() override;
    ~LayoutGroup() override;

    // Active groups, in activation order.
    static const std::vector<LayoutGroup*>& activeGroups();
    // Runs the pass for every group that needs it, parents first.
    static void RunDueLayouts();

  protected:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

  private:
    static size_t Axis(int32_t axis) { return axis == 1 ? 1 : 0; }
    uint64_t Signature() const;
    void CollectChildren(std::vector<Ref<RectTransform>>& out) const;

    std::vector<Ref<RectTransform>> rectChildren_;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {-1, -1};
    bool dirty_ = true;
    uint64_t signature_ = 0;

    friend void RegisterLayoutGroup(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
