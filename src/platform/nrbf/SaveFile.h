// SaveFile: whole-file access for save files, safe against crashes and bad
// input. A save is written to a temporary file of its own ("<file>.tmp-XXXXXX",
// created exclusively, never through a link), flushed to disk and renamed over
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
#include <optional>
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
    // Larger files are refused before they are read (half of what a decode may take).
    static constexpr size_t kMaxBytes = size_t(16) << 20;

    static bool Exists(const std::string& path);
    // The state in the file; throws SaveFileError.
    static SaveDictionary Read(const std::string& path);
    // Replaces the file with `state` as described above; throws SaveFileError
    // (Io) and leaves the old file in place when any step fails. Only a file
    // that reads as a save becomes the backup: an unreadable one is moved
    // aside instead, so a good backup is never replaced by a damaged file.
    static void Write(const std::string& path, const SaveDictionary& state);
    static void WriteBytes(const std::string& path, std::string_view bytes);
    // Moves the file to "<path>.corrupt-<date>-<time>" (numbered when taken);
    // the new name, or "" when it could not be moved.
    static std::string MoveAside(const std::string& path);

    // After the file could not be read: it is moved aside, and when the backup
    // reads, a copy of the backup takes its place (the backup itself stays)
    // and `state` holds it. An unreadable backup is moved aside too.
    struct Recovery {
        std::string aside;                    // where the file went; "" if it could not move
        std::optional<SaveDictionary> state;  // the backup's, when it was restored
        std::string backupProblem;            // why the backup was not used, when there is one
    };
    static Recovery SetAsideAndRecover(const std::string& path);
    // Removes the file and its backup; throws SaveFileError (Io) when the file
    // exists and cannot be removed.
    static void Delete(const std::string& path);

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }
    // Whether a name in the folder is a temporary file of an unfinished write
    // ("<file>.tmp-XXXXXX"), which a killed game may leave behind.
    static bool IsTempName(std::string_view name);
};

}  // namespace platform
