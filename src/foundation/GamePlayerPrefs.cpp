/*
 * Adds a fixed tag for the value's type to each typed call and hands it to shared free functions;
 * nothing is kept here between calls.
 */
#include "foundation/GamePlayerPrefs.h"

#include "foundation/BrixPlayerPrefs.h"

namespace Game {

// The same tagged reads and writes as BrixPlayerPrefs.
namespace tagged = ZAROZURIV::DataManagement::detail;

void GamePlayerPrefs::Save() {
    tagged::SaveAll();
}
void GamePlayerPrefs::DeleteSaveData() {
    tagged::DeleteAll();
}

void GamePlayerPrefs::SaveInt(int32_t value, std::string_view key) {
    tagged::SaveTaggedInt(INT_ENCRYPTION_STRING, value, key);
}
int32_t GamePlayerPrefs::LoadInt(std::string_view key) {
    return tagged::LoadTaggedInt(INT_ENCRYPTION_STRING, key);
}
// Must ask with the tag SaveInt used, as the helper is given tag and key together.
bool GamePlayerPrefs::HasInt(std::string_view key) {
    return tagged::HasTagged(INT_ENCRYPTION_STRING, key);
}

void GamePlayerPrefs::SaveFloat(float value, std::string_view key) {
    tagged::SaveTaggedFloat(FLOAT_ENCRYPTION_STRING, value, key);
}
// Ask HasFloat first when an absent key must leave a value as it was, the way BrixSettings does
// with the twin class.
float GamePlayerPrefs::LoadFloat(std::string_view key) {
    return tagged::LoadTaggedFloat(FLOAT_ENCRYPTION_STRING, key);
}
bool GamePlayerPrefs::HasFloat(std::string_view key) {
    return tagged::HasTagged(FLOAT_ENCRYPTION_STRING, key);
}

void GamePlayerPrefs::SaveString(std::string_view value, std::string_view key) {
    tagged::SaveTaggedString(STRING_ENCRYPTION_STRING, value, key);
}
std::string GamePlayerPrefs::LoadString(std::string_view key) {
    return tagged::LoadTaggedString(STRING_ENCRYPTION_STRING, key);
}
bool GamePlayerPrefs::HasString(std::string_view key) {
    return tagged::HasTagged(STRING_ENCRYPTION_STRING, key);
}

void GamePlayerPrefs::SaveBool(bool value, std::string_view key) {
    tagged::SaveTaggedBool(BOOL_ENCRYPTION_STRING, value, key);
}
bool GamePlayerPrefs::LoadBool(std::string_view key) {
    return tagged::LoadTaggedBool(BOOL_ENCRYPTION_STRING, key);
}
// One helper answers for all four types; only the tag passed to it tells them apart.
bool GamePlayerPrefs::HasBool(std::string_view key) {
    return tagged::HasTagged(BOOL_ENCRYPTION_STRING, key);
}

}  // namespace Game
