// JsonDoc: a parsed JSON document held in one arena, built by our own strict
// one-pass reader (a syntax error comes back with its line and column). The
// content loader parses each file into one and plans from it. Objects keep
// their keys in file order, every node knows its parent and key, so a JSON
// pointer for a message is computed only when one is needed, and freeing a
// document frees a handful of blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::content_detail {

class JsonNode {
  public:
    enum class Type : uint8_t { Null, Bool, Int, Float, String, Array, Object };

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_boolean() const { return type_ == Type::Bool; }
    bool is_number() const { return type_ == Type::Int || type_ == Type::Float; }
    bool is_number_integer() const { return type_ == Type::Int; }
    bool is_number_float() const { return type_ == Type::Float; }
    bool is_string() const { return type_ == Type::String; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_object() const { return type_ == Type::Object; }

    bool boolean() const { return bool_; }
    double number() const { return number_; }     // any number
    int64_t integer() const { return integer_; }  // whole numbers (clamped to int64)
    std::string_view string() const { return text_; }
    std::string str() const { return std::string(text_); }

    // Members of an object (in file order) or elements of an array.
    size_t size() const { return count_; }
    const JsonNode& operator[](size_t i) const { return *items_[i]; }
    const JsonNode* const* begin() const { return items_; }
    const JsonNode* const* end() const { return items_ + count_; }
    // The first member with this key, or nullptr.
    const JsonNode* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    // Where the node sits: its key in the parent object (or index in the array).
    std::string_view key() const { return key_; }
    const JsonNode* parent() const { return parent_; }
    // RFC 6901 pointer from the document root ("/objects/0/name"; "/" for the root).
    std::string Pointer() const;

    // A short form for messages: a string ("fast"), a number (2.5), an object...
    std::string Describe() const;

  private:
    friend class JsonDoc;
    friend struct JsonParser;

    Type type_ = Type::Null;
    bool bool_ = false;
    uint32_t index_ = 0;
    uint32_t count_ = 0;
    double number_ = 0;
    int64_t integer_ = 0;
    std::string_view text_;
    std::string_view key_;
    const JsonNode* parent_ = nullptr;
    const JsonNode* const* items_ = nullptr;
};

// Appends "/" and one RFC 6901 pointer token: "~" and "/" in a key escaped.
void AppendPointerToken(std::string& pointer, std::string_view key);

class JsonDoc {
  public:
    JsonDoc();
    ~JsonDoc();
    JsonDoc(const JsonDoc&) = delete;
    JsonDoc& operator=(const JsonDoc&) = delete;

    // False on a syntax error, with its 1-based line and column and the reason.
    bool Parse(std::string_view text, std::string& error, size_t& line, size_t& column);

    const JsonNode& root() const { return *root_; }
    // Members that repeat a key already used in the same object.
    const std::vector<const JsonNode*>& duplicates() const { return duplicates_; }

  private:
    friend struct JsonParser;
    void* Allocate(size_t bytes);
    std::string_view Copy(std::string_view s);

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    size_t used_ = 0, capacity_ = 0;
    const JsonNode* root_;
    std::vector<const JsonNode*> duplicates_;
};

}  // namespace platform::content_detail
