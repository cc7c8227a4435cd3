// The content reader (JsonDoc) against nlohmann-json, the library it replaced:
// every JSON file the game ships reads to the same tree (so the loader plans
// the same objects from it), tricky but valid text reads the same, and text
// the library refuses is refused with a line, a column and a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/JsonDoc.h"

using platform::content_detail::JsonDoc;
using platform::content_detail::JsonNode;
using Ordered = nlohmann::ordered_json;

namespace {

// Empty when the trees agree, else the first JSON pointer where they differ.
std::string Differs(const JsonNode& ours, const Ordered& theirs) {
    // Every mismatch found at this level is reported under our node's own pointer, so a difference
    // deep in a file leads straight to the value concerned.
    const std::string at = ours.Pointer();
    // The library's kind picks the branch and our node must then match it, so a value read as the
    // wrong kind is a difference even when it would convert.
    switch (theirs.type()) {
        case Ordered::value_t::null:
            return ours.is_null() ? "" : at;
        case Ordered::value_t::boolean:
            return ours.is_boolean() && ours.boolean() == theirs.get<bool>() ? "" : at;
        case Ordered::value_t::number_integer:
            return ours.is_number_integer() && ours.integer() == theirs.get<int64_t>() ? "" : at;
        // The library's parser stores integers without a minus sign as unsigned, so a plain 12
        // arrives here and only "-1" and the like reach the branch above. Our integer must stop at
        // INT64_MAX while the double keeps the magnitude: for 18446744073709551615, integer() has
        // to be 9223372036854775807 and number() about 1.8446744073709552e19.
        case Ordered::value_t::number_unsigned: {
            const uint64_t u = theirs.get<uint64_t>();
            const int64_t clamped = u > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(u);
            return ours.is_number_integer() && ours.integer() == clamped &&
                           ours.number() == double(u)
                       ? ""
                       : at;
        }
        // The comparison is exact, with no tolerance: both readers must round the same decimal
        // text to the same double.
        case Ordered::value_t::number_float:
            return ours.is_number_float() && ours.number() == theirs.get<double>() ? "" : at;
        case Ordered::value_t::string:
            return ours.is_string() && ours.string() == theirs.get_ref<const std::string&>() ? ""
                                                                                           : at;
        case Ordered::value_t::array: {
            // Sizes are compared first because the loop indexes both arrays by our size.
            if (!ours.is_array() || ours.size() != theirs.size()) return at;
            for (size_t i = 0; i < ours.size(); ++i)
                if (auto d = Differs(ours[i], theirs[i]); !d.empty()) return d;
            return "";
        }
        case Ordered::value_t::object: {
            if (!ours.is_object() || ours.size() != theirs.size()) return at;
            // Members are paired by position, which works because ordered_json iterates in
            // insertion order; the index must advance together with the iterator.
            size_t i = 0;
            for (auto it = theirs.begin(); it != theirs.end(); ++it, ++i) {
                if (ours[i].key() != it.key()) return at + " (key order)";
                if (auto d = Differs(ours[i], it.value()); !d.empty()) return d;
            }
            return "";
        }
        default:
            return at;
    }
}

TEST(JsonReader, ReadsEveryShippedJsonFileAsTheLibraryDoes) {
    size_t files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(HORSE_SOURCE_DIR "/content")) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode hands both readers the bytes as stored, with no line-ending translation.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        JsonDoc doc;
        std::string reason;
        size_t line = 0, column = 0;
        // A file that doesn't parse ends the test, since there is no tree to compare; a mere
        // difference below is recorded and the loop goes on to the next file.
        ASSERT_TRUE(doc.Parse(text.str(), reason, line, column))
            << "line " << line << ", column " << column << ": " << reason;
        EXPECT_EQ(Differs(doc.root(), Ordered::parse(text.str())), "");
        ++files;
    }
    // Without this floor the test would pass having compared nothing, for instance if the
    // extension filter matched no file.
    EXPECT_GT(files, 100u);
}

TEST(JsonReader, ReadsTrickyValidTextAsTheLibraryDoes) {
    for (const char* text : {
             R"({"a": "tab\tquote\" slash\/ back\\ \u00e9\u20ac\ud83d\udc0e", "b": "é🐎"})",
             R"([0, -0, 1, -1, 9223372036854775807, -9223372036854775808, 18446744073709551615])",
             R"([18446744073709551616, -9223372036854775809, 1e400000000000000000000])",
             R"([0.5, -2.25e-3, 1E+2, 1e-400, 123456789012345678901234567890.5])",
             R"([true, false, null, [], {}, [[]], {"": {"": []}}])",
             " \n\t {\"k\" : \r\n [ 1 , 2 ] } \n ",
             R"("just a string")",
             "12",
         }) {
        SCOPED_TRACE(text);
        // The library decides which outcome is expected. It accepts 1e-400, which underflows to
        // zero, but refuses a whole text for one number beyond double range.
        const bool libraryAccepts = Ordered::accept(text);
        JsonDoc doc;
        std::string reason;
        size_t line = 0, column = 0;
        const bool ok = doc.Parse(text, reason, line, column);
        if (!libraryAccepts) {  // a number too large for a double
            EXPECT_FALSE(ok);
            EXPECT_NE(reason.find("number overflow"), std::string::npos) << reason;
            // Ordered::parse would throw on this text, so the tree comparison has to be skipped.
            continue;
        }
        ASSERT_TRUE(ok) << reason;
        EXPECT_EQ(Differs(doc.root(), Ordered::parse(text)), "");
    }
}

struct Malformed {
    // Also used as the test name's suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string text;
    // Both count from 1, and a line break resets the column: the bracket after the newline in "[1,
    // 2,\n]" is at 2, 1. Input that ends too early is placed one past its last character, so the
    // 13 characters of the Unclosed case give column 14.
    size_t line, column;
    const char* reason;  // contained
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// struct, whose text may be ill-formed UTF-8.
void PrintTo(const Malformed& m, std::ostream* os) {
    *os << m.name;
}

class MalformedText : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedText, IsRefusedAtItsPlaceWithAReasonAsByTheLibrary) {
    const Malformed& m = GetParam();
    // Confirms that the case really is malformed by the library's judgement, so the table can't
    // demand a refusal the library wouldn't make.
    EXPECT_FALSE(Ordered::accept(m.text));
    JsonDoc doc;
    std::string reason;
    size_t line = 0, column = 0;
    ASSERT_FALSE(doc.Parse(m.text, reason, line, column));
    EXPECT_EQ(line, m.line);
    EXPECT_EQ(column, m.column);
    EXPECT_NE(reason.find(m.reason), std::string::npos) << reason;
    // A refusal must leave no partial tree, even where a complete value was read first, as in "{}
    // {}".
    EXPECT_TRUE(doc.root().is_null());
}

// The expected place is where the offending token or escape starts, not where reading stopped:
// 1e400 is reported at its first digit, column 2, and the bad escape in "a\x" at its backslash,
// column 4.
INSTANTIATE_TEST_SUITE_P(
    JsonReader, MalformedText,
    ::testing::Values(
        Malformed{"Empty", "", 1, 1, "unexpected end of input; expected a value"},
        Malformed{"DoubleComma", "{\"a\": 1,, \"b\": 2}", 1, 9,
                  "unexpected ','; expected a string (the member's key)"},
        Malformed{"TrailingComma", "[1, 2,\n]", 2, 1, "unexpected ']'; expected a value"},
        Malformed{"MissingColon", "{\"a\" 1}", 1, 6, "expected ':'"},
        Malformed{"MissingComma", "[1 2]", 1, 4, "expected ',' or ']'"},
        Malformed{"Unclosed", "{\"objects\": [", 1, 14, "unexpected end of input"},
        Malformed{"UnclosedString", "[\"abc", 1, 6, "missing closing quote"},
        Malformed{"Comment", "{// no\n}", 1, 2, "unexpected '/'"},
        Malformed{"SingleQuotes", "['a']", 1, 2, "unexpected '''"},
        Malformed{"BadLiteral", "[tru]", 1, 2, "invalid literal"},
        Malformed{"LeadingZero", "[01]", 1, 3, "leading zeros"},
        Malformed{"BareMinus", "[-]", 1, 3, "expected a digit"},
        Malformed{"NoFraction", "[1.]", 1, 4, "expected a digit after '.'"},
        Malformed{"BadEscape", "[\"a\\x\"]", 1, 4, "unknown escape '\\x'"},
        Malformed{"ShortUnicode", "[\"\\u12\"]", 1, 3, "4 hex digits"},
        Malformed{"LoneLowSurrogate", "[\"\\udc00\"]", 1, 3, "low surrogate"},
        Malformed{"LoneHighSurrogate", "[\"\\ud800x\"]", 1, 3, "high surrogate"},
        Malformed{"ControlCharacter", "[\"a\tb\"]", 1, 4, "control character 0x09"},
        Malformed{"BadUtf8", "[\"\xC3\x28\"]", 1, 3, "ill-formed UTF-8"},
        Malformed{"Overlong", "[\"\xC0\xAF\"]", 1, 3, "ill-formed UTF-8"},
        Malformed{"TextAfterTheValue", "{} {}", 1, 4, "expected end of input"},
        Malformed{"NumberOverflow", "[1e400]", 1, 2, "number overflow parsing '1e400'"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

}  // namespace
