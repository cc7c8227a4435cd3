/*
 * Turns JSON text into a tree of linked nodes, and answers key lookups, paths and descriptions on
 * that tree. Parse copies the text into the document's memory blocks and a parser walks that copy
 * once, placing the nodes in the same blocks. A container's children gather in a parser list and
 * move into the document when the container closes. Nodes, keys and strings therefore last only as
 * long as the document's blocks. The first error stops the parse and is reported by line and
 * column.
 */
#include "platform/content/JsonDoc.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace platform::content_detail {
namespace {
// Requests above a quarter of this, 16 KiB, get a block of their own in Allocate.
constexpr size_t kBlock = 64 * 1024;
// root_ points here before a parse and after a failed one, so it is never null.
const JsonNode kNullNode{};
}  // namespace

// Linear search in file order, so with a repeated key the first member wins; later ones are listed
// in the document's duplicates_. Null for a missing key and for a node that is not an object.
const JsonNode* JsonNode::find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    for (size_t i = 0; i < count_; ++i)
        if (items_[i]->key_ == key) return items_[i];
    return nullptr;
}

// Climbs the parent links to the root, then writes the steps in reverse. In {"a/b":[5]} the 5
// gives "/a~1b/0": the key is escaped, the array position is a number.
std::string JsonNode::Pointer() const {
    std::vector<const JsonNode*> chain;
    // The root has no parent and adds no step, so an empty chain means this node is the root.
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

// Escapes in one pass over the characters, so the '~' it writes is not escaped again. A key "~1"
// becomes "~01", which cannot be confused with "~1", the form of a slash.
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
            // "-0" is stored as integer 0 with number_ -0.0; the two compare equal, so the integer
            // is shown and the sign drops. A clamped integer shows number_, the value before
            // clamping.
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

// Hands out uninitialised memory from the current block, rounded up to 16 bytes so that each start
// stays aligned: 20 bytes take 32. Nothing is freed singly.
void* JsonDoc::Allocate(size_t bytes) {
    bytes = (bytes + 15) & ~size_t(15);
    if (bytes > kBlock / 4) {  // large arrays get a block of their own
        // Goes in at the front because blocks_.back() must remain the block that used_ and
        // capacity_ describe. Shifting the vector moves only the owning pointers, so addresses
        // already given out stay valid.
        blocks_.insert(blocks_.begin(), std::make_unique_for_overwrite<std::byte[]>(bytes));
        return blocks_.front().get();
    }
    // The unused tail of the old block is given up; earlier blocks are not searched for room.
    if (used_ + bytes > capacity_) {
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlock));
        used_ = 0;
        capacity_ = kBlock;
    }
    void* p = blocks_.back().get() + used_;
    used_ += bytes;
    return p;
}

std::string_view JsonDoc::Copy(std::string_view s) {
    if (s.empty()) return {};
    char* p = static_cast<char*>(Allocate(s.size()));
    std::memcpy(p, s.data(), s.size());
    return {p, s.size()};
}

// A strict JSON reader (RFC 8259: no comments, no trailing commas, UTF-8
// text) that builds the document in one pass without recursion, so a deeply
// nested file costs memory, not stack. Strings without escapes are views into
// the document's own copy of the text; only escaped ones are decoded.
struct JsonParser {
    JsonDoc& doc;
    const char* begin;
    const char* p;
    const char* end;
    std::vector<JsonNode*> open;                      // containers being filled
    std::vector<std::vector<const JsonNode*>> items;  // their children, one list per depth
    // Set by ReadKey and taken by the next Make inside an object. For {"a":{"b":1}} the inner
    // object takes "a" as it opens, before "b" overwrites it.
    std::string_view pendingKey;
    // Points into the document's copy of the text; Parse subtracts the start of that copy to get
    // an offset.
    const char* errorAt = nullptr;
    std::string error;

    JsonParser(JsonDoc& d, std::string_view text)
        : doc(d), begin(text.data()), p(text.data()), end(text.data() + text.size()) {}

    // Returns false so that a caller can record the error and leave in one statement.
    bool Fail(const char* at, std::string message) {
        errorAt = at;
        error = std::move(message);
        return false;
    }
    // "unexpected ','" and the like, for the token that starts at p.
    std::string Unexpected() const {
        if (p >= end) return "unexpected end of input";
        const unsigned char c = static_cast<unsigned char>(*p);
        // Bytes outside printable ASCII are shown in hex, which keeps control bytes and pieces of
        // UTF-8 out of the message.
        if (c < 0x20 || c >= 0x7f) return fmt::format("unexpected byte 0x{:02X}", unsigned(c));
        return fmt::format("unexpected '{}'", *p);
    }
    bool Syntax(const char* context, const char* expected) {
        return Fail(p, std::string("syntax error while parsing ") + context + " - " + Unexpected() +
                           "; expected " + expected);
    }

    void SkipSpace() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }

    // Creates a node and links it under the innermost open container, or makes it the root when
    // none is open. The caller fills in the value afterwards.
    JsonNode* Make(JsonNode::Type type) {
        auto* n = new (doc.Allocate(sizeof(JsonNode))) JsonNode();
        n->type_ = type;
        if (open.empty()) {
            doc.root_ = n;
            return n;
        }
        JsonNode* parent = open.back();
        auto& siblings = items[open.size() - 1];
        n->parent_ = parent;
        // The position among the siblings, which Pointer prints for array elements.
        n->index_ = uint32_t(siblings.size());
        if (parent->type_ == JsonNode::Type::Object) n->key_ = pendingKey;
        siblings.push_back(n);
        return n;
    }
    void Open(JsonNode::Type type) {
        // Make must run before the push; otherwise the new container would be linked as its own
        // child.
        JsonNode* n = Make(type);
        open.push_back(n);
        // The lists are kept when a container closes, so later containers at the same depth reuse
        // their storage. The clear below drops the previous container's children.
        if (items.size() < open.size()) items.emplace_back();
        items[open.size() - 1].clear();
    }
    // Fixes the children of the innermost container: its list is copied to an array in the
    // document, since the list itself is reused. At least one slot is allocated, so items_ is not
    // null even for an empty container.
    void Close() {
        JsonNode* n = open.back();
        auto& list = items[open.size() - 1];
        auto** arr = static_cast<const JsonNode**>(
            doc.Allocate(sizeof(JsonNode*) * std::max<size_t>(list.size(), 1)));
        std::copy(list.begin(), list.end(), arr);
        n->items_ = arr;
        n->count_ = uint32_t(list.size());
        if (n->type_ == JsonNode::Type::Object && list.size() > 1) FindDuplicates(list);
        open.pop_back();
    }
    // Records each repeat of an earlier key once and leaves out the first: keys a, b, a, a record
    // the third and fourth members. Up to 16 members are compared in pairs, at most 120
    // comparisons, without building a set.
    void FindDuplicates(const std::vector<const JsonNode*>& list) {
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

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Reads without moving p; the caller steps over the digits. Fewer than four bytes left counts
    // as a failure, so nothing past the end is read.
    bool ReadHex4(const char* at, uint32_t& out) {
        if (end - at < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(at[i]);
            if (h < 0) return false;
            out = out * 16 + uint32_t(h);
        }
        return true;
    }
    // Splits the code point into six-bit groups behind a lead byte that tells the length: 0xE9
    // becomes C3 A9.
    static void AppendUtf8(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s += char(cp);
        } else if (cp < 0x800) {
            s += char(0xC0 | (cp >> 6));
            s += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += char(0xE0 | (cp >> 12));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        } else {
            s += char(0xF0 | (cp >> 18));
            s += char(0x80 | ((cp >> 12) & 0x3F));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        }
    }
    // One UTF-8 sequence starting at q (a byte of 0x80 or above); its length, 0 if ill-formed.
    size_t Utf8Length(const char* q) const {
        const auto b = [&](ptrdiff_t i) { return static_cast<unsigned char>(q[i]); };
        const ptrdiff_t left = end - q;
        const unsigned char c = b(0);
        // Tests the bound before reading the byte, so a sequence cut off by the end of the text is
        // ill-formed.
        auto cont = [&](ptrdiff_t i) { return i < left && (b(i) & 0xC0) == 0x80; };
        // C0 and C1 could only start overlong forms of ASCII, so valid lead bytes begin at C2.
        if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            if (!cont(1) || !cont(2)) return 0;
            if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
            if (c == 0xED && b(1) > 0x9F) return 0;  // a surrogate
            return 3;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            if (!cont(1) || !cont(2) || !cont(3)) return 0;
            // Below F0 90 the form is overlong; above F4 8F the value would pass U+10FFFF, the
            // last code point.
            if (c == 0xF0 && b(1) < 0x90) return 0;
            if (c == 0xF4 && b(1) > 0x8F) return 0;
            return 4;
        }
        return 0;
    }

    // p is at the opening quote; out views the text or the decoded copy.
    bool ReadString(std::string_view& out) {
        const char* start = ++p;
        // Fast path: no escapes, plain ASCII.
        while (p < end) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                out = std::string_view(start, size_t(p - start));
                ++p;
                return true;
            }
            // Leaves p on the byte that needs care; the loop below goes on from there with the
            // plain part already in decoded.
            if (c == '\\' || c < 0x20 || c >= 0x80) break;
            ++p;
        }
        std::string decoded(start, size_t(p - start));
        bool escaped = false;
        while (p < end) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                // Non-ASCII text has to be checked but not changed, so without an escape the
                // result can still view the source. p is already past the quote, hence the p - 1.
                out = escaped ? doc.Copy(decoded) : std::string_view(start, size_t(p - 1 - start));
                return true;
            }
            if (c < 0x20)
                return Fail(p, fmt::format("invalid string: control character 0x{:02X} must be "
                                           "written as an escape (\\n, \\t, \\u00XX)",
                                           unsigned(c)));
            if (c >= 0x80) {
                const size_t n = Utf8Length(p);
                if (!n) return Fail(p, "invalid string: ill-formed UTF-8 byte");
                decoded.append(p, n);
                p += n;
                continue;
            }
            if (c != '\\') {
                decoded += char(c);
                ++p;
                continue;
            }
            escaped = true;
            // Keeps the position of the backslash, so that errors point at the start of the
            // escape.
            const char* at = p;
            // A backslash as the last byte leaves the loop and is reported as a missing closing
            // quote.
            if (++p >= end) break;
            switch (*p) {
                case '"': decoded += '"'; break;
                case '\\': decoded += '\\'; break;
                case '/': decoded += '/'; break;
                case 'b': decoded += '\b'; break;
                case 'f': decoded += '\f'; break;
                case 'n': decoded += '\n'; break;
                case 'r': decoded += '\r'; break;
                case 't': decoded += '\t'; break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!ReadHex4(p + 1, cp))
                        return Fail(at, "invalid string: '\\u' must be followed by 4 hex digits");
                    // Leaves p on the last hex digit; the shared ++p after the switch steps past
                    // it, as it does for one-letter escapes.
                    p += 4;
                    if (cp >= 0xDC00 && cp <= 0xDFFF)
                        return Fail(at, "invalid string: a low surrogate without a high one");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t low = 0;
                        // The length test comes first because it guards p[1] and p[2]; ReadHex4
                        // checks the rest itself.
                        if (end - p < 3 || p[1] != '\\' || p[2] != 'u' || !ReadHex4(p + 3, low) ||
                            low < 0xDC00 || low > 0xDFFF)
                            return Fail(at,
                                        "invalid string: a high surrogate must be followed by a "
                                        "low one (\\uDC00 ... \\uDFFF)");
                        p += 6;
                        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(decoded, cp);
                    break;
                }
                default:
                    return Fail(at, fmt::format("invalid string: unknown escape '\\{}'", *p));
            }
            ++p;
        }
        return Fail(end, "invalid string: missing closing quote");
    }

    // Expects p on a '-' or a digit. Checks the grammar by hand while moving p to the end of the
    // token, then makes an Int or a Float node.
    bool ReadNumber() {
        const char* start = p;
        const bool negative = *p == '-';
        if (negative) ++p;
        auto digit = [&] { return p < end && *p >= '0' && *p <= '9'; };
        if (!digit()) return Fail(p, "invalid number: expected a digit after '-'");
        uint64_t whole = 0;
        int digits = 0;
        if (*p == '0') {
            ++p;
            // After a leading 0 only a fraction, an exponent or the end of the number may follow,
            // so 01 fails here.
            if (digit()) return Fail(p, "invalid number: leading zeros are not allowed");
            digits = 1;
        } else {
            while (digit()) {
                // Nineteen digits fit in 64 unsigned bits; a twentieth might not, so further
                // digits are only counted.
                if (digits < 19) whole = whole * 10 + uint64_t(*p - '0');
                ++digits;
                ++p;
            }
        }
        bool isFloat = false;
        if (p < end && *p == '.') {
            isFloat = true;
            ++p;
            if (!digit()) return Fail(p, "invalid number: expected a digit after '.'");
            while (digit()) ++p;
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            isFloat = true;
            ++p;
            if (p < end && (*p == '+' || *p == '-')) ++p;
            if (!digit()) return Fail(p, "invalid number: expected a digit in the exponent");
            while (digit()) ++p;
        }
        // Whole numbers stay whole while they fit 64 bits (an unsigned one is clamped).
        if (!isFloat && digits <= 20) {
            uint64_t v = whole;
            bool fits = digits < 20;
            if (digits >= 19) {
                // Reads the digits again with an overflow check, since whole stops at nineteen.
                // 18446744073709551615 fits; one more does not, and goes on to become a Float.
                fits = std::from_chars(start + (negative ? 1 : 0), p, v).ec == std::errc();
            }
            // A negative number may reach 2^63 in magnitude, one more than the largest positive
            // int64.
            if (fits && (!negative || v <= uint64_t(INT64_MAX) + 1)) {
                JsonNode* n = Make(JsonNode::Type::Int);
                if (negative) {
                    // 2^63 does not fit in int64_t, so INT64_MIN is set directly rather than by
                    // negating.
                    n->integer_ = v == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(v);
                    n->number_ = -double(v);
                } else {
                    // 18446744073709551615 is stored as INT64_MAX, while number_ keeps about
                    // 1.8e19.
                    n->integer_ = v > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(v);
                    n->number_ = double(v);
                }
                return true;
            }
        }
        double d = 0;
        const auto r = std::from_chars(start, p, d);
        // from_chars reports too small and too large alike; strtod tells them apart. 1e-400 comes
        // back finite and is accepted, 1e400 comes back infinite and fails.
        if (r.ec == std::errc::result_out_of_range) {
            // Too small rounds to zero; too large has no value.
            const std::string token(start, p);
            d = std::strtod(token.c_str(), nullptr);
            if (!std::isfinite(d))
                return Fail(start, "number overflow parsing '" + token + "'");
        } else if (r.ec != std::errc()) {
            return Fail(start, "invalid number");
        }
        Make(JsonNode::Type::Float)->number_ = d;
        return true;
    }

    // Does not look at what follows the word. In [truex] the literal is accepted, and Run then
    // fails on the x, where it wants a comma or a bracket.
    bool ReadLiteral(const char* word, size_t n) {
        if (size_t(end - p) < n || std::memcmp(p, word, n) != 0)
            return Fail(p, std::string("syntax error while parsing value - invalid literal; "
                                       "expected '") +
                               word + "'");
        p += n;
        return true;
    }

    // One value; containers are opened here and filled by the loop in Parse.
    bool ReadValue(const char* context) {
        if (p >= end) return Syntax(context, "a value");
        switch (*p) {
            case '{':
                ++p;
                Open(JsonNode::Type::Object);
                return true;
            case '[':
                ++p;
                Open(JsonNode::Type::Array);
                return true;
            case '"': {
                std::string_view s;
                if (!ReadString(s)) return false;
                Make(JsonNode::Type::String)->text_ = s;
                return true;
            }
            case 't':
                if (!ReadLiteral("true", 4)) return false;
                Make(JsonNode::Type::Bool)->bool_ = true;
                return true;
            case 'f':
                if (!ReadLiteral("false", 5)) return false;
                // Relies on bool_ being false in a new node.
                Make(JsonNode::Type::Bool);
                return true;
            case 'n':
                if (!ReadLiteral("null", 4)) return false;
                Make(JsonNode::Type::Null);
                return true;
            default:
                if (*p == '-' || (*p >= '0' && *p <= '9')) return ReadNumber();
                return Syntax(context, "a value");
        }
    }

    // The key of the next member, p at its opening quote.
    bool ReadKey() {
        // Also catches a trailing comma in an object: after the comma in {"a":1,} this finds '}'
        // instead of a quote.
        if (p >= end || *p != '"') return Syntax("object key", "a string (the member's key)");
        if (!ReadString(pendingKey)) return false;
        SkipSpace();
        if (p >= end || *p != ':') return Syntax("object separator", "':'");
        ++p;
        SkipSpace();
        return true;
    }

    // Keeps nesting in the open list instead of the call stack. For [1,{"a":2}] it opens the
    // array, reads 1, takes the comma, opens the object, reads a and 2, then closes both on
    // successive turns.
    bool Run() {
        SkipSpace();
        if (!ReadValue("value")) return false;
        // After each value: close what ends, then read the next member or element.
        for (;;) {
            SkipSpace();
            // Nothing open means the root value is complete; a root that is a plain number or
            // string gets here on the first turn.
            if (open.empty()) break;
            const bool object = open.back()->type_ == JsonNode::Type::Object;
            // Commas come only between values, so an empty container is at its first.
            const bool first = items[open.size() - 1].empty();
            // The closing bracket is tested before the comma, which is what lets empty containers
            // through. A closed container is already in its parent's list, so the next turn
            // expects a comma or the parent's end.
            if (p < end && *p == (object ? '}' : ']')) {
                ++p;
                Close();
                continue;
            }
            if (!first) {
                if (p >= end || *p != ',')
                    return Syntax(object ? "object" : "array",
                                  object ? "',' or '}'" : "',' or ']'");
                ++p;
                SkipSpace();
            }
            if (object) {
                if (!ReadKey()) return false;
                if (!ReadValue("object value")) return false;
            } else if (!ReadValue("array")) {
                return false;
            }
        }
        // Only white space may follow the root value.
        if (p < end) return Syntax("value", "end of input");
        return true;
    }
};

// Sets error, line and column only on failure.
bool JsonDoc::Parse(std::string_view text, std::string& error, size_t& line, size_t& column) {
    // Strings view the document's own copy of the text.
    char* copy = static_cast<char*>(Allocate(std::max<size_t>(text.size(), 1)));
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!text.empty()) std::memcpy(copy, text.data(), text.size());
    JsonParser parser(*this, std::string_view(copy, text.size()));
    if (parser.Run()) return true;
    // Make may already have set the root of a half-built tree, so it is put back to the shared
    // null node.
    root_ = &kNullNode;
    line = 1;
    column = 1;
    const size_t at = size_t(parser.errorAt - copy);
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    error = parser.error.empty() ? "the text is not JSON" : parser.error;
    return false;
}

}  // namespace platform::content_detail
