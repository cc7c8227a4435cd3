// CollectionUtility: picking elements out of lists.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Game {

class CollectionUtility {
public:
    // An element drawn uniformly; an empty list gives the type's empty value.
    template <typename T>
    static T GetRandom(const std::vector<T>& list) {
        if (list.empty()) {
            platform::Log::Error("GetRandom was given an empty list");
            return T{};
        }
        return list[size_t(platform::Random::Range(0, int32_t(list.size())))];
    }

    // The elements from index `from` to index `to`, both included, with both
    // indices clamped into the list; empty when `from` comes after `to`.
    template <typename T>
    static std::vector<T> GetRange(const std::vector<T>& list, int32_t from, int32_t to) {
        if (list.empty()) return {};
        const int32_t last = int32_t(list.size()) - 1;
        from = std::clamp(from, 0, last);
        to = std::clamp(to, 0, last);
        if (from > to) return {};
        return std::vector<T>(list.begin() + from, list.begin() + to + 1);
    }
};

}  // namespace Game
