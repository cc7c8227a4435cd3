#include "foundation/GamePlayerPrefs.h"

#include "foundation/BrixPlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace Game {

using platform::PreferenceStore;
using ZAROZURIV::DataManagement::TaggedKey;

void GamePlayerPrefs::Save() {
    PreferenceStore::Current().Flush();
}
void GamePlayerPrefs::DeleteSaveData() {
    PreferenceStore::Current().DeleteAll();
}

void GamePlayerPrefs::SaveInt(int32_t value, std::string_view key) {
    PreferenceStore::Current().SetInt(TaggedKey(INT_ENCRYPTION_STRING, key), value);
}
int32_t GamePlayerPrefs::LoadInt(std::string_view key) {
    return PreferenceStore::Current().GetInt(TaggedKey(INT_ENCRYPTION_STRING, key), 0);
}
bool GamePlayerPrefs::HasInt(std::string_view key) {
    return PreferenceStore::Current().HasKey(TaggedKey(INT_ENCRYPTION_STRING, key));
}

void GamePlayerPrefs::SaveFloat(float value, std::string_view key) {
    PreferenceStore::Current().SetFloat(TaggedKey(FLOAT_ENCRYPTION_STRING, key), value);
}
float GamePlayerPrefs::LoadFloat(std::string_view key) {
    return PreferenceStore::Current().GetFloat(TaggedKey(FLOAT_ENCRYPTION_STRING, key), 0.0f);
}
bool GamePlayerPrefs::HasFloat(std::string_view key) {
    return PreferenceStore::Current().HasKey(TaggedKey(FLOAT_ENCRYPTION_STRING, key));
}

void GamePlayerPrefs::SaveString(std::string_view value, std::string_view key) {
    PreferenceStore::Current().SetString(TaggedKey(STRING_ENCRYPTION_STRING, key), value);
}
std::string GamePlayerPrefs::LoadString(std::string_view key) {
    return PreferenceStore::Current().GetString(TaggedKey(STRING_ENCRYPTION_STRING, key), "");
}
bool GamePlayerPrefs::HasString(std::string_view key) {
    return PreferenceStore::Current().HasKey(TaggedKey(STRING_ENCRYPTION_STRING, key));
}

void GamePlayerPrefs::SaveBool(bool value, std::string_view key) {
    PreferenceStore::Current().SetInt(TaggedKey(BOOL_ENCRYPTION_STRING, key), value ? 1 : 0);
}
bool GamePlayerPrefs::LoadBool(std::string_view key) {
    return PreferenceStore::Current().GetInt(TaggedKey(BOOL_ENCRYPTION_STRING, key), 0) != 0;
}
bool GamePlayerPrefs::HasBool(std::string_view key) {
    return PreferenceStore::Current().HasKey(TaggedKey(BOOL_ENCRYPTION_STRING, key));
}

}  // namespace Game
