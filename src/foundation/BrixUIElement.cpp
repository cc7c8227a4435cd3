/*
 * Does its setup through a virtual call on creation and registers the type as abstract.
 */
#include "foundation/BrixUIElement.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::UI {

void BrixUIElement::OnCreate() {
    Initialize();
}

void BrixUIElement::Initialize() {
    // An override that skips this leaves rectTransform() with nothing to return.
    rectTransform_ = GetComponent<platform::ui::RectTransform>();
}

void RegisterBrixUIElement(platform::TypeRegistry& registry) {
    platform::RegisterType<BrixUIElement>(registry, "ZAROZURIV::UI::BrixUIElement")
        .Base<platform::Component>()
        .Abstract()
        .Done();
}

}  // namespace ZAROZURIV::UI
