/*
 * Runs once during static initialisation to put the component and its three operations into the
 * type registry under their string names.
 */
#include "events/Probe.h"

#include "platform/core/TypeRegistry.h"

namespace events_test {
namespace {
const bool registered =
    platform::RegisterType<Probe>(platform::TypeRegistry::Instance(), "EventsTest::Probe")
        .Base<platform::Component>()
        .Operation("Hit", &Probe::Hit)
        .Operation("HitInt", &Probe::HitInt)
        .Operation("HitString", &Probe::HitString)
        .Done();
}  // namespace
}  // namespace events_test
