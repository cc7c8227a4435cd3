/*
 * Schedules layout passes and gives derived groups the helpers to measure and place children.
 * Activation puts a group on a shared list and marks it dirty; RunDueLayouts() walks that list by
 * depth and calls Rebuild() where NeedsLayout() holds. Rebuild() runs the virtual steps, then
 * stores a signature of the group's size and layout children, and a later mismatch makes the pass
 * due again without anyone calling SetDirty().
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cstring>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform::ui {
namespace {

std::vector<LayoutGroup*>& ActiveList() {
    static std::vector<LayoutGroup*> list;
    return list;
}

// A disabled LayoutElement is passed over, so its ignoreLayout has no effect; one enabled element
// that sets it is enough to leave the child out.
bool TakesPart(const SceneObject& child) {
    if (!child.activeInHierarchy() || !child.GetComponent<RectTransform>()) return false;
    for (auto* e : child.GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout) return false;
    return true;
}

// The result depends on the order of the values, so the signature reacts to reordered siblings as
// well as to added or removed ones.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// Counts the object itself: a root gives 1, null gives 0.
size_t Depth(const SceneObject* o) {
    size_t d = 0;
    for (; o; o = o->parent()) ++d;
    return d;
}

}  // namespace

void RegisterLayoutGroup(platform::TypeRegistry& registry) {
    RegisterRecord<RectOffset>(registry, "UI::RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom)
        .Done();
    RegisterType<LayoutElement>(registry, "UI::LayoutElement")
        .Base<Component>()
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Done();
    RegisterType<LayoutGroup>(registry, "UI::LayoutGroup")
        .Base<Component>()
        .Abstract()
        .Field("padding", &LayoutGroup::padding_)
        .Field("childAlignment", &LayoutGroup::childAlignment_)
        .Done();
}

// ---- Steps ------------------------------------------------------------------------

void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren(rectChildren_);
}

void LayoutGroup::CollectChildren(std::vector<Ref<RectTransform>>& out) const {
    out.clear();
    const SceneObject* o = sceneObject();
    if (!o) return;
    for (size_t i = 0; i < o->childCount(); ++i) {
        const SceneObject* child = o->child(i);
        if (TakesPart(*child)) out.emplace_back(child->GetComponent<RectTransform>());
    }
}

// A step is virtual and may destroy this group, so the handle is checked after each one before any
// member is touched again. The signature is taken last, so size or child changes made by the steps
// themselves do not make another pass due.
void LayoutGroup::Rebuild() {
    const Ref<LayoutGroup> self(this);
    CalculateLayoutInputHorizontal();
    if (!self) return;
    CalculateLayoutInputVertical();
    if (!self) return;
    SetLayoutHorizontal();
    if (!self) return;
    SetLayoutVertical();
    if (!self) return;
    dirty_ = false;
    signature_ = Signature();
}

uint64_t LayoutGroup::Signature() const {
    uint64_t h = 0x51ed270b27e1a5c3ULL;
    const Vector2 size = rectSize();
    uint32_t bits[2];
    // Compares the exact bits of the two floats, so even the smallest change of size counts.
    std::memcpy(bits, &size, sizeof(bits));
    h = Mix(h, bits[0]);
    h = Mix(h, bits[1]);
    if (const SceneObject* o = sceneObject())
        for (size_t i = 0; i < o->childCount(); ++i) {
            const SceneObject* child = o->child(i);
            if (!TakesPart(*child)) continue;
            h = Mix(h, child->handle().slot);
            h = Mix(h, child->handle().generation);
        }
    return h;
}

bool LayoutGroup::NeedsLayout() const {
    return dirty_ || Signature() != signature_;
}

// ---- Helpers ---------------------------------------------------------------------

RectTransform* LayoutGroup::rectTransform() const {
    return GetComponent<RectTransform>();
}

Vector2 LayoutGroup::rectSize() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect().size() : Vector2(0, 0);
}

// The anchor values form a grid of three columns, row by row from the top. Value 5 has row 5 / 3 =
// 1 and column 5 % 3 = 2, which gives 0.5 vertically and 1 horizontally.
float LayoutGroup::GetAlignmentOnAxis(int32_t axis) const {
    const int32_t a = int32_t(childAlignment_);
    return axis == 1 ? float(a / 3) * 0.5f : float(a % 3) * 0.5f;
}

// For a group 200 wide with padding 10 on both sides and a block of 100, the surplus is 80;
// centred, the block starts at 10 + 80 * 0.5 = 50. A block that is too long gives a negative
// surplus, which moves a centred or trailing block ahead of the leading padding.
float LayoutGroup::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding) const {
    const size_t ax = Axis(axis);
    const float required =
        requiredSpaceWithoutPadding + float(ax == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rectSize()[int(ax)];
    const float surplus = available - required;
    return float(ax == 0 ? padding_.left : padding_.top) +
           surplus * GetAlignmentOnAxis(int32_t(ax));
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int32_t axis) {
    const size_t ax = Axis(axis);
    totalMin_[ax] = totalMin;
    totalPreferred_[ax] = totalPreferred;
    totalFlexible_[ax] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int32_t axis, float pos) {
    if (!child) return;
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[int(Axis(axis))]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int32_t axis, float pos, float size) {
    if (!child) return;
    const int ax = int(Axis(axis));
    // Anchor to the leading edge: left for x, top for y.
    Vector2 lo = child->anchorMin(), hi = child->anchorMax();
    // With both anchors on the same edge, the parent's size adds nothing on this axis and
    // sizeDelta is the child's size itself. The other axis keeps its anchors, size and position.
    lo[ax] = hi[ax] = ax == 0 ? 0.0f : 1.0f;
    child->anchorMin(lo);
    child->anchorMax(hi);
    Vector2 sd = child->sizeDelta();
    sd[ax] = size;
    child->sizeDelta(sd);
    const Vector2 pivot = child->pivot();
    Vector2 p = child->anchoredPosition();
    // The anchored position refers to the pivot, and y grows upwards while pos counts down from
    // the top. With pos 10, size 40 and a centred pivot, x becomes 10 + 20 = 30 and y becomes -10
    // - 20 = -30.
    p[ax] = ax == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y);
    child->anchoredPosition(p);
}

// ---- Scheduling -------------------------------------------------------------------

void LayoutGroup::OnActivate() {
    auto& list = ActiveList();
    // The check keeps a group from being listed twice if it is activated again while still on the
    // list.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    SetDirty();
}

void LayoutGroup::OnDeactivate() {
    auto& list = ActiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Also removes the group here, so the list of raw pointers keeps no entry for a destroyed group
// that is still on it.
LayoutGroup::~LayoutGroup() {
    auto& list = ActiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<LayoutGroup*>& LayoutGroup::activeGroups() {
    return ActiveList();
}

void LayoutGroup::RunDueLayouts() {
    auto& list = ActiveList();
    if (list.empty()) return;
    // Parents first, so a child group sees the size its parent gave it. A
    // pass may activate or destroy groups, so walk handles of a sorted copy.
    struct Entry {
        size_t depth, index;
        Ref<LayoutGroup> group;
    };
    thread_local std::vector<Entry> order;  // kept between frames: no allocation when idle
    order.clear();
    for (size_t i = 0; i < list.size(); ++i)
        order.push_back({Depth(list[i]->sceneObject()), i, Ref<LayoutGroup>(list[i])});
    // std::sort does not keep the order of equal entries, so the list index settles ties and
    // groups of one depth run in activation order.
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
    });
    // Whether a pass is due is asked only at the group's turn, after its ancestors have placed
    // their children. Groups destroyed or deactivated by an earlier pass are skipped; groups
    // activated meanwhile are not in the copy and wait for the next call.
    for (const Entry& e : order)
        if (LayoutGroup* g = e.group.get(); g && g->isActiveAndEnabled() && g->NeedsLayout())
            g->Rebuild();
}

}  // namespace platform::ui
