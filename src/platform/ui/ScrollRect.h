// ScrollRect: a scroll view. `content` moves inside `viewport` (its own
// rectangle when none is set); normalizedPosition says where, per axis 0..1:
// x 0 shows the content's left edge, 1 its right edge; y 0 its bottom, 1 its
// top. A change raises onValueChanged with the new position. Dragging moves
// the content with the pointer on the enabled axes, kept within its bounds.
// Linked scrollbars follow the position, and moving them moves the view.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace platform::ui {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    BindableEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return position_; }
    void normalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return position_.x; }
    void horizontalNormalizedPosition(float x) { normalizedPosition({x, position_.y}); }
    float verticalNormalizedPosition() const { return position_.y; }
    void verticalNormalizedPosition(float y) { normalizedPosition({position_.x, y}); }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnActivate() override;
    void OnDeactivate() override;

    // Puts the content where the position says (the UI system does it after layout).
    void ApplyToContent();

  private:
    struct Span {
        Matrix4 viewToScreen{1.0f};
        Vector2 viewMin{0, 0}, viewSize{0, 0}, contentMin{0, 0}, contentSize{0, 0};
    };
    bool Measure(Span& out) const;
    void SyncScrollbars();

    Vector2 position_{0, 1};
    Ref<Scrollbar> linkedH_, linkedV_;

    friend void RegisterScrollRect(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
