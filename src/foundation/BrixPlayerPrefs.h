// BrixPlayerPrefs: the toolkit's typed facade over the platform PreferenceStore.
// Every key is stored wrapped in the tag of its kind (tag + key + tag, no
// separator, case kept), so the four kinds are four separate name spaces and
// values already on a device are found under exactly these spellings. Nothing
// is cached and no save flushes: the store keeps each write by itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ZAROZURIV::DataManagement {

class BrixPlayerPrefs {
  public:
    // Read at every call, so the stored-key format follows these fields.
    static inline std::string INT_ENCRYPTION_STRING = "InTEgeR";
    static inline std::string FLOAT_ENCRYPTION_STRING = "flOaT";
    static inline std::string STRING_ENCRYPTION_STRING = "StRing";
    static inline std::string BOOL_ENCRYPTION_STRING = "bOOl";

    static void Save();
    static void DeleteSaveData();

    static void SaveInt(int32_t value, std::string_view key);
    static int32_t LoadInt(std::string_view key);
    static bool HasInt(std::string_view key);

    static void SaveFloat(float value, std::string_view key);
    static float LoadFloat(std::string_view key);
    static bool HasFloat(std::string_view key);

    static void SaveString(std::string_view value, std::string_view key);
    static std::string LoadString(std::string_view key);
    static bool HasString(std::string_view key);

    // Kept as the integer 1 or 0.
    static void SaveBool(bool value, std::string_view key);
    static bool LoadBool(std::string_view key);
    static bool HasBool(std::string_view key);
};

// tag + key + tag, the stored-key format shared by both facades.
std::string TaggedKey(std::string_view tag, std::string_view key);

// The reads and writes both facades make under one kind's tag, so that each
// reads what the other wrote: absent values read as 0, 0, "" and false, and
// a bool is kept as the integer 1 or 0.
namespace detail {
void SaveTaggedInt(std::string_view tag, int32_t value, std::string_view key);
int32_t LoadTaggedInt(std::string_view tag, std::string_view key);
void SaveTaggedFloat(std::string_view tag, float value, std::string_view key);
float LoadTaggedFloat(std::string_view tag, std::string_view key);
void SaveTaggedString(std::string_view tag, std::string_view value, std::string_view key);
std::string LoadTaggedString(std::string_view tag, std::string_view key);
void SaveTaggedBool(std::string_view tag, bool value, std::string_view key);
bool LoadTaggedBool(std::string_view tag, std::string_view key);
bool HasTagged(std::string_view tag, std::string_view key);
void SaveAll();
void DeleteAll();
}  // namespace detail

}  // namespace ZAROZURIV::DataManagement
