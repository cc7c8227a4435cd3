/*
 * Saves and restores the scene's state through one save file. Save reads the existing state, lets
 * the scene write its entries into it and writes the result back; Load reads the file and hands it
 * to the scene. Both read through LoadSaveState, which sets an unreadable file aside and falls
 * back to its backup or an empty state. Failures that reach Save, Load or Delete as standard
 * exceptions are logged there and go no further.
 */
#include "foundation/BrixSaveSystem.h"

#include <fmt/format.h>

#include <exception>

#include "foundation/SaveableEntity.h"
#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nrbf/SaveFile.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

using platform::Log;
using platform::SaveDictionary;
using platform::SaveFileError;

// Returns the stored state, or an empty one if there is no file. forSaving says that the caller is
// about to write to this path.
SaveDictionary LoadSaveState(const std::string& path, bool forSaving) {
    if (!platform::SaveFile::Exists(path)) return {};
    try {
        return platform::SaveFile::Read(path);
    } catch (const SaveFileError& e) {
        // A file that is not a save state is set aside only when a save is about to replace it; a
        // load reports the error and leaves the file where it is.
        const bool setAside = e.kind() == SaveFileError::Kind::Malformed ||
                              e.kind() == SaveFileError::Kind::NotAFile ||
                              (forSaving && e.kind() == SaveFileError::Kind::NotSaveState);
        // Other kinds of error go to the caller, so a save ends before it writes over a file it
        // could not read.
        if (!setAside) throw;
        platform::SaveFile::Recovery r = platform::SaveFile::SetAsideAndRecover(path);
        // With no name for the file set aside, the original error goes on and no fresh state is
        // returned that a save could write over it.
        if (r.aside.empty()) throw;
        if (r.state) {
            Log::Error(fmt::format("{}; it is kept as {} and the backup {} is restored", e.what(),
                                   r.aside, platform::SaveFile::BackupPath(path)));
            return std::move(*r.state);
        }
        Log::Error(fmt::format("{}; it is kept as {} and a new save begins{}", e.what(), r.aside,
                               r.backupProblem.empty()
                                   ? ""
                                   : " (the backup cannot be used: " + r.backupProblem + ")"));
        return {};
    }
}

// Built on first use and then kept, so later changes to saveFilePath or usePersistentPath have no
// effect once it is filled. The two parts are joined without adding a separator.
const std::string& BrixSaveSystem::PathToSaveFile() {
    if (pathToSaveFile.empty())
        pathToSaveFile =
            usePersistentPath ? platform::DataFolder::Path() + saveFilePath : saveFilePath;
    return pathToSaveFile;
}

void BrixSaveSystem::Save() {
    Log::Info("Saving Save File");
    try {
        // Starts from what the file already holds, so entries the capture does not touch are
        // written back unchanged. If reading or capturing throws, the write is never reached.
        SaveDictionary state = LoadSaveState(PathToSaveFile(), true);
        CaptureState(state);
        SaveFile(state);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("The save file was not written: {}", e.what()), this);
    }
}

void BrixSaveSystem::Load() {
    // Checked first because LoadFile would return an empty state for a missing file, and that
    // would then be restored into the scene.
    if (!SaveFileExists()) {
        Log::Info("Save File Does Not Exists!");
        return;
    }
    Log::Info(PathToSaveFile());
    Log::Info("Loading Save File");
    try {
        RestoreState(LoadFile());
    } catch (const std::exception& e) {
        Log::Error(fmt::format("The save file was not restored: {}", e.what()), this);
    }
}

bool BrixSaveSystem::SaveFileExists() {
    return platform::SaveFile::Exists(PathToSaveFile());
}

void BrixSaveSystem::Delete() {
    Log::Info("Deleting Save File");
    try {
        platform::SaveFile::Delete(PathToSaveFile());
    } catch (const std::exception& e) {
        Log::Error(e.what(), this);
    }
}

void BrixSaveSystem::SaveFile(const SaveDictionary& state) {
    platform::SaveFile::Write(PathToSaveFile(), state);
}

// Passes false for forSaving, since nothing will be written over the file after this read.
SaveDictionary BrixSaveSystem::LoadFile() {
    return LoadSaveState(PathToSaveFile(), false);
}

void BrixSaveSystem::CaptureState(SaveDictionary& state) {
    CaptureSceneState(state);
}

void BrixSaveSystem::RestoreState(const SaveDictionary& state) {
    RestoreSceneState(state);
}

// Only the two path settings are registered as fields; the path built from them is left out.
void RegisterBrixSaveSystem(platform::TypeRegistry& registry) {
    platform::RegisterType<BrixSaveSystem>(registry,
                                           "ZAROZURIV::DataManagement::SaveSystem::BrixSaveSystem")
        .Base<platform::Component>()
        .Field("saveFilePath", &BrixSaveSystem::saveFilePath)
        .Field("usePersistentPath", &BrixSaveSystem::usePersistentPath)
        .Operation("Save", &BrixSaveSystem::Save)
        .Operation("Load", &BrixSaveSystem::Load)
        .Operation("Delete", &BrixSaveSystem::Delete)
        .Done();
}

}  // namespace ZAROZURIV::DataManagement::SaveSystem
