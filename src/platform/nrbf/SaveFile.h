// SaveFile: whole-file access for save files, safe against crashes and bad
// input. A save is written to "<file>.tmp", flushed to disk and renamed over
// the file, and the previous file is kept as "<file>.bak", so a crash or a full
// disk leaves the old save or the new one, never a part of either. Reading
// decodes the file with the NRBF reader and reports every problem as a
// SaveFileError naming the file; it never blocks (a FIFO is refused like a
// folder or a device, never waited on). Whatever cannot be read as a save,
// a folder included, can be moved aside under "<file>.corrupt-<date>-<time>"
// so the game starts a fresh one.
//
// The save components of the toolkit (BrixSaveSystem, SaveSystem) and
// `horsegame save` use it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/nrbf/SaveValue.h"

namespace platform {

class SaveFileError : public std::runtime_error {
  public:
    enum class Kind {
        Io,            // the file system refused (open, read, write, rename)
        NotAFile,      // a folder, a FIFO or a device stands where the file should be
        Malformed,     // the bytes are not a sound save file
        NotSaveState,  // a sound .NET stream that holds something else
    };
    SaveFileError(Kind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

class SaveFile {
  public:
    // Larger files are refused before they are read.
    static constexpr size_t kMaxBytes = size_t(64) << 20;

    static bool Exists(const std::string& path);
    // The state in the file; throws SaveFileError.
    static SaveDictionary Read(const std::string& path);
    // Replaces the file with `state` as described above; throws SaveFileError
    // (Io) and leaves the old file in place when any step fails.
    static void Write(const std::string& path, const SaveDictionary& state);
    static void WriteBytes(const std::string& path, std::string_view bytes);
    // Moves the file to "<path>.corrupt-<date>-<time>" (numbered when taken);
    // the new name, or "" when it could not be moved.
    static std::string MoveAside(const std::string& path);
    // Removes the file and its backup; throws SaveFileError (Io) when the file
    // exists and cannot be removed.
    static void Delete(const std::string& path);

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }
    static std::string TempPath(const std::string& path) { return path + ".tmp"; }
};

}  // namespace platform
