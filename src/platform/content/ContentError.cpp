#include "platform/content/ContentError.h"

namespace platform {

std::string ContentError::ToString() const {
    std::string s = file.empty() ? std::string("<content>") : file;
    if (!location.empty()) s += " at " + location;
    if (!objectPath.empty()) s += " (object " + objectPath + ")";
    s += ": " + message;
    return s;
}

std::string FormatErrors(const std::vector<ContentError>& errors) {
    std::string out;
    for (auto& e : errors) {
        if (!out.empty()) out += '\n';
        out += e.ToString();
    }
    return out;
}

}  // namespace platform
