// DataFolder: the persistent data folder where the preference store, the save
// file and snapshots live. SDL's preference-path layout on Linux
// (~/.local/share/horsegame/horsegame/), overridden by --data-dir or the
// HORSEGAME_DATA_DIR environment variable so tests never touch a player's data.
#pragma once

#include <string>

namespace platform {

class DataFolder {
public:
    // The folder, with a trailing slash, created if missing.
    static std::string Path();
    // Overrides the folder for the rest of the run (empty restores the default).
    static void SetOverride(std::string path);
    // True if a file can be created in the folder.
    static bool IsWritable(std::string* error = nullptr);

    static constexpr const char* kEnvironmentVariable = "HORSEGAME_DATA_DIR";
    static constexpr const char* kOrganisation = "horsegame";
    static constexpr const char* kApplication = "horsegame";
};

}  // namespace platform
