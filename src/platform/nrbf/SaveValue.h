// SaveValue and SaveDictionary: the values a save file holds. A save state is a
// dictionary from string keys to values; a value is null, a bool, a 32-bit
// int, a float, a string, a vector of three floats or another dictionary.
// Dictionaries keep their insertion order (the order the file lists them in)
// and hold each key once. Values copy deeply; nothing is shared. A nested
// dictionary lives inside its value, so a pointer from Find or AsDictionary
// lasts until the dictionary holding it changes.
//
// The save components build these in CaptureState and read them in
// RestoreState; the NRBF codec (NrbfReader, NrbfWriter) turns them into the
// file's bytes and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct SaveVector3 {
    float x = 0, y = 0, z = 0;
};

class SaveValue;

// Declared before SaveValue so that a value holds its dictionary in place
// (no allocation of its own); the members that touch the entries follow
// SaveValue's definition.
class SaveDictionary {
  public:
    using Entry = std::pair<std::string, SaveValue>;

    SaveDictionary();
    SaveDictionary(const SaveDictionary&);
    SaveDictionary(SaveDictionary&&) noexcept;
    SaveDictionary& operator=(const SaveDictionary&);
    SaveDictionary& operator=(SaveDictionary&&) noexcept;
    ~SaveDictionary();

    size_t size() const;
    bool empty() const;
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const SaveValue* Find(std::string_view key) const;
    SaveValue* Find(std::string_view key);
    // Replaces the value under an existing key in place, or appends the key.
    SaveValue& Set(std::string key, SaveValue value);
    // Appends a key the dictionary does not hold yet and returns the stored
    // value; nullptr (and no change) if it holds the key.
    SaveValue* Add(std::string key, SaveValue value);
    bool Remove(std::string_view key);
    void Reserve(size_t n);

    bool operator==(const SaveDictionary& o) const;

  private:
    // Small dictionaries (most of a save state) are searched in order; larger
    // ones keep an index: an open-addressed table of positions in entries_
    // (position + 1, 0 for a free cell), at most half full, so a lookup
    // hashes the key once and allocates nothing.
    static constexpr size_t kLinearUpTo = 8;
    std::optional<size_t> IndexOf(std::string_view key) const;
    void Append(std::string key, SaveValue value);
    void Reindex(size_t capacityFor);
    void IndexInsert(size_t position);

    std::vector<Entry> entries_;
    std::vector<uint32_t> index_;
};

class SaveValue {
  public:
    enum class Kind : uint8_t { Null, Bool, Int, Float, String, Vector3, Dictionary };

    SaveValue() = default;
    SaveValue(bool v) : v_(v) {}
    SaveValue(int32_t v) : v_(v) {}
    SaveValue(float v) : v_(v) {}
    SaveValue(const char* v) : v_(std::string(v)) {}
    SaveValue(std::string v) : v_(std::move(v)) {}
    SaveValue(SaveVector3 v) : v_(v) {}
    SaveValue(SaveDictionary d) : v_(std::move(d)) {}

    Kind kind() const { return Kind(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // nullptr when the value is of another kind.
    const bool* AsBool() const { return std::get_if<bool>(&v_); }
    const int32_t* AsInt() const { return std::get_if<int32_t>(&v_); }
    const float* AsFloat() const { return std::get_if<float>(&v_); }
    const std::string* AsString() const { return std::get_if<std::string>(&v_); }
    const SaveVector3* AsVector3() const { return std::get_if<SaveVector3>(&v_); }
    const SaveDictionary* AsDictionary() const { return std::get_if<SaveDictionary>(&v_); }
    SaveDictionary* AsDictionary() { return std::get_if<SaveDictionary>(&v_); }

    // Same kind and same contents; every NaN equals every NaN, other floats
    // compare by their bits, so -0 differs from 0.
    bool operator==(const SaveValue& o) const;

  private:
    std::variant<std::monostate, bool, int32_t, float, std::string, SaveVector3, SaveDictionary>
        v_;
};

const char* SaveKindName(SaveValue::Kind kind);

inline SaveDictionary::SaveDictionary() = default;
inline SaveDictionary::SaveDictionary(const SaveDictionary&) = default;
inline SaveDictionary::SaveDictionary(SaveDictionary&&) noexcept = default;
inline SaveDictionary& SaveDictionary::operator=(const SaveDictionary&) = default;
inline SaveDictionary& SaveDictionary::operator=(SaveDictionary&&) noexcept = default;
inline SaveDictionary::~SaveDictionary() = default;
inline size_t SaveDictionary::size() const { return entries_.size(); }
inline bool SaveDictionary::empty() const { return entries_.empty(); }
inline std::vector<SaveDictionary::Entry>::const_iterator SaveDictionary::begin() const {
    return entries_.begin();
}
inline std::vector<SaveDictionary::Entry>::const_iterator SaveDictionary::end() const {
    return entries_.end();
}

}  // namespace platform
