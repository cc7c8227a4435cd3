/*
 * Compares save values and keeps the keyed, ordered entries of a save dictionary. Entries sit in a
 * vector in insertion order, and beside it may stand a hash index that stores positions only, so
 * each step that adds or erases an entry must keep the two in agreement. Lookups go through
 * IndexOf, which scans the entries while there is no index and probes the table once there is one.
 * Equality recurses through nested dictionaries and ignores entry order.
 */
#include "platform/nrbf/SaveValue.h"

#include <cmath>
#include <cstring>

namespace platform {

namespace {

// NaNs are all alike (their sign and payload mean nothing to a game); other
// floats compare by their bits, so -0 differs from 0.
bool SameBits(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// Each dereference below relies on the kind check made first: the As functions return nullptr for
// another kind.
bool SaveValue::operator==(const SaveValue& o) const {
    if (kind() != o.kind()) return false;
    switch (kind()) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return *AsBool() == *o.AsBool();
        case Kind::Int:
            return *AsInt() == *o.AsInt();
        case Kind::Float:
            return SameBits(*AsFloat(), *o.AsFloat());
        case Kind::String:
            return *AsString() == *o.AsString();
        case Kind::Vector3: {
            const SaveVector3 &a = *AsVector3(), &b = *o.AsVector3();
            return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
        }
        case Kind::Dictionary:
            return *AsDictionary() == *o.AsDictionary();
    }
    return false;
}

const char* SaveKindName(SaveValue::Kind kind) {
    switch (kind) {
        case SaveValue::Kind::Null:
            return "null";
        case SaveValue::Kind::Bool:
            return "bool";
        case SaveValue::Kind::Int:
            return "int";
        case SaveValue::Kind::Float:
            return "float";
        case SaveValue::Kind::String:
            return "string";
        case SaveValue::Kind::Vector3:
            return "SerializableVector3";
        case SaveValue::Kind::Dictionary:
            return "dictionary";
    }
    return "?";
}

// An empty index_ selects the scan, not the entry count, because Reserve can build an index before
// there are many entries.
std::optional<size_t> SaveDictionary::IndexOf(std::string_view key) const {
    if (index_.empty()) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return i;
        return std::nullopt;
    }
    // The table size is a power of two, so the mask wraps a probe from the last cell to the first.
    // At least half the cells are free, which guarantees that the loop ends.
    const size_t mask = index_.size() - 1;
    for (size_t cell = std::hash<std::string_view>{}(key) & mask;; cell = (cell + 1) & mask) {
        const uint32_t at = index_[cell];
        if (at == 0) return std::nullopt;
        if (entries_[at - 1].first == key) return at - 1;
    }
}

// Compares no keys: the caller must know the key is new and that a free cell exists, or the probe
// would not end.
void SaveDictionary::IndexInsert(size_t position) {
    const size_t mask = index_.size() - 1;
    size_t cell = std::hash<std::string_view>{}(entries_[position].first) & mask;
    while (index_[cell] != 0) cell = (cell + 1) & mask;
    index_[cell] = uint32_t(position + 1);
}

// An index with room for `capacityFor` keys, holding every entry's position.
void SaveDictionary::Reindex(size_t capacityFor) {
    // Doubling from 16 keeps the size a power of two. For 18 keys it goes 16, 32, 64, since 32 is
    // below 36.
    size_t cells = 16;
    while (cells < 2 * capacityFor) cells *= 2;
    index_.assign(cells, 0);
    for (size_t i = 0; i < entries_.size(); ++i) IndexInsert(i);
}

// Callers check first that the key is absent. The entry is stored before the index is touched, so
// Reindex picks it up with the others; the ninth entry builds the first table, with 64 cells.
void SaveDictionary::Append(std::string key, SaveValue value) {
    entries_.emplace_back(std::move(key), std::move(value));
    if (!index_.empty()) {
        if (2 * entries_.size() > index_.size())
            Reindex(entries_.size() * 2);
        else
            IndexInsert(entries_.size() - 1);
    } else if (entries_.size() > kLinearUpTo) {
        Reindex(entries_.size() * 2);
    }
}

const SaveValue* SaveDictionary::Find(std::string_view key) const {
    const auto i = IndexOf(key);
    return i ? &entries_[*i].second : nullptr;
}

SaveValue* SaveDictionary::Find(std::string_view key) {
    const auto i = IndexOf(key);
    return i ? &entries_[*i].second : nullptr;
}

SaveValue& SaveDictionary::Set(std::string key, SaveValue value) {
    // Assigning in place keeps the entry's position, so the index stays valid.
    if (const auto i = IndexOf(key)) return entries_[*i].second = std::move(value);
    Append(std::move(key), std::move(value));
    return entries_.back().second;
}

SaveValue* SaveDictionary::Add(std::string key, SaveValue value) {
    if (index_.empty()) {
        if (IndexOf(key)) return nullptr;
        Append(std::move(key), std::move(value));
        return &entries_.back().second;
    }
    // One hash: the probe that finds no such key ends at the cell it takes.
    if (2 * (entries_.size() + 1) > index_.size()) Reindex(2 * (entries_.size() + 1));
    // Taken after any growth, because Reindex changes the table size and the cell where a key
    // belongs.
    const size_t mask = index_.size() - 1;
    size_t cell = std::hash<std::string_view>{}(key) & mask;
    for (; index_[cell] != 0; cell = (cell + 1) & mask)
        if (entries_[index_[cell] - 1].first == key) return nullptr;
    entries_.emplace_back(std::move(key), std::move(value));
    index_[cell] = uint32_t(entries_.size());
    return &entries_.back().second;
}

bool SaveDictionary::Remove(std::string_view key) {
    const auto at = IndexOf(key);
    if (!at) return false;
    entries_.erase(entries_.begin() + std::ptrdiff_t(*at));
    // Erasing shifts later entries down by one, which makes their stored positions stale. The
    // index is dropped, then rebuilt only if more than eight entries remain.
    index_.clear();
    if (entries_.size() > kLinearUpTo) Reindex(entries_.size());
    return true;
}

void SaveDictionary::Reserve(size_t n) {
    entries_.reserve(n);
    // Sized once for all of them rather than grown as they come.
    if (n > kLinearUpTo && index_.size() < 2 * n) Reindex(n);
}

bool SaveDictionary::operator==(const SaveDictionary& o) const {
    // With equal sizes and unique keys, finding each entry of one side in the other is enough; no
    // reverse pass is needed.
    if (size() != o.size()) return false;
    for (const auto& [key, value] : entries_) {
        const SaveValue* other = o.Find(key);
        if (!other || !(value == *other)) return false;
    }
    return true;
}

}  // namespace platform
