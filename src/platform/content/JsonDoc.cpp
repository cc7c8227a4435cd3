/*
 * Turns JSON text into a tree of nodes that live in memory blocks owned by the document. Parse
 * runs the library's SAX parser, whose callbacks land in JsonSaxBuilder; the builder takes space
 * for nodes, strings and child arrays from Allocate and links each node to its parent. Nodes and
 * the string views in them are valid only as long as the document. When the text does not parse,
 * the root becomes a shared null node and the error offset is turned into a line and column.
 */
#include "platform/content/JsonDoc.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace platform::content_detail {
namespace {
constexpr size_t kBlock = 64 * 1024;
// Root of a document that holds nothing, so root() always has a node to return.
const JsonNode kNullNode{};
}  // namespace

// A linear scan, so with a repeated key the first member in file order wins.
const JsonNode* JsonNode::find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    for (size_t i = 0; i < count_; ++i)
        if (items_[i]->key_ == key) return items_[i];
    return nullptr;
}

std::string JsonNode::Pointer() const {
    std::vector<const JsonNode*> chain;
    // The root has no parent and so is left out. The chain runs from leaf to root and is read
    // backwards below.
    for (const JsonNode* n = this; n->parent_; n = n->parent_) chain.push_back(n);
    if (chain.empty()) return "/";
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->parent_->type_ == Type::Array)
            out.append("/").append(std::to_string((*it)->index_));
        else
            AppendPointerToken(out, (*it)->key_);
    }
    return out;
}

// Escapes in a single pass, so the "~" written for a slash is not escaped again: "a/b~c" is
// appended as "/a~1b~0c".
void AppendPointerToken(std::string& pointer, std::string_view key) {
    pointer += '/';
    for (char c : key) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
}

std::string JsonNode::Describe() const {
    switch (type_) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return std::string("a bool (") + (bool_ ? "true" : "false") + ")";
        case Type::Int:
            // The two differ when the integer was clamped: for 18446744073709551615 integer_ holds
            // INT64_MAX, and number_ still gives the right size for the message.
            return "a whole number (" +
                   fmt::format("{}", number_ == double(integer_) ? double(integer_) : number_) +
                   ")";
        case Type::Float:
            return "a number (" + fmt::format("{}", number_) + ")";
        case Type::String: {
            std::string s(text_.substr(0, 40));
            if (text_.size() > 40) s += "...";
            return "a string (\"" + s + "\")";
        }
        case Type::Array:
            return "a list of " + std::to_string(count_);
        case Type::Object:
            return "an object";
    }
    return "a value";
}

JsonDoc::JsonDoc() : root_(&kNullNode) {}
JsonDoc::~JsonDoc() = default;

void* JsonDoc::Allocate(size_t bytes) {
    // Rounds up to a multiple of 16 (1 gives 16, 17 gives 32), so used_ stays a multiple of 16 and
    // the next piece starts aligned for a node or a pointer.
    bytes = (bytes + 15) & ~size_t(15);
    if (bytes > kBlock / 4) {  // large arrays get a block of their own
        // Goes in at the front because blocks_.back() must stay the block that used_ and capacity_
        // describe.
        blocks_.insert(blocks_.begin(), std::make_unique<std::byte[]>(bytes));
        return blocks_.front().get();
    }
    // What is left of the old block is given up. Both counters start at 0, so the first small
    // request also lands here.
    if (used_ + bytes > capacity_) {
        blocks_.push_back(std::make_unique<std::byte[]>(kBlock));
        used_ = 0;
        capacity_ = kBlock;
    }
    void* p = blocks_.back().get() + used_;
    used_ += bytes;
    return p;
}

std::string_view JsonDoc::Copy(std::string_view s) {
    // Allocate must not be asked for 0 bytes in a new document: 0 + 0 > 0 is false, and it would
    // take back() of an empty list.
    if (s.empty()) return {};
    char* p = static_cast<char*>(Allocate(s.size()));
    std::memcpy(p, s.data(), s.size());
    return {p, s.size()};
}

struct JsonSaxBuilder : nlohmann::json_sax<nlohmann::json> {
    JsonDoc& doc;
    std::vector<JsonNode*> open;                      // containers being filled
    // The lists outlive their containers, so later containers at the same depth reuse their
    // memory.
    std::vector<std::vector<const JsonNode*>> items;  // their children, one list per depth
    std::string_view pendingKey;
    size_t errorPosition = 0;
    std::string errorText;

    explicit JsonSaxBuilder(JsonDoc& d) : doc(d) {}

    JsonNode* Make(JsonNode::Type type) {
        // Nodes are built in arena memory and their destructors never run, so JsonNode must not
        // gain a member that owns something.
        auto* n = new (doc.Allocate(sizeof(JsonNode))) JsonNode();
        n->type_ = type;
        if (open.empty()) {
            doc.root_ = n;
            return n;
        }
        JsonNode* parent = open.back();
        auto& siblings = items[open.size() - 1];
        n->parent_ = parent;
        n->index_ = uint32_t(siblings.size());
        // The key callback comes just before its value. A nested object takes its own key here,
        // before its members overwrite pendingKey.
        if (parent->type_ == JsonNode::Type::Object) n->key_ = pendingKey;
        siblings.push_back(n);
        return n;
    }
    bool Open(JsonNode::Type type) {
        JsonNode* n = Make(type);
        open.push_back(n);
        // Grows only when this depth is reached for the first time. The push above comes first, so
        // the index below means this container's list and not its parent's.
        if (items.size() < open.size()) items.emplace_back();
        items[open.size() - 1].clear();
        return true;
    }
    bool Close() {
        JsonNode* n = open.back();
        auto& list = items[open.size() - 1];
        // The number of children is known only now, so the array is copied into the arena at the
        // end. The minimum of 1 keeps an empty container from asking for 0 bytes.
        auto** arr = static_cast<const JsonNode**>(
            doc.Allocate(sizeof(JsonNode*) * std::max<size_t>(list.size(), 1)));
        std::copy(list.begin(), list.end(), arr);
        n->items_ = arr;
        n->count_ = uint32_t(list.size());
        if (n->type_ == JsonNode::Type::Object && list.size() > 1) FindDuplicates(list);
        open.pop_back();
        return true;
    }
    void FindDuplicates(const std::vector<const JsonNode*>& list) {
        // Small objects are compared pair by pair, at most 120 comparisons for 16 members, which
        // avoids building a hash set. For keys a, b, a, a both ways record the third and fourth
        // members.
        if (list.size() <= 16) {
            for (size_t i = 1; i < list.size(); ++i)
                for (size_t k = 0; k < i; ++k)
                    if (list[k]->key_ == list[i]->key_) {
                        doc.duplicates_.push_back(list[i]);
                        break;
                    }
            return;
        }
        std::unordered_set<std::string_view> seen;
        for (auto* n : list)
            if (!seen.insert(n->key_).second) doc.duplicates_.push_back(n);
    }

    bool null() override { return Make(JsonNode::Type::Null) != nullptr; }
    bool boolean(bool v) override {
        Make(JsonNode::Type::Bool)->bool_ = v;
        return true;
    }
    bool number_integer(number_integer_t v) override {
        JsonNode* n = Make(JsonNode::Type::Int);
        n->integer_ = v;
        n->number_ = double(v);
        return true;
    }
    bool number_unsigned(number_unsigned_t v) override {
        JsonNode* n = Make(JsonNode::Type::Int);
        // A plain cast would turn values above INT64_MAX negative; number_ keeps the approximate
        // true size.
        n->integer_ = v > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(v);
        n->number_ = double(v);
        return true;
    }
    bool number_float(number_float_t v, const string_t&) override {
        Make(JsonNode::Type::Float)->number_ = v;
        return true;
    }
    bool string(string_t& v) override {
        Make(JsonNode::Type::String)->text_ = doc.Copy(v);
        return true;
    }
    bool binary(binary_t&) override { return false; }  // not produced by the text parser
    bool start_object(std::size_t) override { return Open(JsonNode::Type::Object); }
    bool key(string_t& k) override {
        pendingKey = doc.Copy(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonNode::Type::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        errorPosition = position;
        errorText = ex.what();
        // Returning false makes sax_parse return false, which sends Parse to its error branch.
        return false;
    }
};

bool JsonDoc::Parse(std::string_view text, std::string& error, size_t& line, size_t& column) {
    JsonSaxBuilder builder(*this);
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (ok) return true;
    root_ = &kNullNode;
    line = 1;
    column = 1;
    const size_t end =
        std::min(builder.errorPosition > 0 ? builder.errorPosition - 1 : 0, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    error = builder.errorText;
    // Keep the reason, drop the library's own prefix and position.
    if (size_t colon = error.find(": ", error.find("column")); colon != std::string::npos)
        error = error.substr(colon + 2);
    if (error.empty()) error = "the text is not JSON";
    return false;
}

}  // namespace platform::content_detail
