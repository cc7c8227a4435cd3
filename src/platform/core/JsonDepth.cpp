/*
 * Scans the text once, tracking only bracket depth and string state, so deep nesting costs no
 * stack; it does not check that the text is valid JSON.
 */
#include "platform/core/JsonDepth.h"

namespace platform {

size_t JsonNestingDepth(std::string_view text, size_t stop) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest >= stop) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace platform
