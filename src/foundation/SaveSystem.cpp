/*
 * Turns a save file name into a checked path and moves a SaveDictionary between that file and the
 * loaded scenes. Save reads the existing state, captures over it and writes it back, while Load
 * reads and restores. LoadLastScene does the same as Load with a scene load between the two steps,
 * which is why it runs as a routine. File access goes through CheckedPath, so a refused name
 * becomes an exception before a file is touched.
 */
#include "foundation/SaveSystem.h"

#include <fmt/format.h>

#include <exception>
#include <filesystem>

#include "foundation/BrixSaveSystem.h"
#include "foundation/SaveableEntity.h"
#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nrbf/SaveFile.h"
#include "platform/scene/Engine.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

using platform::Log;
using platform::SaveDictionary;
using platform::SaveFileError;

namespace {

// A name stays inside the folder: relative, no "..", no NUL.
bool SafeName(const std::string& name) {
    // A NUL inside the name would end it early in a C file call, so the name checked here and the
    // file opened could differ.
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    const std::filesystem::path p(name);
    // has_root_path also catches names that is_absolute lets through: on Windows "C:slot1.sav" is
    // not absolute, yet it leaves the folder.
    if (p.is_absolute() || p.has_root_path()) return false;
    // Compared part by part, so "a/../b" is refused while "slot..1.sav" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::string SaveSystem::GetPathFromSaveFile(const std::string& saveFile) {
    if (!SafeName(saveFile)) {
        Log::Error(fmt::format("Save file name \"{}\" is refused: it must name a file inside the "
                               "persistent data folder",
                               saveFile),
                   this);
        return "";
    }
    // Plain concatenation, with no separator added: it relies on the folder path already ending in
    // one.
    return platform::DataFolder::Path() + saveFile;
}

// Turns the "" of a refused name into an exception. The refusal is then logged twice, once by
// GetPathFromSaveFile and once by the caller that catches this.
std::string SaveSystem::CheckedPath(const std::string& saveFile) {
    std::string path = GetPathFromSaveFile(saveFile);
    if (path.empty())
        throw SaveFileError(SaveFileError::Kind::Io,
                            fmt::format("save file name \"{}\" is refused", saveFile));
    return path;
}

void SaveSystem::Save(const std::string& saveFile) {
    Log::Info("Saving Save File");
    try {
        // Starting from the stored state keeps the entries of entities whose scenes are not loaded
        // now. If this throws, the capture and the write are both skipped.
        SaveDictionary state = LoadSaveState(CheckedPath(saveFile), true);
        CaptureState(state);
        SaveFile(saveFile, state);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("The save file was not written: {}", e.what()), this);
    }
}

void SaveSystem::Load(const std::string& saveFile) {
    Log::Info("Loading Save File");
    try {
        RestoreState(LoadFile(saveFile));
    } catch (const std::exception& e) {
        Log::Error(fmt::format("The save file was not restored: {}", e.what()), this);
    }
}

void SaveSystem::LoadLastScene(const std::string& saveFile) {
    StartRoutine(LoadLastSceneRoutine(saveFile));
}

// The name is taken by value because a coroutine keeps its own copy of such a parameter; a
// reference could dangle once LoadLastScene has returned.
platform::Routine SaveSystem::LoadLastSceneRoutine(std::string saveFile) {
    SaveDictionary state;
    try {
        // Read before the scene changes, so a file that cannot be read leaves the player in the
        // current scene.
        state = LoadFile(saveFile);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("The last scene was not loaded: {}", e.what()), this);
        co_return;
    }
    platform::SceneService& scenes = platform::Engine::Get().scenes();
    // The fallback for a state without a stored index: the active scene is loaded again.
    int32_t index = scenes.activeSceneIndex();
    if (const platform::SaveValue* stored = state.Find(kSceneIndexKey)) {
        if (!stored->AsInt()) {
            Log::Error(fmt::format("The last scene was not loaded: \"{}\" is a {}, not an int",
                                   kSceneIndexKey, platform::SaveKindName(stored->kind())),
                       this);
            co_return;
        }
        index = *stored->AsInt();
    }
    // This also refuses the -1 that CaptureSceneState stores when there is no engine. With 5
    // scenes, 0 to 4 pass and 5 does not.
    if (index < 0 || index >= scenes.sceneCount()) {
        Log::Error(fmt::format("The last scene was not loaded: scene index {} is not in the scene "
                               "list (0 to {})",
                               index, scenes.sceneCount() - 1),
                   this);
        co_return;
    }
    // The restore must wait for the load to finish, because RestoreSceneState looks for its
    // entities in the scenes loaded at that moment.
    co_await platform::WaitUntilDone{scenes.LoadScene(index, platform::LoadSceneMode::Single)};
    try {
        RestoreState(state);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("The save file was not restored: {}", e.what()), this);
    }
}

void SaveSystem::Delete(const std::string& saveFile) {
    Log::Info("Deleting Save File");
    try {
        platform::SaveFile::Delete(CheckedPath(saveFile));
    } catch (const std::exception& e) {
        Log::Error(e.what(), this);
    }
}

void SaveSystem::SaveFile(const std::string& saveFile, const SaveDictionary& state) {
    platform::SaveFile::Write(CheckedPath(saveFile), state);
}

SaveDictionary SaveSystem::LoadFile(const std::string& saveFile) {
    return LoadSaveState(CheckedPath(saveFile), false);
}

void SaveSystem::CaptureState(SaveDictionary& state) {
    CaptureSceneState(state);
}

void SaveSystem::RestoreState(const SaveDictionary& state) {
    RestoreSceneState(state);
}

void RegisterSaveSystem(platform::TypeRegistry& registry) {
    platform::RegisterType<SaveSystem>(registry,
                                       "ZAROZURIV::DataManagement::SaveSystem::SaveSystem")
        .Base<platform::Component>()
        .Operation("Save", &SaveSystem::Save)
        .Operation("Load", &SaveSystem::Load)
        .Operation("LoadLastScene", &SaveSystem::LoadLastScene)
        .Operation("Delete", &SaveSystem::Delete)
        .Done();
}

}  // namespace ZAROZURIV::DataManagement::SaveSystem
