// SaveSystem: the toolkit's save front end whose file name comes with each
// call (from content wiring: a button passes "slot1.sav"). The file lives in
// the persistent data folder; a name that would leave it (absolute, or with a
// ".." part) is refused and logged. LoadLastScene reloads the scene that was
// active when the file was saved, then restores the state; a stored scene
// index outside the scene list loads nothing and is logged.
//
// Save, Load and Delete log their errors (see BrixSaveSystem); SaveFile and
// LoadFile pass them on.
#pragma once

#include <string>

#include "platform/nrbf/SaveValue.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

class SaveSystem : public platform::Component {
  public:
    void Save(const std::string& saveFile);
    void Load(const std::string& saveFile);
    // Runs as a routine of this component: it ends if the load destroys it.
    void LoadLastScene(const std::string& saveFile);
    void Delete(const std::string& saveFile);

    // Throw platform::SaveFileError, also for a refused name.
    void SaveFile(const std::string& saveFile, const platform::SaveDictionary& state);
    platform::SaveDictionary LoadFile(const std::string& saveFile);
    void CaptureState(platform::SaveDictionary& state);
    void RestoreState(const platform::SaveDictionary& state);
    // The persistent data folder joined with the name; "" for a refused name.
    std::string GetPathFromSaveFile(const std::string& saveFile);

  private:
    platform::Routine LoadLastSceneRoutine(std::string saveFile);
    std::string CheckedPath(const std::string& saveFile);
};

}  // namespace ZAROZURIV::DataManagement::SaveSystem
