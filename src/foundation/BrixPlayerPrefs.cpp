#include "foundation/BrixPlayerPrefs.h"

#include "platform/prefs/PreferenceStore.h"

namespace ZAROZURIV::DataManagement {

using platform::PreferenceStore;

std::string TaggedKey(std::string_view tag, std::string_view key) {
    std::string stored;
    stored.reserve(tag.size() * 2 + key.size());
    stored.append(tag).append(key).append(tag);
    return stored;
}

void BrixPlayerPrefs::Save() {
    PreferenceStore::Current().Flush();
}
void BrixPlayerPrefs::DeleteSaveData() {
    PreferenceStore::Current().DeleteAll();
}

void BrixPlayerPrefs::SaveInt(int32_t value, std::string_view key) {
    PreferenceStore::Current().SetInt(TaggedKey(INT_ENCRYPTION_STRING, key), value);
}
int32_t BrixPlayerPrefs::LoadInt(std::string_view key) {
    return PreferenceStore::Current().GetInt(TaggedKey(INT_ENCRYPTION_STRING, key), 0);
}
bool BrixPlayerPrefs::HasInt(std::string_view key) {
    return PreferenceStore::Current().HasKey(TaggedKey(INT_ENCRYPTION_STRING, key));
}

void BrixPlayerPrefs::SaveFloat(float value, std::string_view key) {
    PreferenceStore::Current().SetFloat(TaggedKey(FLOAT_ENCRYPTION_STRING, key), value);
}
float BrixPlayerPrefs::LoadFloat(std::string_view key) {
    return PreferenceStore::Current().GetFloat(TaggedKey(FLOAT_ENCRYPTION_STRING, key), 0.0f);
}
bool BrixPlayerPrefs::HasFloat(std::string_view key) {
    return PreferenceStore::Current().HasKey(TaggedKey(FLOAT_ENCRYPTION_STRING, key));
}

void BrixPlayerPrefs::SaveString(std::string_view value, std::string_view key) {
    PreferenceStore::Current().SetString(TaggedKey(STRING_ENCRYPTION_STRING, key), value);
}
std::string BrixPlayerPrefs::LoadString(std::string_view key) {
    return PreferenceStore::Current().GetString(TaggedKey(STRING_ENCRYPTION_STRING, key), "");
}
bool BrixPlayerPrefs::HasString(std::string_view key) {
    return PreferenceStore::Current().HasKey(TaggedKey(STRING_ENCRYPTION_STRING, key));
}

void BrixPlayerPrefs::SaveBool(bool value, std::string_view key) {
    PreferenceStore::Current().SetInt(TaggedKey(BOOL_ENCRYPTION_STRING, key), value ? 1 : 0);
}
bool BrixPlayerPrefs::LoadBool(std::string_view key) {
    return PreferenceStore::Current().GetInt(TaggedKey(BOOL_ENCRYPTION_STRING, key), 0) != 0;
}
bool BrixPlayerPrefs::HasBool(std::string_view key) {
    return PreferenceStore::Current().HasKey(TaggedKey(BOOL_ENCRYPTION_STRING, key));
}

}  // namespace ZAROZURIV::DataManagement
