// The save-file codec: round trips, the layout our writer chooses, the forms of
// .NET streams the reader accepts, and every way a hostile file is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/nrbf/SaveJson.h"

using namespace platform;
using platform::nrbf::ReadErrorKind;

namespace {

// Tests the codec from both sides. Sample builds a state that is written, read back and compared,
// which covers the writer's layout and the round trip. Bytes then assembles streams record by
// record, giving the reader valid forms the writer does not produce and many kinds of broken
// input. Object ids tie the records together: a reference names an id that may be defined earlier
// or later, so a hand-made stream must keep its ids consistent except where the mismatch is the
// point. Refusals are checked by kind and by a part of the message.
SaveDictionary Dict(std::initializer_list<std::pair<const char*, SaveValue>> entries) {
    SaveDictionary d;
    for (auto& [k, v] : entries) d.Set(k, v);
    return d;
}

// What the game writes, and every kind and corner the state may hold.
SaveDictionary Sample() {
    SaveDictionary root;
    // Three objects of the same shape repeat the same keys and the vector type, which the
    // write-once test needs to prove anything.
    for (int i = 0; i < 3; ++i) {
        SaveDictionary object = Dict(
            {{"position", SaveVector3{float(i), 0.5f, -1}}, {"rotation", SaveVector3{0, 90, 0}}});
        root.Set("horse-" + std::to_string(i),
                 Dict({{"ZAROZURIV.DataManagement.SaveSystem.GenericSaveableObject", object}}));
    }
    root.Set("holder",
             Dict({{"ZAROZURIV.Core.GameDataManager",
                    Dict({{"gameDATA", Dict({{"debugMode", true}, {"coins", int32_t(1000)}})}})}}));
    root.Set("currentSceneBuildIndex", int32_t(5));
    SaveDictionary kinds = Dict({{"null", SaveValue()},
                                 {"false", false},
                                 {"min", std::numeric_limits<int32_t>::min()},
                                 {"negzero", -0.0f},
                                 {"nan", std::numeric_limits<float>::quiet_NaN()},
                                 {"text", "Pferd \xc3\xbc \xe6\xb0\xb4 \xf0\x9f\x90\x8e"},
                                 {"empty text", ""},
                                 {"empty", SaveDictionary{}}});
    for (int i = 0; i < 40; ++i) kinds.Set("n" + std::to_string(i), int32_t(i * 7));
    root.Set("kinds", kinds);
    return root;
}

size_t Occurrences(const std::string& haystack, std::string_view needle) {
    size_t n = 0;
    // The search moves on by one character, so overlapping matches count: "aa" is found twice in
    // "aaa".
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

// Hand-made streams for the cases our writer never produces.
struct Bytes {
    std::string b;
    Bytes& U8(int v) {
        b.push_back(char(v));
        return *this;
    }
    Bytes& I32(int32_t v) {
        // Lowest byte first: 1000 becomes e8 03 00 00. The unsigned cast makes the shifts well
        // defined for negative ids, and -1 gives four ff bytes.
        for (int i = 0; i < 4; ++i) b.push_back(char(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& F32(float f) {
        int32_t bits;
        // Copies the bits unchanged, so the value is not converted to an integer.
        std::memcpy(&bits, &f, 4);
        return I32(bits);
    }
    Bytes& Str(std::string_view s) {
        // The length counts bytes, not characters, and goes out seven bits at a time, lowest
        // first, with the high bit set while more follow: 200 becomes c8 01. The loop tests at its
        // end so that an empty string still writes one zero byte.
        uint32_t n = uint32_t(s.size());
        do {
            U8(int((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        b.append(s);
        return *this;
    }
    // The root id says which object the reader returns, so it must match the id of the outermost
    // dictionary. The last two numbers are the format version, 1.0.
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& End() { return U8(11); }
    // A dictionary with typed metadata (record 4) and the given HashSize;
    // Comparer and KeyValuePairs refer to the given ids.
    Bytes& Dictionary(int32_t id, int32_t comparer, int32_t pairs, int32_t hashSize = 3) {
        U8(4).I32(id).Str(
            "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],"
            "[System.Object, mscorlib]]");
        I32(4).Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
        // The kinds of all four members come first, then the extra data for each in the same
        // order: 8 for an int, a class name for a reference.
        U8(0).U8(3).U8(0).U8(3).U8(8).Str("Cmp").U8(8).Str("Pairs");
        // Values follow in the order of the member names. The ints are bare because the metadata
        // has already given their type; the two references are records of their own.
        return I32(1).U8(9).I32(comparer).I32(hashSize).U8(9).I32(pairs);
    }
    Bytes& Comparer(int32_t id) {
        return U8(4)
            .I32(id)
            .Str(
                "System.Collections.Generic.GenericEqualityComparer`1"
                "[[System.String, mscorlib]]")
            .I32(0);
    }
    Bytes& PairArray(int32_t id, int32_t length) {
        // Writes just the head of the array; the caller must append as many pairs as the length
        // says.
        return U8(7).I32(id).U8(0).I32(1).I32(length).U8(3).Str(
            "System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib],"
            "[System.Object, mscorlib]]");
    }
    // The first pair carries metadata; later ones refer to it by `meta`.
    Bytes& Pair(int32_t id, int32_t meta = 0) {
        // The short form names an earlier pair's id in place of the names and types. In both forms
        // the caller must write the key and the value next.
        if (meta) return U8(1).I32(id).I32(meta);
        return U8(4)
            .I32(id)
            .Str(
                "System.Collections.Generic.KeyValuePair`2[[System.String, "
                "mscorlib],[System.Object, mscorlib]]")
            .I32(2)
            .Str("key")
            .Str("value")
            .U8(1)
            .U8(2);
    }
    // The string has its own id, so a later Ref can reuse it without repeating the text.
    Bytes& String(int32_t id, std::string_view s) { return U8(6).I32(id).Str(s); }
    // A pair's value is declared as a plain object, so the int has to carry its type in front of
    // it.
    Bytes& Int(int32_t v) { return U8(8).U8(8).I32(v); }
    Bytes& Ref(int32_t id) { return U8(9).I32(id); }
};

// {"a": 7} written by hand: the smallest sound stream.
Bytes OneEntry() {
    Bytes b;
    // Dictionary 1 refers to comparer 2 and array 3; the array holds pair -4, whose key is string
    // 5 and whose value is 7. Most refusal cases below change one part of this chain.
    b.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4).String(5, "a").Int(7);
    b.End();
    return b;
}

// The kind separates a stream that cannot be decoded from a sound one that holds something no save
// state has.
struct Refused {
    const char* name;
    std::string bytes;
    ReadErrorKind kind;
    const char* message;  // a part of the message
};

}  // namespace

// ---------------------------------------------------------------------------
// Round trips and the writer's layout

TEST(NrbfCodec, RoundTripKeepsEveryValueAndTheOrder) {
    const SaveDictionary state = Sample();
    const std::string bytes = nrbf::Write(state);
    nrbf::ReadResult r = nrbf::Read(bytes);
    ASSERT_TRUE(r.ok()) << r.error.message;
    // Sample holds a NaN, which an ordinary float comparison never finds equal to itself, so
    // equality of states cannot rest on that.
    EXPECT_EQ(*r.state, state);
    // Stops here on a mismatch, so the loop below cannot index past the end. The loop then checks
    // the order of the keys.
    ASSERT_EQ(r.state->size(), state.size());
    for (size_t i = 0; i < state.size(); ++i)
        EXPECT_EQ(r.state->entries()[i].first, state.entries()[i].first);
    // NaN and -0 come back with their bits.
    const SaveDictionary& kinds = *r.state->Find("kinds")->AsDictionary();
    EXPECT_TRUE(std::isnan(*kinds.Find("nan")->AsFloat()));
    EXPECT_TRUE(std::signbit(*kinds.Find("negzero")->AsFloat()));
    // The same state always gives the same bytes.
    EXPECT_EQ(nrbf::Write(state), bytes);
}

TEST(NrbfCodec, WriterWritesMetadataAndEqualStringsOnce) {
    const std::string bytes = nrbf::Write(Sample());
    // Sample has many dictionaries, but just the first spells out the type; the others refer back
    // to its metadata.
    EXPECT_EQ(Occurrences(bytes, "System.Collections.Generic.Dictionary`2"), 1u);
    EXPECT_EQ(Occurrences(bytes, "SerializableVector3"), 1u);
    EXPECT_EQ(Occurrences(bytes, nrbf::kLibraryName), 1u);
    EXPECT_EQ(Occurrences(bytes, "GenericSaveableObject"), 1u);
    // Three objects use this key, so the second and third must be references to the first string.
    EXPECT_EQ(Occurrences(bytes, "position"), 1u);
    // The empty state is a dictionary with an empty array of pairs.
    nrbf::ReadResult r = nrbf::Read(nrbf::Write(SaveDictionary{}));
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_TRUE(r.state->empty());
}

// ---------------------------------------------------------------------------
// Forms of .NET streams that the writer does not use but .NET may

TEST(NrbfCodec, ReaderAcceptsOtherFormsOfTheSameGraph) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* json;
    };
    std::vector<Case> cases;
    cases.push_back({"hand-made typed records", OneEntry(), R"({"dict": {"a": {"int": 7}}})"});
    {
        // Untyped class records: every member value is a record of its own;
        // .NET Core's assembly names; a library declared between array entries;
        // a forward reference and a vector referred to twice.
        Bytes b;
        b.Header(1);
        b.U8(2).I32(1).Str(
            "System.Collections.Generic.Dictionary`2[[System.String, "
            "System.Private.CoreLib, Version=8.0.0.0],[System.Object, "
            "System.Private.CoreLib, Version=8.0.0.0]]");
        b.I32(4).Str("KeyValuePairs").Str("HashSize").Str("Comparer").Str("Version");
        // Values in the order just declared: pairs in array 3, HashSize 3, a null comparer,
        // Version 9. The order differs from the typed form, so members must be matched by name.
        b.Ref(3).Int(3).U8(10).Int(9);
        // Object 8 is defined only after the array, so the reader cannot resolve this reference on
        // the spot.
        b.PairArray(3, 2).Pair(-4).String(5, "p").Ref(8);
        b.U8(12).I32(20).Str("Assembly-CSharp, Version=0.0.0.0");
        b.Pair(-6, -4).String(7, "q").Ref(8);
        b.U8(3).I32(8).Str("ZAROZURIV.DataManagement.SaveSystem.SerializableVector3");
        b.I32(3).Str("z").Str("x").Str("y").I32(20);
        // The members were declared as z, x, y, so 3, 1, 2 must come out as the vector [1, 2, 3].
        b.U8(8).U8(11).F32(3).U8(8).U8(11).F32(1).U8(8).U8(11).F32(2);
        b.End();
        cases.push_back(
            {"untyped records", b,
             R"({"dict": {"p": {"vec3": [1.0, 2.0, 3.0]}, "q": {"vec3": [1.0, 2.0, 3.0]}}})"});
    }
    {
        // A fresh .NET dictionary that never held an entry has no KeyValuePairs.
        Bytes b;
        b.Header().U8(4).I32(1).Str(
            "System.Collections.Generic.Dictionary`2[[System.String, "
            "mscorlib],[System.Object, mscorlib]]");
        b.I32(3).Str("Version").Str("Comparer").Str("HashSize").U8(0).U8(3).U8(0);
        // The comparer is still present and HashSize is 0; the missing member must read as no
        // entries, not as an error.
        b.U8(8).Str("Cmp").U8(8).I32(0).Ref(2).I32(0).Comparer(2).End();
        cases.push_back({"dictionary without pairs", b, R"({"dict": {}})"});
    }
    for (const Case& c : cases) {
        nrbf::ReadResult r = nrbf::Read(c.bytes.b);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.message;
        // Compared without the printer's layout (no key here holds a space).
        auto squash = [](const std::string& text) {
            std::string o;
            for (char ch : text)
                if (ch != ' ' && ch != '\n') o += ch;
            return o;
        };
        EXPECT_EQ(squash(nrbf::ToJson(*r.state)), squash(c.json)) << c.name;
    }
}

TEST(NrbfCodec, StripsAssemblyNamesFromTypeNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"A`2[[B, lib, Version=1.0],[C, lib]]", "A`2[[B],[C]]"},
        {"A`1[[B`1[[C, x]], y]][]", "A`1[[B`1[[C]]]][]"},
        {"Plain.Type", "Plain.Type"},
        {"A[,]", "A[,]"},
        {"A`1[[B, lib", "A`1[[B"},
    };
    // Inside a type argument a comma starts the assembly name, which runs to the closing bracket;
    // in "A[,]" it is part of the array's rank and must stay. An unclosed bracket ends with the
    // text.
    for (auto& [in, out] : cases) EXPECT_EQ(nrbf::StripAssemblyNames(in), out) << in;
}

// ---------------------------------------------------------------------------
// Hostile and broken input

TEST(NrbfCodec, EveryTruncationIsRefusedAsMalformed) {
    const std::string whole = nrbf::Write(Sample());
    // Covers every proper prefix, from no bytes to all but the last. A cut file must count as
    // malformed and never as a sound file of the wrong content.
    for (size_t n = 0; n < whole.size(); ++n) {
        nrbf::ReadResult r = nrbf::Read(std::string_view(whole).substr(0, n));
        ASSERT_FALSE(r.ok()) << n;
        ASSERT_EQ(r.error.kind, ReadErrorKind::Malformed) << n << ": " << r.error.message;
    }
}

TEST(NrbfCodec, RefusesBrokenAndForeignStreamsByName) {
    const std::string good = OneEntry().b;
    std::vector<Refused> cases;
    cases.push_back({"empty", "", ReadErrorKind::Malformed, "empty"});
    cases.push_back({"no header", "PK\x03\x04", ReadErrorKind::Malformed, "does not start"});
    cases.push_back({"version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).b,
                     ReadErrorKind::Malformed, "version 2.0"});
    cases.push_back({"trailing", good + "x", ReadErrorKind::Malformed, "follow the end"});
    {
        Bytes b;
        // The records themselves are in order, so the refusal comes from the type name and the
        // kind is NotSaveState.
        b.Header().U8(4).I32(1).Str("System.Collections.ArrayList").I32(0).End();
        cases.push_back({"foreign type", b.b, ReadErrorKind::NotSaveState,
                         "type \"System.Collections.ArrayList\" is not part of a save state"});
    }
    cases.push_back({"string root", Bytes().Header(1).String(1, "hi").End().b,
                     ReadErrorKind::NotSaveState, "root object is a string"});
    {
        Bytes b;
        b.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4).String(5, "a");
        // A typed value like Int writes, but with the type code of a double and its eight bytes,
        // all zero.
        b.U8(8).U8(6).I32(0).I32(0).End();
        cases.push_back({"double", b.b, ReadErrorKind::NotSaveState, "Double value"});
    }
    {
        Bytes b;
        b.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4).String(5, "a");
        b.Ref(99).End();
        cases.push_back({"dangling", b.b, ReadErrorKind::Malformed, "refers to object 99"});
    }
    {
        Bytes b;
        b.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4).String(5, "me");
        // The entry's value is the root dictionary itself; following it would never end.
        b.Ref(1).End();
        cases.push_back({"cycle", b.b, ReadErrorKind::Malformed, "contains itself"});
    }
    {
        Bytes b;
        b.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 2).Pair(-4).String(5, "a");
        // The two keys have different ids, 5 and 7, but the same text, and it is the text that
        // must be unique.
        b.Int(1).Pair(-6, -4).String(7, "a").Int(2).End();
        cases.push_back(
            {"duplicate key", b.b, ReadErrorKind::Malformed, "key \"a\" appears twice"});
    }
    {
        Bytes b;
        // Id 3 already belongs to the array, so a reference to it would have two meanings.
        b.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4).String(3, "a");
        b.Int(1).End();
        cases.push_back(
            {"duplicate id", b.b, ReadErrorKind::Malformed, "object id 3 is defined twice"});
    }
    {
        Bytes b;
        // Claims 2147483647 pairs with a single byte left, so the length has to be checked against
        // the remaining input before it is used to reserve memory.
        b.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 0x7fffffff).End();
        cases.push_back({"huge array", b.b, ReadErrorKind::Malformed, "larger than the rest"});
    }
    {
        Bytes b;
        // The five length bytes decode to 2147483647, while four bytes follow: the length byte of
        // "abc" and its text.
        b.Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x07).Str("abc");
        cases.push_back(
            {"huge string", b.b, ReadErrorKind::Malformed, "the file ends inside the string"});
    }
    {
        Bytes b;
        // Here the fifth byte has bits that do not fit a 32-bit length, so the length itself is
        // refused before the missing text matters.
        b.Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f);
        cases.push_back({"overlong length", b.b, ReadErrorKind::Malformed, "too large"});
    }
    {
        Bytes b;
        b.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4).String(5, "a");
        // An overlong form of "/": the bytes look like a two-byte sequence, but UTF-8 forbids it.
        b.String(6, "\xc0\xaf").End();
        cases.push_back({"bad utf-8", b.b, ReadErrorKind::Malformed, "not valid UTF-8"});
    }
    {
        Bytes b;
        b.Header().Dictionary(1, 2, 3, 0).Comparer(2).PairArray(3, 1).Pair(-4).String(5, "a");
        b.Int(1).End();
        cases.push_back(
            {"hash size 0 with entries", b.b, ReadErrorKind::Malformed, "HashSize is 0"});
    }
    {
        Bytes b;
        // The short record form stands where the array should be and points to metadata that no
        // record has supplied.
        b.Header().Dictionary(1, 2, 3).Comparer(2).U8(1).I32(3).I32(77).End();
        cases.push_back({"unknown metadata", b.b, ReadErrorKind::Malformed, "metadata id 77"});
    }
    {
        // Inline pairs nested inside pairs without end.
        Bytes b;
        b.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4).String(5, "a");
        // Each pair is the value of the one before, so the reader goes one level deeper each time;
        // 40 levels pass the limit of 32. The chain needs no end because it is refused on the way.
        for (int i = 0; i < 40; ++i) b.Pair(-10 - i, -4).String(100 + i, "k");
        cases.push_back({"deep records", b.b, ReadErrorKind::Malformed, "nest more than 32"});
    }
    {
        // Dictionaries nested through references, deeper than a state may be.
        Bytes b;
        b.Header(10).Comparer(2);
        const int depth = nrbf::kMaxDictionaryDepth + 2;
        for (int i = 0; i < depth; ++i) {
            // Each level owns a block of ten ids: level 0 has dictionary 10, array 11, pair -12
            // and key 13, and refers to dictionary 20.
            const int32_t id = 10 + 10 * i, array = id + 1;
            b.Dictionary(id, 2, array);
            // The last level has an empty array, so the chain ends properly and depth is the one
            // thing wrong.
            b.PairArray(array, i + 1 < depth ? 1 : 0);
            if (i + 1 < depth) b.Pair(-(id + 2)).String(id + 3, "d").Ref(id + 10);
        }
        b.End();
        cases.push_back({"deep dictionaries", b.b, ReadErrorKind::Malformed, "nest more than 64"});
    }
    {
        // Each level refers twice to the next: a small file that would expand
        // to 2^40 entries.
        Bytes b;
        b.Header(10).Comparer(2);
        // Forty levels stay under the depth limit of 64, so the limit on entries is the one that
        // must stop this.
        for (int i = 0; i < 40; ++i) {
            const int32_t id = 10 + 10 * i, array = id + 1;
            b.Dictionary(id, 2, array).PairArray(array, 2);
            b.Pair(-(id + 2)).String(id + 3, "l").Ref(id + 10);
            b.Pair(-(id + 4)).String(id + 5, "r").Ref(id + 10);
        }
        // Id 410 is the one level 39 refers to, 10 + 10 * 40; the empty dictionary closes the
        // graph.
        b.Dictionary(410, 2, 411).PairArray(411, 0).End();
        cases.push_back(
            {"shared blow-up", b.b, ReadErrorKind::Malformed, "holds more than 20000 entries"});
    }
    {
        // One 2 MB string under 20 keys: a small file that decodes to 40 MB,
        // refused as it grows rather than by a budget that scales with the file.
        Bytes b;
        b.Header().Dictionary(1, 2, 3, 20).Comparer(2).PairArray(3, 20);
        b.Pair(-4).String(5, "k0").String(6, std::string(size_t(2) << 20, 'x'));
        // Ids count down in steps of two, so pair and key never collide: -12 and -13 for the
        // first, -14 and -15 for the next.
        for (int i = 1; i < 20; ++i)
            b.Pair(-10 - 2 * i, -4).String(-11 - 2 * i, "k" + std::to_string(i)).Ref(6);
        b.End();
        cases.push_back({"shared string", b.b, ReadErrorKind::Malformed, "more than the 32 MB"});
    }
    {
        // More entries than any save holds, each of them small.
        Bytes b;
        // One more than the limit, 20001 with the 20000 in the message, to catch a limit that is
        // off by one.
        const int32_t n = int32_t(nrbf::kMaxEntries) + 1;
        b.Header().Dictionary(1, 2, 3, n).Comparer(2).PairArray(3, n);
        b.Pair(-4).String(5, "k0").Int(0);
        for (int32_t i = 1; i < n; ++i)
            b.Pair(-10 - 2 * i, -4).String(-11 - 2 * i, "k" + std::to_string(i)).Int(i);
        b.End();
        cases.push_back(
            {"many entries", b.b, ReadErrorKind::Malformed, "holds more than 20000 entries"});
    }
    for (const Refused& c : cases) {
        nrbf::ReadResult r = nrbf::Read(c.bytes);
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error.kind, c.kind) << c.name << ": " << r.error.message;
        EXPECT_NE(r.error.message.find(c.message), std::string::npos)
            << c.name << ": " << r.error.message;
        // Every refusal must say where in the file it arose.
        EXPECT_NE(r.error.message.find("byte "), std::string::npos) << c.name;
    }
}

// The reader keeps its tables from one read to the next: no object of an
// earlier stream is there for a later stream's references.
TEST(NrbfCodec, AReadSeesNoObjectOfTheReadBefore) {
    Bytes defines;
    defines.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4).String(5, "a");
    defines.String(6, "six").End();
    nrbf::ReadResult first = nrbf::Read(defines.b);
    ASSERT_TRUE(first.ok()) << first.error.message;
    EXPECT_EQ(*first.state->Find("a")->AsString(), "six");
    Bytes refers;
    refers.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4).String(5, "a");
    // Id 6 was the string "six" in the other stream and is defined nowhere in this one.
    refers.Ref(6).End();
    // The second round repeats the check after a refused read and a good one, and the good read at
    // the end of each round shows that a refusal leaves nothing behind that spoils the next.
    for (int again = 0; again < 2; ++again) {
        nrbf::ReadResult r = nrbf::Read(refers.b);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.message.find("refers to object 6, which the stream does not define"),
                  std::string::npos)
            << r.error.message;
        ASSERT_TRUE(nrbf::Read(defines.b).ok());
    }
}

TEST(NrbfCodec, ErrorsNameTheOffsetAndKindOfTheRecord) {
    Bytes b;
    b.Header().Dictionary(1, 2, 3).Comparer(2).PairArray(3, 1).Pair(-4).String(5, "a");
    // Taken before the bad reference is added, so it is the offset of that record's first byte.
    const size_t at = b.b.size();
    b.Ref(42).End();
    nrbf::ReadResult r = nrbf::Read(b.b);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.offset, at);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // message begins.
    EXPECT_EQ(r.error.message.rfind("byte " + std::to_string(at) + ", MemberReference record: ", 0),
              0u)
        << r.error.message;
}
