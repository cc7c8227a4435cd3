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

    // ---- One game per folder (app/DataFolderLock.cpp)
    // Takes the folder for the rest of this process's life: a lock file with a
    // kernel lock (flock), which the kernel drops however the process ends, so
    // a killed game never leaves the folder locked. False with a message
    // naming the holder when another process has it. Taking it also removes
    // the temporary files of saves that a killed game left unfinished.
    static bool Lock(std::string& error);
    // Whether another process holds `folder` (default: the data folder);
    // `holder` gets its process id as the lock file records it.
    static bool InUseByAnother(const std::string& folder = "", std::string* holder = nullptr);
    // Lets go of the folder (tests; a game holds it until it ends).
    static void Unlock();
    static constexpr const char* kLockFile = "horsegame.lock";

    static constexpr const char* kEnvironmentVariable = "HORSEGAME_DATA_DIR";
    static constexpr const char* kOrganisation = "horsegame";
    static constexpr const char* kApplication = "horsegame";
};

}  // namespace platform
