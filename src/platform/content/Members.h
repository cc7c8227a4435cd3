// Members by name: reads a registered field or property, writes a field, or
// calls a registered operation along a dotted path that follows references,
// records and list elements ("coins.statValue", "levels[2].score",
// "StatsUIManager.UpdateUI"). On a scene object a segment may also name one of
// its components by type. Used by the scenario runner and debugging tools.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Value.h"

namespace platform {

// The value at the end of the path (a scalar, enumeration member or reference;
// "Count" after a list gives its length). False with a message on a bad path.
bool ReadMember(Object& start, std::string_view path, Value& out, std::string* error = nullptr);
// Sets the field at the end of the path; the value must be of the field's kind.
bool WriteMember(Object& start, std::string_view path, const Value& value,
                 std::string* error = nullptr);
// Calls the operation named by the last segment on the object the rest leads
// to; the overload is chosen by the argument's kind (none for no argument).
bool CallMember(Object& start, std::string_view path, const Value& argument = {},
                std::string* error = nullptr);

}  // namespace platform
