// BrixSaveSystem: the toolkit's save file at one authored path, driven by a
// GameDataManager on the same object or above it. Save merges: it reads the
// file, replaces the entries of the entities loaded now and keeps the others.
//
// Unlike the plain toolkit, a save never leaves a half-written file (SaveFile
// replaces it atomically and keeps the previous one as a backup), a file that
// cannot be decoded is moved aside with the time in its name and the game goes
// on with a fresh state (a file of other types is left alone by a load and
// moved aside by a save), and Save, Load and Delete log their errors instead of
// passing them on, so a button or an automatic load never ends the game.
// SaveFile and LoadFile pass errors on (platform::SaveFileError).
#pragma once

#include <string>

#include "platform/nrbf/SaveValue.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

class BrixSaveSystem : public platform::Component {
  public:
    std::string saveFilePath;       // a file name, or a full path without usePersistentPath
    bool usePersistentPath = true;  // put the file into the persistent data folder
    std::string pathToSaveFile;     // resolved on first use and kept

    const std::string& PathToSaveFile();

    void Save();
    void Load();
    bool SaveFileExists();
    void Delete();

    void SaveFile(const platform::SaveDictionary& state);
    platform::SaveDictionary LoadFile();
    void CaptureState(platform::SaveDictionary& state);
    void RestoreState(const platform::SaveDictionary& state);
};

// The state in the file at `path`: empty when there is none; when the file
// cannot be decoded it is moved aside (logged) and the state is empty. A sound
// stream of other types is left as it is for a load (SaveFileError), and moved
// aside before a save so that saving goes on. Throws platform::SaveFileError
// for file-system errors.
platform::SaveDictionary LoadSaveState(const std::string& path, bool forSaving);

}  // namespace ZAROZURIV::DataManagement::SaveSystem
