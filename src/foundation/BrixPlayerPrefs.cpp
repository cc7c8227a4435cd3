/*
 * Keeps typed values in the platform's preference store under keys wrapped in a tag for their
 * kind. The public class picks the tag, and the detail functions build the stored key and call the
 * store. Writes build an owned key string, while reads reuse one buffer per thread.
 */
#include "foundation/BrixPlayerPrefs.h"

#include "platform/prefs/PreferenceStore.h"

namespace ZAROZURIV::DataManagement {

using platform::PreferenceStore;

// The tag "InTEgeR" and the key "controlsType" give "InTEgeRcontrolsTypeInTEgeR". The reserve
// covers both tags and the key, here 7 * 2 + 12 = 26 characters, so the appends need no further
// growth.
std::string TaggedKey(std::string_view tag, std::string_view key) {
    std::string stored;
    stored.reserve(tag.size() * 2 + key.size());
    stored.append(tag).append(key).append(tag);
    return stored;
}

namespace {

// The key a read looks up, built into one kept buffer: some keys are read
// every frame (a stat behind a shop card, a goal's count), and a fresh string
// each time is a heap allocation a frame. Valid until the next read.
std::string_view ReadKey(std::string_view tag, std::string_view key) {
    // One buffer per thread, so reads on different threads do not overwrite each other's key.
    // Callers must pass the view straight on and not keep it, since the next read rewrites the
    // text.
    thread_local std::string buffer;
    buffer.clear();
    buffer.append(tag).append(key).append(tag);
    return buffer;
}

}  // namespace

namespace detail {

void SaveTaggedInt(std::string_view tag, int32_t value, std::string_view key) {
    PreferenceStore::Current().SetInt(TaggedKey(tag, key), value);
}
int32_t LoadTaggedInt(std::string_view tag, std::string_view key) {
    // An absent entry and a stored 0 look the same here; HasTagged tells them apart.
    return PreferenceStore::Current().GetInt(ReadKey(tag, key), 0);
}
void SaveTaggedFloat(std::string_view tag, float value, std::string_view key) {
    PreferenceStore::Current().SetFloat(TaggedKey(tag, key), value);
}
float LoadTaggedFloat(std::string_view tag, std::string_view key) {
    return PreferenceStore::Current().GetFloat(ReadKey(tag, key), 0.0f);
}
void SaveTaggedString(std::string_view tag, std::string_view value, std::string_view key) {
    PreferenceStore::Current().SetString(TaggedKey(tag, key), value);
}
std::string LoadTaggedString(std::string_view tag, std::string_view key) {
    return PreferenceStore::Current().GetString(ReadKey(tag, key), "");
}
void SaveTaggedBool(std::string_view tag, bool value, std::string_view key) {
    // The store gets an integer, but under the bool tag, so an int saved with the same key is a
    // separate entry.
    PreferenceStore::Current().SetInt(TaggedKey(tag, key), value ? 1 : 0);
}
bool LoadTaggedBool(std::string_view tag, std::string_view key) {
    // Any stored number other than 0 reads as true.
    return PreferenceStore::Current().GetInt(ReadKey(tag, key), 0) != 0;
}
// Looks under one tag only: a key saved just as a float is absent when asked for as an int.
bool HasTagged(std::string_view tag, std::string_view key) {
    return PreferenceStore::Current().HasKey(ReadKey(tag, key));
}
void SaveAll() {
    PreferenceStore::Current().Flush();
}
// Empties the whole store, including entries written without this class.
void DeleteAll() {
    PreferenceStore::Current().DeleteAll();
}

}  // namespace detail

// Asks the store to flush what was written so far; the Save functions for single values do not.
void BrixPlayerPrefs::Save() {
    detail::SaveAll();
}
void BrixPlayerPrefs::DeleteSaveData() {
    detail::DeleteAll();
}

// The value comes first and the key second, while the detail functions take the tag first and the
// key last.
void BrixPlayerPrefs::SaveInt(int32_t value, std::string_view key) {
    detail::SaveTaggedInt(INT_ENCRYPTION_STRING, value, key);
}
int32_t BrixPlayerPrefs::LoadInt(std::string_view key) {
    return detail::LoadTaggedInt(INT_ENCRYPTION_STRING, key);
}
bool BrixPlayerPrefs::HasInt(std::string_view key) {
    return detail::HasTagged(INT_ENCRYPTION_STRING, key);
}

void BrixPlayerPrefs::SaveFloat(float value, std::string_view key) {
    detail::SaveTaggedFloat(FLOAT_ENCRYPTION_STRING, value, key);
}
float BrixPlayerPrefs::LoadFloat(std::string_view key) {
    return detail::LoadTaggedFloat(FLOAT_ENCRYPTION_STRING, key);
}
bool BrixPlayerPrefs::HasFloat(std::string_view key) {
    return detail::HasTagged(FLOAT_ENCRYPTION_STRING, key);
}

// Value and key have the same type here, so swapped arguments would still compile and store the
// text under the wrong name.
void BrixPlayerPrefs::SaveString(std::string_view value, std::string_view key) {
    detail::SaveTaggedString(STRING_ENCRYPTION_STRING, value, key);
}
std::string BrixPlayerPrefs::LoadString(std::string_view key) {
    return detail::LoadTaggedString(STRING_ENCRYPTION_STRING, key);
}
bool BrixPlayerPrefs::HasString(std::string_view key) {
    return detail::HasTagged(STRING_ENCRYPTION_STRING, key);
}

void BrixPlayerPrefs::SaveBool(bool value, std::string_view key) {
    detail::SaveTaggedBool(BOOL_ENCRYPTION_STRING, value, key);
}
bool BrixPlayerPrefs::LoadBool(std::string_view key) {
    return detail::LoadTaggedBool(BOOL_ENCRYPTION_STRING, key);
}
// Lets a caller choose its own default, as the music switch does, since LoadBool alone cannot tell
// a missing entry from false.
bool BrixPlayerPrefs::HasBool(std::string_view key) {
    return detail::HasTagged(BOOL_ENCRYPTION_STRING, key);
}

}  // namespace ZAROZURIV::DataManagement
