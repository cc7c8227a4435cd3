// Reading a whole file that comes from outside (content, scenarios, settings)
// with a size limit. Only regular files are read: a device, a FIFO or a folder
// is refused at once, so "/dev/zero" cannot eat memory and a FIFO cannot hang
// the game. Loaders call it instead of opening streams themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// False with the reason (for the caller to put after the file's name):
// missing, not a regular file, larger than maxBytes, or unreadable.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                     std::string& error);
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                     std::string& error);

}  // namespace platform
