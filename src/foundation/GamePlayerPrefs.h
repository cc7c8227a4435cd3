// GamePlayerPrefs: the game-level twin of ZAROZURIV::DataManagement::BrixPlayerPrefs,
// with the same tags and key format, so each reads what the other wrote.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

// Static functions only, so no instance is needed. Each type has its own save, load and check, and
// a key should be read with the type it was saved with.
class GamePlayerPrefs {
  public:
    static void Save();
    static void DeleteSaveData();

    static void SaveInt(int32_t value, std::string_view key);
    static int32_t LoadInt(std::string_view key);
    static bool HasInt(std::string_view key);

    static void SaveFloat(float value, std::string_view key);
    static float LoadFloat(std::string_view key);
    static bool HasFloat(std::string_view key);

    // Value comes first and key second; both are string views here, so swapped arguments would
    // still compile.
    static void SaveString(std::string_view value, std::string_view key);
    static std::string LoadString(std::string_view key);
    static bool HasString(std::string_view key);

    static void SaveBool(bool value, std::string_view key);
    static bool LoadBool(std::string_view key);
    static bool HasBool(std::string_view key);

  private:
    // Part of the stored format: changing a tag, even the case of one letter, would break the
    // match with entries already written and with the twin class.
    static constexpr std::string_view INT_ENCRYPTION_STRING = "InTEgeR";
    static constexpr std::string_view FLOAT_ENCRYPTION_STRING = "flOaT";
    static constexpr std::string_view STRING_ENCRYPTION_STRING = "StRing";
    static constexpr std::string_view BOOL_ENCRYPTION_STRING = "bOOl";
};

}  // namespace Game
