/*
 * Implements the copying, comparison and lookup of save values and their dictionaries. A value
 * owns its nested dictionary through a unique_ptr, so copying or comparing a value recurses
 * through the dictionary's entries and back into values. A dictionary keeps its entries in a
 * vector, which fixes their order, and adds a hash index from key to position once it grows past
 * kLinearUpTo. Lookups go through IndexOf, and Append and Remove keep the index in step with the
 * vector.
 */
#include "platform/nrbf/SaveValue.h"

#include <cmath>
#include <cstring>

namespace platform {

namespace {

// NaNs are all alike (their sign and payload mean nothing to a game); other
// floats compare by their bits, so -0 differs from 0.
bool SameBits(float a, float b) {
    // NaN is unequal to itself under ==, and two NaNs may differ in their bits, so they are
    // settled before the bytes are compared.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// Defined here, not in the class, because the header declares SaveValue while SaveDictionary is
// still incomplete and make_unique needs the full type.
SaveValue::SaveValue(SaveDictionary d) : v_(std::make_unique<SaveDictionary>(std::move(d))) {}

// v_ starts out as null, then the assignment does the deep copy, so the copying rules live in one
// place.
SaveValue::SaveValue(const SaveValue& o) {
    *this = o;
}

SaveValue& SaveValue::operator=(const SaveValue& o) {
    if (this == &o) return *this;
    // Copying the dictionary copies its entries, and each nested value comes back through this
    // operator. The new copy is finished before v_ releases what it held.
    if (const SaveDictionary* d = o.AsDictionary())
        v_ = std::make_unique<SaveDictionary>(*d);
    else
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // A unique_ptr has no copy assignment, so this branch must be left out at compile
                // time for that alternative or the visitor would not compile.
                if constexpr (!std::is_same_v<T, std::unique_ptr<SaveDictionary>>) v_ = v;
            },
            o.v_);
    return *this;
}

// Defaulted here because destroying the unique_ptr needs SaveDictionary to be complete.
SaveValue::~SaveValue() = default;

// The value keeps ownership; the pointer is good only while this value lives and is not assigned
// anew.
const SaveDictionary* SaveValue::AsDictionary() const {
    auto* p = std::get_if<std::unique_ptr<SaveDictionary>>(&v_);
    return p ? p->get() : nullptr;
}

SaveDictionary* SaveValue::AsDictionary() {
    auto* p = std::get_if<std::unique_ptr<SaveDictionary>>(&v_);
    return p ? p->get() : nullptr;
}

bool SaveValue::operator==(const SaveValue& o) const {
    // Equal kinds are what make the dereferences below valid. It also means int 1 and float 1.0
    // are different.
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

// An empty index_ means the dictionary is small enough to scan, so both must agree: past
// kLinearUpTo entries, index_ has to cover every one.
std::optional<size_t> SaveDictionary::IndexOf(std::string_view key) const {
    if (index_.empty()) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return i;
        return std::nullopt;
    }
    // The map is keyed by std::string without transparent lookup, so the view has to be copied
    // into a string first.
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return std::nullopt;
    return it->second;
}

// The caller must have made sure the key is absent; Append does not look. The ninth entry builds
// the index for all nine, and the tenth adds only itself. Growing the vector can move the entries,
// so pointers from earlier Find, Set or Add calls may no longer hold.
void SaveDictionary::Append(std::string key, SaveValue value) {
    entries_.emplace_back(std::move(key), std::move(value));
    if (!index_.empty())
        index_.emplace(entries_.back().first, entries_.size() - 1);
    else if (entries_.size() > kLinearUpTo)
        for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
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
    // An existing key keeps its position, so the index needs no change.
    if (const auto i = IndexOf(key)) return entries_[*i].second = std::move(value);
    Append(std::move(key), std::move(value));
    return entries_.back().second;
}

SaveValue* SaveDictionary::Add(std::string key, SaveValue value) {
    if (IndexOf(key)) return nullptr;
    Append(std::move(key), std::move(value));
    return &entries_.back().second;
}

// Erasing shifts each later entry down by one, which makes their stored positions wrong, so the
// index is rebuilt from scratch. Going from nine entries to eight leaves it empty and lookups
// return to scanning. The cost grows with the dictionary's size.
bool SaveDictionary::Remove(std::string_view key) {
    const auto at = IndexOf(key);
    if (!at) return false;
    entries_.erase(entries_.begin() + std::ptrdiff_t(*at));
    index_.clear();
    if (entries_.size() > kLinearUpTo)
        for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    return true;
}

// Makes room in the vector only; the index still appears when Append passes the threshold.
void SaveDictionary::Reserve(size_t n) {
    entries_.reserve(n);
}

// Order does not count. With equal sizes and unique keys on both sides, finding each key of this
// one in the other is enough, with no second pass the other way.
bool SaveDictionary::operator==(const SaveDictionary& o) const {
    if (size() != o.size()) return false;
    for (const auto& [key, value] : entries_) {
        const SaveValue* other = o.Find(key);
        if (!other || !(value == *other)) return false;
    }
    return true;
}

}  // namespace platform
