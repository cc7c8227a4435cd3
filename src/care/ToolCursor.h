// ToolCursor: the cursor image of a washing tool (Soap, Shower). It follows the
// pointer every frame, and shows while its tool is active once the pointer has
// been seen: moved or pressed since the tool first woke, or held when it wakes.
// Before that the pointer's place is unknown, and the image would sit half off
// the screen's corner.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace Game {

class ToolCursor {
  public:
    void Activate(const platform::Ref<platform::ui::RectTransform>& image);
    void Deactivate(const platform::Ref<platform::ui::RectTransform>& image);
    void Update(const platform::Ref<platform::ui::RectTransform>& image);

  private:
    bool seen_ = false;
    bool woke_ = false;
    platform::Vector2 wokeAt_{0, 0};  // the pointer's place when the tool first woke
};

}  // namespace Game
