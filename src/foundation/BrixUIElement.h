// BrixUIElement: base of the toolkit's and the game's UI components. On
// creation it runs the virtual Initialize, which caches the UI rectangle of its
// own scene object; deriving classes that need the rectangle call the base's
// Initialize first.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace ZAROZURIV::UI {

class BrixUIElement : public platform::Component {
  public:
    void OnCreate() override;
    virtual void Initialize();

    // Nothing until the on-creation handler has run.
    platform::ui::RectTransform* rectTransform() const { return rectTransform_.get(); }

  protected:
    platform::Ref<platform::ui::RectTransform> rectTransform_;
};

}  // namespace ZAROZURIV::UI
