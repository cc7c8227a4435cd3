/*
 * Registers Probe during static initialisation, so no test has to call anything first; the strings
 * are the names lookups by name must use.
 */
#include "support/Trace.h"

#include "platform/core/TypeRegistry.h"

namespace testing_support {

static const bool registered =
    platform::RegisterType<Probe>(platform::TypeRegistry::Instance(), "Test::Probe")
        .Base<platform::Component>()
        .Field("label", &Probe::label)
        .Field("recordFrames", &Probe::recordFrames)
        .Field("other", &Probe::other)
        .Operation("Ping", &Probe::Ping)
        .Done();

}  // namespace testing_support
