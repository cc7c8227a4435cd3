// SaveJson: a save state as canonical JSON, for `horsegame save dump` and
// `save write`. A dictionary is {"dict": {...}} with its keys sorted by code
// point, an int {"int": n}, a float {"float": f} (shortest form that reads
// back to the same float; "nan", "inf" and "-inf" for the values JSON lacks,
// a NaN losing its sign and payload),
// a SerializableVector3 {"vec3": [x, y, z]}; bools, strings and null are
// themselves. The same state always prints the same text.
#pragma once

#include <string>
#include <string_view>

#include "platform/nrbf/SaveValue.h"

namespace platform::nrbf {

// Pretty-printed with two spaces, ending in a newline.
std::string ToJson(const SaveDictionary& state);

// Parses the form above; the root must be a dictionary. False with `error`
// naming the place ("/dict/horse1/int: ...") when the text is not that form.
bool FromJson(std::string_view text, SaveDictionary& state, std::string& error);

}  // namespace platform::nrbf
