// SaveValue and SaveDictionary: the values a save file holds. A save state is a
// dictionary from string keys to values; a value is null, a bool, a 32-bit
// int, a float, a string, a vector of three floats or another dictionary.
// Dictionaries keep their insertion order (the order the file lists them in)
// and hold each key once. Values copy deeply; nothing is shared.
//
// The save components build these in CaptureState and read them in
// RestoreState; the NRBF codec (NrbfReader, NrbfWriter) turns them into the
// file's bytes and back.
#pragma once

#include <cstdint>
#include <memory>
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

class SaveDictionary;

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
    SaveValue(SaveDictionary d);
    SaveValue(const SaveValue& o);
    SaveValue(SaveValue&&) noexcept = default;
    SaveValue& operator=(const SaveValue& o);
    SaveValue& operator=(SaveValue&&) noexcept = default;
    ~SaveValue();

    Kind kind() const { return Kind(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // nullptr when the value is of another kind.
    const bool* AsBool() const { return std::get_if<bool>(&v_); }
    const int32_t* AsInt() const { return std::get_if<int32_t>(&v_); }
    const float* AsFloat() const { return std::get_if<float>(&v_); }
    const std::string* AsString() const { return std::get_if<std::string>(&v_); }
    const SaveVector3* AsVector3() const { return std::get_if<SaveVector3>(&v_); }
    const SaveDictionary* AsDictionary() const;
    SaveDictionary* AsDictionary();

    // Same kind and same contents; every NaN equals every NaN, other floats
    // compare by their bits, so -0 differs from 0.
    bool operator==(const SaveValue& o) const;

  private:
    std::variant<std::monostate, bool, int32_t, float, std::string, SaveVector3,
                 std::unique_ptr<SaveDictionary>>
        v_;
};

const char* SaveKindName(SaveValue::Kind kind);

class SaveDictionary {
  public:
    using Entry = std::pair<std::string, SaveValue>;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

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
    // ones keep an index from key to position.
    static constexpr size_t kLinearUpTo = 8;
    std::optional<size_t> IndexOf(std::string_view key) const;
    void Append(std::string key, SaveValue value);

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace platform
