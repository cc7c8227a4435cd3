// Nesting limits for JSON read from outside (scenarios, settings). The JSON
// library parses iteratively, but its dump() and any recursive walk of ours
// would overflow the stack on "[[[[...]]]]", so readers refuse deep text
// before parsing it.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Far deeper than any file of the game (a scenario step nests about five levels).
constexpr size_t kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in the text (brackets inside
// strings do not count), counting no further than `stop`.
size_t JsonNestingDepth(std::string_view text, size_t stop = kMaxJsonDepth + 1);

}  // namespace platform
