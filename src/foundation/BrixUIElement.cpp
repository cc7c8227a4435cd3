/*
 * Gives UI components their rectangle by looking it up once, through the virtual Initialize, when
 * the component is created.
 */
#include "foundation/BrixUIElement.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::UI {

void BrixUIElement::OnCreate() {
    Initialize();
}

void BrixUIElement::Initialize() {
    // An override that skips this base version leaves rectTransform() with nothing.
    rectTransform_ = GetComponent<platform::ui::RectTransform>();
}

static const bool registered = platform::RegisterType<BrixUIElement>("ZAROZURIV::UI::BrixUIElement")
                                   .Base<platform::Component>()
                                   .Abstract()
                                   .Done();

}  // namespace ZAROZURIV::UI
