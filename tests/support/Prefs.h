// Test helpers for anything that touches the preference store: a private
// in-memory store installed as the current one, and a scratch folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace testing_support {

// The current store is a fresh in-memory one while this lives.
class ScopedMemoryPrefs {
  public:
    ScopedMemoryPrefs()
        : previous_(
              platform::PreferenceStore::SetCurrent(platform::PreferenceStore::OpenInMemory())) {}
    ~ScopedMemoryPrefs() { platform::PreferenceStore::SetCurrent(std::move(previous_)); }
    ScopedMemoryPrefs(const ScopedMemoryPrefs&) = delete;
    ScopedMemoryPrefs& operator=(const ScopedMemoryPrefs&) = delete;

    platform::PreferenceStore& store() { return platform::PreferenceStore::Current(); }

  private:
    std::unique_ptr<platform::PreferenceStore> previous_;
};

// A new empty folder under the system's temporary folder, removed afterwards.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "horse-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace testing_support
