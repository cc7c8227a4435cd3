// PlayerPrefInt: one integer bound to one int key of BrixPlayerPrefs, with a
// default reported while nothing is stored under the key. It holds no copy of
// the value, so two of them with one key are two views of one stored entry.
#pragma once

#include <cstdint>
#include <string>

struct PlayerPrefInt {
    std::string m_key;  // the caller's key; the int tag is added on every access
    int32_t m_defaultValue = 0;

    PlayerPrefInt() = default;
    explicit PlayerPrefInt(std::string key, int32_t defaultValue = 0)
        : m_key(std::move(key)), m_defaultValue(defaultValue) {}

    // The stored int if there is one (even 0), else the default.
    int32_t value() const;
    // Stored at once, unchecked.
    void value(int32_t v);
};
