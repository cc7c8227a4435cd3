// Checks of the type registry itself, for `horsegame validate` and tests: a
// registration that content cannot use (a component type whose Base<> chain
// does not reach platform::Component, a field of an unregistered enumeration,
// record or reference type) is reported here instead of at some later load.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace platform {

// One message per problem, naming the type and the field or operation.
std::vector<std::string> CheckRegisteredType(const TypeInfo& type);
std::vector<std::string> CheckRegistry();

}  // namespace platform
