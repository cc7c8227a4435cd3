/*
 * Prints a save state as JSON text and parses that text back into a state. Printing walks the
 * values recursively: Print handles one value and hands dictionaries to PrintDictionary, which
 * sorts the keys and calls Print for each member. Parsing mirrors this with ParseValue and
 * ParseDictionary over a JsonDoc tree. A parse problem is thrown as a Problem from any depth and
 * turned into an error string in FromJson, so the functions between need no error returns. Typed
 * wrappers such as {"int": 1} keep an int and a float apart, which a bare JSON number could not
 * do.
 */
#include "platform/nrbf/SaveJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/content/JsonDoc.h"
#include "platform/nrbf/NrbfReader.h"

namespace platform::nrbf {

namespace {

using content_detail::JsonDoc;
using content_detail::JsonNode;

// ---- Printing

void Quote(std::string& out, std::string_view s) {
    out += '"';
    // The bytes are taken as unsigned because a signed char would make UTF-8 bytes from 0x80 up
    // negative, and the test below 0x20 would then escape them as control characters. As it is,
    // they pass through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20)
                    out += fmt::format("\\u{:04x}", c);
                else
                    out += char(c);
        }
    }
    out += '"';
}

// The shortest text that reads back to the same float; always with a point or
// an exponent so that it reads as a float, and -0 keeps its sign.
void Float(std::string& out, float f) {
    // JSON has no literal for these values, so they are written as strings. They must leave here,
    // since to_chars would give a bare nan or inf and the last line would then add ".0" to it.
    if (std::isnan(f)) return Quote(out, "nan");
    if (std::isinf(f)) return Quote(out, f > 0 ? "inf" : "-inf");
    // The shortest form of a float takes about 15 characters at most, as in -1.1754944e-38, so 32
    // always hold it and ec needs no check.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    std::string_view text(buf, size_t(end - buf));
    out += text;
    // to_chars writes 1.0f as "1", which becomes "1.0" here, and -0 goes from "-0" to "-0.0". Text
    // such as "1e+20" already has an exponent and stays as it is.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// Declared ahead because Print and PrintDictionary call each other.
void Print(std::string& out, const SaveValue& v, int indent);

void PrintDictionary(std::string& out, const SaveDictionary& d, int indent) {
    out += "{\"dict\": {";
    if (d.empty()) {
        out += "}}";
        return;
    }
    // Pointers are sorted, not entries, so no value is copied and the dictionary keeps its own
    // insertion order.
    std::vector<const SaveDictionary::Entry*> sorted;
    sorted.reserve(d.size());
    for (const auto& e : d) sorted.push_back(&e);
    // Byte order of UTF-8 is code point order.
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    // The wrapper and the inner object count as one level together. At indent 0 the members get
    // two spaces and the closing braces none; a dictionary inside it prints at indent 1, with four
    // spaces for members and two before its braces.
    const std::string pad(size_t(indent + 1) * 2, ' ');
    for (size_t i = 0; i < sorted.size(); ++i) {
        out += i ? ",\n" : "\n";
        out += pad;
        Quote(out, sorted[i]->first);
        out += ": ";
        Print(out, sorted[i]->second, indent + 1);
    }
    out += '\n';
    out.append(size_t(indent) * 2, ' ');
    out += "}}";
}

void Print(std::string& out, const SaveValue& v, int indent) {
    switch (v.kind()) {
        case SaveValue::Kind::Null:
            out += "null";
            return;
        case SaveValue::Kind::Bool:
            out += *v.AsBool() ? "true" : "false";
            return;
        case SaveValue::Kind::Int:
            // Doubled braces are fmt's escape for a literal brace, so 5 prints as {"int": 5}.
            out += fmt::format("{{\"int\": {}}}", *v.AsInt());
            return;
        case SaveValue::Kind::Float:
            out += "{\"float\": ";
            Float(out, *v.AsFloat());
            out += '}';
            return;
        case SaveValue::Kind::String:
            Quote(out, *v.AsString());
            return;
        case SaveValue::Kind::Vector3: {
            const SaveVector3& p = *v.AsVector3();
            out += "{\"vec3\": [";
            Float(out, p.x);
            out += ", ";
            Float(out, p.y);
            out += ", ";
            Float(out, p.z);
            out += "]}";
            return;
        }
        case SaveValue::Kind::Dictionary:
            PrintDictionary(out, *v.AsDictionary(), indent);
            return;
    }
}

// ---- Parsing

struct Problem {
    // Thrown by Fail and caught in FromJson. It does not derive from std::exception, so a handler
    // for that type would not catch it.
    std::string message;
};

// Puts the node's place in front of the message. Being noreturn, it lets callers use the node
// right after a failed check and lets ParseValue end without a return.
[[noreturn]] void Fail(const JsonNode& at, std::string what) {
    throw Problem{fmt::format("{}: {}", at.Pointer(), what)};
}

// Takes a JSON number or one of exactly three strings; other spellings such as "NaN" or "1.5" in
// quotes are refused.
float ParseFloat(const JsonNode& n) {
    if (n.is_string()) {
        const std::string_view s = n.string();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
        Fail(n, "a float is a number, \"nan\", \"inf\" or \"-inf\"");
    }
    if (!n.is_number()) Fail(n, "expected a number, found " + n.Describe());
    const double d = n.number();
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        Fail(n, n.Describe() + " does not fit a float");
    return float(d);
}

// Declared ahead because ParseDictionary and ParseValue call each other.
SaveValue ParseValue(const JsonNode& n, int depth);

// `depth` is the number of dictionaries around this one, 0 for the root. The limit is tested
// before any member is parsed, so it also bounds the recursion: with a limit of N, depths 0 to N -
// 1 pass.
SaveDictionary ParseDictionary(const JsonNode& n, int depth) {
    if (!n.is_object()) Fail(n, "a dictionary's \"dict\" is an object, found " + n.Describe());
    if (depth >= kMaxDictionaryDepth)
        Fail(n, fmt::format("dictionaries nest more than {} levels deep", kMaxDictionaryDepth));
    SaveDictionary d;
    d.Reserve(n.size());
    // Add refuses a key it already holds, and its result is ignored here; FromJson has turned away
    // texts with repeated keys before this runs. Depth is passed on unchanged because ParseValue
    // raises it when it meets a "dict".
    for (const JsonNode* member : n) d.Add(std::string(member->key()), ParseValue(*member, depth));
    return d;
}

// Null, bools and strings stand for themselves. A bare number is refused, since it would not say
// whether an int or a float is meant.
SaveValue ParseValue(const JsonNode& n, int depth) {
    switch (n.type()) {
        case JsonNode::Type::Null:
            return SaveValue();
        case JsonNode::Type::Bool:
            return SaveValue(n.boolean());
        case JsonNode::Type::String:
            return SaveValue(n.str());
        case JsonNode::Type::Object:
            break;
        default:
            Fail(n, "expected a bool, a string, null or an object such as {\"int\": 1}, found " +
                        n.Describe());
    }
    // Must come before n[0], which needs a member to exist; this turns away {} as well as objects
    // with two kinds.
    if (n.size() != 1)
        Fail(n, "a typed value is an object with one member: dict, int, float or vec3");
    const JsonNode& inner = n[0];
    const std::string_view kind = inner.key();
    if (kind == "dict") return SaveValue(ParseDictionary(inner, depth + 1));
    if (kind == "int") {
        if (!inner.is_number_integer())
            Fail(inner, "expected a whole number, found " + inner.Describe());
        const int64_t v = inner.integer();
        // Checked while still 64 bits wide, because narrowing first would lose the excess:
        // 2147483647 passes, 2147483648 is refused.
        if (v < INT32_MIN || v > INT32_MAX)
            Fail(inner, inner.Describe() + " does not fit a 32-bit int");
        return SaveValue(int32_t(v));
    }
    if (kind == "float") return SaveValue(ParseFloat(inner));
    if (kind == "vec3") {
        // The size is settled first so that the three index accesses below are in range.
        if (!inner.is_array() || inner.size() != 3)
            Fail(inner, "a vec3 is an array of three numbers");
        return SaveValue(
            SaveVector3{ParseFloat(inner[0]), ParseFloat(inner[1]), ParseFloat(inner[2])});
    }
    Fail(inner, fmt::format("unknown value kind \"{}\" (dict, int, float or vec3)", kind));
}

}  // namespace

// An empty state gives {"dict": {}} and a newline.
std::string ToJson(const SaveDictionary& state) {
    std::string out;
    PrintDictionary(out, state, 0);
    out += '\n';
    return out;
}

// `state` is assigned only after the whole text has been parsed, so it keeps its old contents on
// failure. `error` is written only on failure.
bool FromJson(std::string_view text, SaveDictionary& state, std::string& error) {
    JsonDoc doc;
    size_t line = 0, column = 0;
    std::string why;
    if (!doc.Parse(text, why, line, column)) {
        error = fmt::format("line {}, column {}: {}", line, column, why);
        return false;
    }
    // Caught here, before conversion, because Add would otherwise drop the later value without a
    // word. Only the first duplicate is reported.
    if (!doc.duplicates().empty()) {
        error = doc.duplicates().front()->Pointer() + ": the key appears twice";
        return false;
    }
    try {
        const JsonNode& root = doc.root();
        // The order of the tests matters: root[0] is read only once the root is known to be an
        // object with one member.
        if (!root.is_object() || root.size() != 1 || root[0].key() != "dict")
            Fail(root, "a save state is a dictionary: {\"dict\": {...}}");
        state = ParseDictionary(root[0], 0);
    } catch (const Problem& p) {
        error = p.message;
        return false;
    }
    return true;
}

}  // namespace platform::nrbf
