// The name a damaged file is moved aside to before a fresh one replaces it:
// "<file>.corrupt-<date>-<time>", numbered (-2, -3, ...) while `taken` says a
// name is in use. The preference store and the save file both keep their
// unreadable files this way, so a player's data is never simply deleted.
#pragma once

#include <functional>
#include <string>

namespace platform {

std::string CorruptAsideName(const std::string& path,
                             const std::function<bool(const std::string&)>& taken);

}  // namespace platform
