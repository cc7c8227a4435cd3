/*
 * Passes a health reading to the slider as it comes, with no scaling or clamping here; without a
 * slider the call does nothing.
 */
#include "horse/HealthBarDisplay.h"

#include "platform/core/TypeRegistry.h"

void HealthBarDisplay::UpdateUI(float currentHealth) {
    if (auto* s = slider.get()) s->value(currentHealth);
}

namespace {
const bool registered = platform::RegisterType<HealthBarDisplay>("HealthBarDisplay")
                            .Base<platform::Component>()
                            .Field("slider", &HealthBarDisplay::slider)
                            .Operation("UpdateUI", &HealthBarDisplay::UpdateUI)
                            .Done();
}  // namespace
