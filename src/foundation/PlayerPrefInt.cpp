/*
 * Reads ask the store first and fall back to the default without writing it, so a changed default
 * shows up wherever no value has been saved under the key.
 */
#include "foundation/PlayerPrefInt.h"

#include "foundation/BrixPlayerPrefs.h"
#include "platform/core/TypeRegistry.h"

using ZAROZURIV::DataManagement::BrixPlayerPrefs;

int32_t PlayerPrefInt::value() const {
    return BrixPlayerPrefs::HasInt(m_key) ? BrixPlayerPrefs::LoadInt(m_key) : m_defaultValue;
}

void PlayerPrefInt::value(int32_t v) {
    BrixPlayerPrefs::SaveInt(v, m_key);
}

void RegisterPlayerPrefInt(platform::TypeRegistry& registry) {
    platform::RegisterRecord<PlayerPrefInt>(registry, "PlayerPrefInt")
        .Field("m_key", &PlayerPrefInt::m_key)
        .Field("m_defaultValue", &PlayerPrefInt::m_defaultValue)
        .Done();
}
