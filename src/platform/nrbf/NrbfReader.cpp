#include "platform/nrbf/NrbfReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/nrbf/NrbfRecords.h"

namespace platform::nrbf {

namespace {

// ---- What the stream may hold

enum class Shape : uint8_t { Dictionary, Comparer, Pair, Vector3, String, PairArray };

const char* ShapeName(Shape s) {
    switch (s) {
        case Shape::Dictionary:
            return "dictionary";
        case Shape::Comparer:
            return "dictionary comparer";
        case Shape::Pair:
            return "KeyValuePair";
        case Shape::Vector3:
            return "SerializableVector3";
        case Shape::String:
            return "string";
        case Shape::PairArray:
            return "KeyValuePair array";
    }
    return "?";
}

// Takes the raw byte, since messages also have to describe bytes that are no known record type.
const char* RecordName(uint8_t type) {
    switch (RecordType(type)) {
        case RecordType::SerializedStreamHeader:
            return "SerializedStreamHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    return "unknown";
}

// Indexed by the primitive type number of the format; 0 and 4 are not assigned and give "?", as do
// numbers past the table.
const char* PrimitiveName(uint8_t type) {
    static const char* const names[] = {"?",       "Boolean", "Byte",     "Char",     "?",
                                        "Decimal", "Double",  "Int16",    "Int32",    "Int64",
                                        "SByte",   "Single",  "TimeSpan", "DateTime", "UInt16",
                                        "UInt32",  "UInt64",  "Null",     "String"};
    return type < std::size(names) ? names[type] : "?";
}

// Stops the read; caught once in Read().
struct Failure {
    ReadError error;
};

// A member value: a primitive read in place, or a record (inline or referenced).
// Sixteen bytes: a save holds thousands of them, and they are read once.
struct Slot {
    enum class Kind : uint8_t { Missing, Null, Bool, Int, Float, Ref, Node } kind = Kind::Missing;
    union {
        int32_t i = 0;  // Int value, or the object id of a Ref
        bool b;
        float f;
        uint32_t node;
    };
    size_t offset = 0;  // of the record holding the value
};

constexpr uint32_t kNone = UINT32_MAX;

// An object of the stream: a class instance, a string or an array. Its slots
// live in the parser's one slot list (no allocation per record): a class's
// fields (Dictionary: Version, Comparer, HashSize, KeyValuePairs; Pair: key,
// value; Vector3: x, y, z as Float slots) or an array's items.
struct Node {
    Shape shape = Shape::String;
    uint32_t meta = kNone;  // class records that carry their metadata: its index
    uint32_t first = 0;     // of its slots
    uint32_t count = 0;     // slots it has
    size_t offset = 0;      // of its record
    std::string_view text;  // String: a view of the input, which outlives the parse
};

// Which field of its shape a member fills, and how its value is written.
struct MemberSpec {
    // Index into the shape's names and into Node::fields. It lets members arrive in any order in
    // the stream and still land in a fixed slot.
    uint8_t field = 0;
    bool typed = false;  // the value is a raw primitive, not a record
    uint8_t primitive = 0;
};

// A class's members in the order its records list them (at most four).
struct ClassMeta {
    Shape shape = Shape::Dictionary;
    uint8_t count = 0;
    MemberSpec members[4];
};

// What a class of a given shape may contain, against which ReadMetadata checks the stream's own
// description.
struct ShapeMembers {
    std::string_view names[4];
    uint8_t count;
    // Bit i stands for names[i]. The dictionary's 0b0111 demands Version, Comparer and HashSize
    // and leaves bit 3, KeyValuePairs, optional.
    uint8_t required;  // bit mask of fields that must be present
    // For each field: the primitive its typed form must have (0: any record).
    uint8_t primitive[4];
};

// In the primitive lists 8 is Int32 and 11 is Single, as in PrimitiveName. A 0, as for a pair's
// key and value, means the member has to come as a record of its own.
const ShapeMembers& MembersOf(Shape s) {
    static const ShapeMembers dictionary{
        {kVersion, kComparer, kHashSize, kKeyValuePairs}, 4, 0b0111, {8, 0, 8, 0}};
    static const ShapeMembers comparer{{}, 0, 0, {}};
    static const ShapeMembers pair{{"key", "value"}, 2, 0b11, {0, 0}};
    static const ShapeMembers vector3{{"x", "y", "z"}, 3, 0b111, {11, 11, 11}};
    switch (s) {
        case Shape::Dictionary:
            return dictionary;
        case Shape::Pair:
            return pair;
        case Shape::Vector3:
            return vector3;
        default:
            // Also the answer for strings and arrays, which have no named members.
            return comparer;
    }
}

// ---- Reading

// The parser's tables, kept by each thread from one read to the next: a
// save is read at every scene change, and its tables' memory, reused, costs
// no allocation and no fresh pages. Beyond kKeepBytes they are let go.
struct Tables {
    std::vector<Node> nodes;
    std::vector<Slot> slots;
    // By object id (Parser::Place): the read's number above, its node below;
    // an entry of an earlier read is no entry, so the table is never cleared.
    std::vector<uint64_t> denseIds;
    uint32_t read = 0;
    std::vector<uint8_t> onPath;

    static constexpr size_t kKeepBytes = size_t(1) << 20;
    // Nodes and slots keep their size: the parser counts what it uses of them.
    void Clear() {
        if (++read == 0) {  // numbers wrapped: every entry must read as none
            std::fill(denseIds.begin(), denseIds.end(), 0);
            read = 1;
        }
        onPath.clear();
    }
    void Trim() {
        const size_t bytes = nodes.capacity() * sizeof(Node) + slots.capacity() * sizeof(Slot) +
                             denseIds.capacity() * sizeof(uint64_t) + onPath.capacity();
        if (bytes > kKeepBytes) *this = Tables{};
    }
};

class Parser {
  public:
    // Takes the tables for the read and gives them back when done.
    Parser(std::span<const uint8_t> bytes, Tables& tables)
        : data_(bytes.data()),
          size_(bytes.size()),
          tables_(tables),
          read_(tables.read),
          denseIds_(std::move(tables.denseIds)),
          nodes_(std::move(tables.nodes)),
          slots_(std::move(tables.slots)),
          onPath_(std::move(tables.onPath)) {
        // The node and slot tables grow as records come (NewNode), so a large
        // file costs memory only for the records it really holds. The game's
        // streams average some 40 bytes a record, two ids a record's worth.
        denseIds_.reserve(std::min<size_t>(size_ / 16 + 1, size_t(1) << 16));
    }

    ~Parser() {
        tables_.denseIds = std::move(denseIds_);
        tables_.nodes = std::move(nodes_);
        tables_.slots = std::move(slots_);
        tables_.onPath = std::move(onPath_);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Each pass of the loop reads one top-level record together with the records nested in it. The
    // node indices returned by the readers are dropped here, because Build finds objects through
    // ids_. A stream without an end record fails in U8 when the bytes run out.
    SaveDictionary Run() {
        ReadHeader();
        for (;;) {
            record_ = pos_;
            const uint8_t type = U8();
            switch (RecordType(type)) {
                case RecordType::MessageEnd:
                    // U8 has already stepped over the end record, so pos_ equals size_ when
                    // nothing follows it.
                    if (pos_ != size_)
                        Fail(fmt::format("{} bytes follow the end of the message", size_ - pos_));
                    return Build();
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    ReadClass(type, 0);
                    break;
                case RecordType::BinaryObjectString:
                    ReadString();
                    break;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    ReadArray(type, 0);
                    break;
                default:
                    Fail(fmt::format("a {} record cannot stand at the top level of the stream",
                                     RecordName(type)));
            }
        }
    }

  private:
    // ---- Errors
    [[noreturn, gnu::cold]] void Fail(std::string what, ReadErrorKind kind = ReadErrorKind::Malformed) {
        // Blames the record at record_. Code that reads nested records therefore has to put
        // record_ back before it can fail on its own behalf.
        FailAt(record_, std::move(what), kind);
    }
    [[noreturn, gnu::cold]] void FailAt(size_t offset, std::string what,
                             ReadErrorKind kind = ReadErrorKind::Malformed) {
        // The record's name is looked up from the input byte at the offset; an offset at or past
        // the end, as in an empty file, has no record to name.
        const char* record = offset < size_ ? RecordName(data_[offset]) : "no";
        throw Failure{{kind, offset, fmt::format("byte {}, {} record: {}", offset, record, what)}};
    }
    [[noreturn, gnu::cold]] void FailNode(const Node& n, std::string what,
                               ReadErrorKind kind = ReadErrorKind::Malformed) {
        FailAt(n.offset, std::move(what), kind);
    }

    // ---- Bytes
    size_t left() const { return size_ - pos_; }
    void Need(size_t n, const char* what) {
        if (n > left()) [[unlikely]]
            Fail(fmt::format("the file ends inside the {} ({} bytes needed, {} left)", what, n,
                             left()));
    }
    uint8_t U8(const char* what = "record") {
        Need(1, what);
        return data_[pos_++];
    }
    int32_t I32(const char* what) {
        Need(4, what);
        uint32_t v;  // little-endian in the stream
        std::memcpy(&v, data_ + pos_, 4);
        if constexpr (std::endian::native == std::endian::big)
            v = (v >> 24) | (v >> 8 & 0xff00) | (v << 8 & 0xff0000) | (v << 24);
        pos_ += 4;
        return int32_t(v);
    }
    float F32(const char* what) {
        const uint32_t bits = uint32_t(I32(what));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // A count that sizes what follows: not negative, and at most one per byte left.
    int32_t Count(const char* what) {
        const int32_t n = I32(what);
        if (n < 0) Fail(fmt::format("the {} is negative ({})", what, n));
        if (size_t(n) > left())
            Fail(fmt::format("the {} ({}) is larger than the rest of the file ({} bytes)", what, n,
                             left()));
        return n;
    }
    // A string of the input, checked to be UTF-8 unless `check` is false (type
    // names, checked when first met); valid while the input lives.
    std::string_view LengthPrefixed(const char* what, bool check = true) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            const uint8_t b = U8(what);
            if (i == 4 && (b & 0xf8)) Fail(fmt::format("the length of the {} is too large", what));
            length |= uint32_t(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) Fail(fmt::format("the length of the {} is too large", what));
        }
        Need(length, what);
        std::string_view s(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        if (check && !ValidUtf8(s)) Fail(fmt::format("the {} is not valid UTF-8", what));
        return s;
    }
    static bool ValidUtf8(std::string_view s) {
        size_t i = 0;
        while (i < s.size()) {
            // Keys and names are nearly all ASCII: eight bytes at a time.
            if (i + 8 <= s.size()) {
                uint64_t word;
                std::memcpy(&word, s.data() + i, 8);
                if (!(word & 0x8080808080808080ull)) {
                    i += 8;
                    continue;
                }
            }
            const uint8_t c = uint8_t(s[i]);
            if (c < 0x80) {
                ++i;
                continue;
            }
            int n;
            uint32_t cp;
            if ((c & 0xe0) == 0xc0)
                n = 1, cp = c & 0x1f;
            else if ((c & 0xf0) == 0xe0)
                n = 2, cp = c & 0x0f;
            else if ((c & 0xf8) == 0xf0)
                n = 3, cp = c & 0x07;
            else
                return false;
            if (i + size_t(n) >= s.size()) return false;
            for (int k = 1; k <= n; ++k) {
                const uint8_t d = uint8_t(s[i + k]);
                if ((d & 0xc0) != 0x80) return false;
                cp = cp << 6 | (d & 0x3f);
            }
            static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
            if (cp < minimum[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
            i += n + 1;
        }
        return true;
    }

    // ---- Records
    void ReadHeader() {
        // Errors in the header are reported at its first byte, the record type, which is checked
        // next and then skipped.
        record_ = 0;
        if (size_ == 0) Fail("the file is empty");
        if (data_[0] != uint8_t(RecordType::SerializedStreamHeader))
            Fail("not a .NET binary serialization stream (it does not start with a header)");
        pos_ = 1;
        // Only noted here; the root object follows later in the stream and is looked up by Build.
        rootId_ = I32("header");
        I32("header");  // header id: unused by single-graph streams
        // Declarators are initialised from left to right, so major is read before minor, as the
        // stream has them.
        const int32_t major = I32("header"), minor = I32("header");
        if (major != 1 || minor != 0)
            Fail(fmt::format("unsupported stream version {}.{} (expected 1.0)", major, minor));
    }

    // Keeps just the id, which class and array records must be able to find later through
    // CheckLibrary. The name is read to get past it and to check its encoding.
    void ReadLibrary() {
        const int32_t id = I32("library id");
        LengthPrefixed("library name");  // any library may hold SerializableVector3
        if (!libraries_.emplace(id, true).second)
            Fail(fmt::format("library id {} is declared twice", id));
    }

    // ---- Object ids
    // Formatters number their objects 1, 2, 3... (and inline values -1, -2...):
    // those ids index a table (positive ids at even, negative at odd places)
    // that grows with the objects read; any other id goes to a map, so a
    // stream's odd ids cost it no more memory than its objects.
    static uint64_t Place(int32_t id) {
        return id > 0 ? 2 * uint64_t(id) : 2 * uint64_t(-int64_t(id)) - 1;
    }
    uint32_t NodeOfId(int32_t id) const {
        if (const uint64_t at = Place(id); at < denseIds_.size()) {
            const uint64_t entry = denseIds_[at];
            return entry >> 32 == read_ ? uint32_t(entry) : kNone;
        }
        if (sparseIds_.empty()) return kNone;
        const auto it = sparseIds_.find(id);
        return it == sparseIds_.end() ? kNone : it->second;
    }
    [[gnu::always_inline]] void Register(int32_t id, uint32_t node) {
        if (id == 0) Fail("an object id of 0");
        if (NodeOfId(id) != kNone) Fail(fmt::format("object id {} is defined twice", id));
        const uint64_t at = Place(id);
        if (at >= denseIds_.size() && at < 4 * size_t(nodeCount_) + 64)
            denseIds_.resize(std::max<size_t>(at + 1, denseIds_.size() * 2), 0);
        if (at < denseIds_.size())
            denseIds_[at] = uint64_t(read_) << 32 | node;
        else
            sparseIds_.emplace(id, node);
    }

    // A node with `slots` empty slots, counted against the decode's budget.
    // The tables grow by doubling and are used from the start at each read
    // (their size is kept from the last), so a node costs no allocation.
    [[gnu::always_inline]] uint32_t NewNode(Shape shape, size_t slots = 0) {
        Spend(sizeof(Node) + slots * sizeof(Slot));
        if (nodeCount_ == nodes_.size()) nodes_.resize(std::max<size_t>(64, 2 * nodes_.size()));
        if (slotCount_ + slots > slots_.size())
            slots_.resize(std::max(2 * slots_.size(), slotCount_ + slots + 64));
        Node& node = nodes_[nodeCount_];
        node = Node{};
        node.shape = shape;
        node.first = uint32_t(slotCount_);
        node.count = uint32_t(slots);
        node.offset = record_;
        std::fill_n(slots_.begin() + std::ptrdiff_t(slotCount_), slots, Slot{});
        slotCount_ += slots;
        return nodeCount_++;
    }
    const Slot* SlotsOf(const Node& n) const { return slots_.data() + n.first; }

    uint32_t ReadString() {
        const int32_t id = I32("object id");
        const std::string_view text = LengthPrefixed("string");
        const uint32_t n = NewNode(Shape::String);
        Spend(text.size());
        nodes_[n].text = text;
        Register(id, n);
        return n;
    }

    // Streams repeat their type names (each array names its element type), so
    // each distinct name is looked at once.
    // A stream names a handful of types, so the first few are compared in
    // turn before any hashing; any further ones go to a map.
    Shape ShapeOf(std::string_view typeName, bool array) {
        for (size_t i = 0; i < recentCount_; ++i)
            if (recent_[i].array == array && recent_[i].name == typeName) return recent_[i].shape;
        auto& cache = array ? arrayShapes_ : classShapes_;
        if (auto it = cache.find(typeName); it != cache.end()) return it->second;
        if (!ValidUtf8(typeName)) Fail("the type name is not valid UTF-8");
        const Shape shape = LookUpShape(typeName, array);
        if (recentCount_ < std::size(recent_))
            recent_[recentCount_++] = {typeName, array, shape};
        else
            cache.emplace(typeName, shape);
        return shape;
    }
    Shape LookUpShape(std::string_view typeName, bool array) {
        const std::string bare = StripAssemblyNames(typeName) + (array ? "[]" : "");
        if (!array) {
            if (bare == kDictionaryBare) return Shape::Dictionary;
            if (bare == kComparerBare) return Shape::Comparer;
            if (bare == kPairBare) return Shape::Pair;
            if (bare == kVector3Name) return Shape::Vector3;
        } else if (bare == kPairArrayBare) {
            return Shape::PairArray;
        }
        const size_t shown = 160;
        Fail(fmt::format("type \"{}{}\" is not part of a save state", typeName.substr(0, shown),
                         typeName.size() > shown ? "..." : ""),
             ReadErrorKind::NotSaveState);
    }

    // Class records 1 to 5; returns the node of the instance.
    uint32_t ReadClass(uint8_t type, int depth) {
        const RecordType rt = RecordType(type);
        const int32_t id = I32("object id");
        uint32_t metaIndex;
        if (rt == RecordType::ClassWithId) {
            const int32_t metaId = I32("metadata id");
            const uint32_t owner = NodeOfId(metaId);
            if (owner == kNone || nodes_[owner].meta == kNone)
                Fail(fmt::format("metadata id {} does not name an earlier class record", metaId));
            metaIndex = nodes_[owner].meta;
        } else {
            metaIndex = ReadMetadata(rt);
            if (const uint32_t earlier = NodeOfId(id);
                earlier != kNone && nodes_[earlier].meta != kNone)
                Fail(fmt::format("class metadata id {} is defined twice", id));
        }
        const size_t at = record_;
        // By value: metaList_ may grow while a member's record is read.
        const ClassMeta meta = metaList_[metaIndex];
        const Shape shape = meta.shape;
        const uint32_t n = NewNode(shape, MembersOf(shape).count);
        if (rt != RecordType::ClassWithId) nodes_[n].meta = metaIndex;
        Register(id, n);
        const uint32_t first = nodes_[n].first;
        for (size_t k = 0; k < meta.count; ++k) {
            const MemberSpec m = meta.members[k];
            Slot s;
            s.offset = pos_;
            if (m.typed) {
                if (PrimitiveType(m.primitive) == PrimitiveType::Int32)
                    s.kind = Slot::Kind::Int, s.i = I32("member value");
                else
                    s.kind = Slot::Kind::Float, s.f = F32("member value");
            } else {
                s = ReadValue(depth + 1);
                record_ = at;
                if (shape == Shape::Vector3 && s.kind != Slot::Kind::Float)
                    Fail("a SerializableVector3 member is not a Single");
                if (shape == Shape::Dictionary && (m.field == 0 || m.field == 2) &&
                    s.kind != Slot::Kind::Int)
                    Fail(fmt::format("the dictionary's {} is not an Int32",
                                     MembersOf(shape).names[m.field]));
            }
            // By index: slots_ grows while a member's record is read.
            slots_[first + m.field] = s;
        }
        return n;
    }

    // ClassInfo and, for the typed records, MemberTypeInfo and the library.
    uint32_t ReadMetadata(RecordType rt) {
        const bool typed = rt == RecordType::SystemClassWithMembersAndTypes ||
                           rt == RecordType::ClassWithMembersAndTypes;
        const bool library =
            rt == RecordType::ClassWithMembers || rt == RecordType::ClassWithMembersAndTypes;
        const std::string_view name = LengthPrefixed("class name", false);
        ClassMeta meta;
        meta.shape = ShapeOf(name, false);
        const ShapeMembers& expected = MembersOf(meta.shape);
        const int32_t count = Count("member count");
        if (count > expected.count)
            Fail(fmt::format("a {} has {} members; it has at most {}", ShapeName(meta.shape), count,
                             expected.count));
        uint32_t seen = 0;
        for (int32_t i = 0; i < count; ++i) {
            const std::string_view member = LengthPrefixed("member name");
            uint8_t field = 0;
            while (field < expected.count && expected.names[field] != member) ++field;
            if (field == expected.count)
                Fail(fmt::format("a {} has no member \"{}\"", ShapeName(meta.shape), member));
            if (seen & (1u << field)) Fail(fmt::format("member \"{}\" is listed twice", member));
            seen |= 1u << field;
            meta.members[meta.count++] = {field, false, 0};  // count is at most 4, checked above
        }
        if ((seen & expected.required) != expected.required)
            Fail(fmt::format("a {} lacks some of its members", ShapeName(meta.shape)));
        if (typed) {
            uint8_t kinds[4] = {};
            for (int32_t i = 0; i < count; ++i) {
                uint8_t& k = kinds[i];
                k = U8("member types");
                if (k > uint8_t(BinaryType::PrimitiveArray))
                    Fail(fmt::format("unknown member type {}", k));
            }
            for (int32_t i = 0; i < count; ++i) {
                MemberSpec& m = meta.members[size_t(i)];
                const uint8_t want = expected.primitive[m.field];
                switch (BinaryType(kinds[size_t(i)])) {
                    case BinaryType::Primitive:
                    case BinaryType::PrimitiveArray: {
                        const uint8_t p = U8("member types");
                        if (BinaryType(kinds[size_t(i)]) == BinaryType::PrimitiveArray || !want)
                            Fail(fmt::format("member \"{}\" of a {} cannot be a primitive",
                                             expected.names[m.field], ShapeName(meta.shape)));
                        if (p != want)
                            Fail(fmt::format("member \"{}\" of a {} is a {}, expected {}",
                                             expected.names[m.field], ShapeName(meta.shape),
                                             PrimitiveName(p), PrimitiveName(want)));
                        m.typed = true;
                        m.primitive = p;
                        break;
                    }
                    case BinaryType::SystemClass:
                        LengthPrefixed("member type name");
                        break;
                    case BinaryType::Class:
                        LengthPrefixed("member type name");
                        CheckLibrary(I32("library id"));
                        break;
                    default:
                        break;
                }
            }
        }
        if (library) CheckLibrary(I32("library id"));
        metaList_.push_back(meta);
        return uint32_t(metaList_.size() - 1);
    }

    void CheckLibrary(int32_t id) {
        if (!libraries_.count(id))
            Fail(fmt::format("library id {} has not been declared before", id));
    }

    // Array records; only an array of KeyValuePairs belongs to a save state.
    uint32_t ReadArray(uint8_t type, int depth) {
        const size_t at = record_;
        const int32_t id = I32("object id");
        if (RecordType(type) != RecordType::BinaryArray)
            Fail(fmt::format("a {} is not part of a save state", RecordName(type)),
                 ReadErrorKind::NotSaveState);
        const uint8_t arrayType = U8("array type");
        const int32_t rank = I32("array rank");
        if (arrayType != uint8_t(BinaryArrayType::Single) || rank != 1)
            Fail(fmt::format("array type {} of rank {}: only one-dimensional arrays from index 0 "
                             "belong to a save state",
                             arrayType, rank),
                 ReadErrorKind::NotSaveState);
        const int32_t length = Count("array length");
        const uint8_t elementType = U8("array element type");
        if (elementType != uint8_t(BinaryType::SystemClass) &&
            elementType != uint8_t(BinaryType::Class))
            Fail("only an array of KeyValuePairs belongs to a save state",
                 ReadErrorKind::NotSaveState);
        ShapeOf(LengthPrefixed("array element type name", false), true);
        if (BinaryType(elementType) == BinaryType::Class) CheckLibrary(I32("library id"));
        // The length is checked against the bytes left by Count.
        const uint32_t n = NewNode(Shape::PairArray, size_t(length));
        Register(id, n);
        const uint32_t first = nodes_[n].first;
        for (int32_t i = 0; i < length; ++i) {
            const Slot item = ReadValue(depth + 1);
            slots_[first + uint32_t(i)] = item;  // by index: slots_ grows meanwhile
            record_ = at;
        }
        return n;
    }

    // A record holding a member value, after any libraries declared before it.
    Slot ReadValue(int depth) {
        // ReadValue, ReadClass and ReadArray call each other, so nesting in the file becomes depth
        // on the call stack. This limit bounds it; ReadClass and ReadArray add the one level per
        // step.
        if (depth > kMaxRecordDepth)
            Fail(fmt::format("records nest more than {} levels deep", kMaxRecordDepth));
        for (;;) {
            record_ = pos_;
            // Created anew on each pass, so that its offset is that of the value's record and not
            // of a library record in front of it.
            Slot s;
            s.offset = pos_;
            const uint8_t type = U8("member value");
            switch (RecordType(type)) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::BinaryObjectString:
                    s.kind = Slot::Kind::Node, s.node = ReadString();
                    return s;
                case RecordType::MemberPrimitiveTyped: {
                    const uint8_t p = U8("primitive type");
                    switch (PrimitiveType(p)) {
                        case PrimitiveType::Boolean:
                            // Any byte other than 0 counts as true.
                            s.kind = Slot::Kind::Bool, s.b = U8("Boolean") != 0;
                            return s;
                        case PrimitiveType::Int32:
                            s.kind = Slot::Kind::Int, s.i = I32("Int32");
                            return s;
                        case PrimitiveType::Single:
                            s.kind = Slot::Kind::Float, s.f = F32("Single");
                            return s;
                        case PrimitiveType::Null:
                        case PrimitiveType::String:
                            Fail(fmt::format("primitive type {} is not valid here", p));
                        default:
                            // Numbers the format does not assign make the stream malformed. Known
                            // types that a save state does not use, such as Double, are reported
                            // as NotSaveState.
                            if (p == 0 || p == 4 || p > uint8_t(PrimitiveType::String))
                                Fail(fmt::format("unknown primitive type {}", p));
                            Fail(fmt::format("a {} value is not part of a save state",
                                             PrimitiveName(p)),
                                 ReadErrorKind::NotSaveState);
                    }
                }
                // Kept as an id for now, since the object it names may come later in the stream.
                case RecordType::MemberReference:
                    s.kind = Slot::Kind::Ref, s.i = I32("reference");
                    return s;
                case RecordType::ObjectNull:
                    s.kind = Slot::Kind::Null;
                    return s;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    // The depth is passed on unchanged, because ReadClass raises it for its
                    // members.
                    s.kind = Slot::Kind::Node, s.node = ReadClass(type, depth);
                    return s;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    s.kind = Slot::Kind::Node, s.node = ReadArray(type, depth);
                    return s;
                default:
                    Fail(fmt::format("a {} record where a member value was expected",
                                     RecordName(type)));
            }
        }
    }

    // ---- Building the save state once every record is read

    // The node a value names, or nullptr for null.
    [[gnu::always_inline]] const Node* Resolve(const Slot& s, const Node& owner, const char* what) {
        switch (s.kind) {
            case Slot::Kind::Node:
                return &nodes_[s.node];
            case Slot::Kind::Ref: {
                const uint32_t node = NodeOfId(s.i);
                if (node == kNone)
                    FailAt(s.offset,
                           fmt::format("the {} refers to object {}, which the stream does not "
                                       "define",
                                       what, s.i));
                return &nodes_[node];
            }
            case Slot::Kind::Null:
            case Slot::Kind::Missing:
                return nullptr;
            default:
                FailNode(owner, fmt::format("the {} is a primitive value", what));
        }
    }

    // Memory the decode takes, from reading the first record to the last entry.
    void Spend(size_t bytes) {
        if (bytes > budget_)
            Fail(fmt::format("the save needs more than the {} MB a save may take to decode "
                             "(objects shared many times, or too many of them)",
                             kMaxDecodedBytes >> 20));
        budget_ -= bytes;
    }
    void Spend(size_t bytes, const Node& at) {
        record_ = at.offset;
        Spend(bytes);
    }

    // The pairs of a dictionary node, checked.
    const Node* PairsOf(const Node& dict) {
        const Slot* fields = SlotsOf(dict);
        const int32_t hashSize = fields[2].i;
        if (hashSize < 0) FailNode(dict, fmt::format("negative HashSize {}", hashSize));
        const Node* pairs = Resolve(fields[3], dict, "KeyValuePairs member");
        if (pairs && pairs->shape != Shape::PairArray)
            FailNode(dict, fmt::format("its KeyValuePairs member is a {}, not an array",
                                       ShapeName(pairs->shape)));
        if (hashSize == 0 && pairs && pairs->count != 0)
            FailNode(dict, fmt::format("HashSize is 0 but {} entries follow", pairs->count));
        if (hashSize > 0 && !pairs) FailNode(dict, "the dictionary's KeyValuePairs are missing");
        const Node* comparer = Resolve(fields[1], dict, "Comparer member");
        if (comparer && comparer->shape != Shape::Comparer)
            FailNode(dict, fmt::format("its Comparer member is a {}", ShapeName(comparer->shape)));
        return pairs;
    }

    SaveDictionary Build() {
        const uint32_t root = NodeOfId(rootId_);
        if (root == kNone)
            FailAt(0, fmt::format("the root object {} is not in the stream", rootId_));
        const Node& rootNode = nodes_[root];
        if (rootNode.shape != Shape::Dictionary)
            FailNode(
                rootNode,
                fmt::format("the root object is a {}, not a dictionary", ShapeName(rootNode.shape)),
                ReadErrorKind::NotSaveState);
        // Shared strings and dictionaries are copied wherever they are
        // referenced, so the state is counted against the budget as it grows.
        size_t entries = 0;

        struct Frame {
            uint32_t dict;
            SaveDictionary* out;
            const Node* pairs;
            size_t next;
        };
        SaveDictionary result;
        std::vector<Frame> stack;
        std::vector<uint8_t>& onPath = onPath_;
        onPath.assign(nodeCount_, 0);
        auto enter = [&](uint32_t dict, SaveDictionary* out) {
            if (stack.size() >= size_t(kMaxDictionaryDepth))
                FailNode(nodes_[dict], fmt::format("dictionaries nest more than {} levels deep",
                                                   kMaxDictionaryDepth));
            const Node* pairs = PairsOf(nodes_[dict]);
            if (pairs) out->Reserve(pairs->count);
            onPath[dict] = 1;
            stack.push_back({dict, out, pairs, 0});
        };
        enter(root, &result);
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (!f.pairs || f.next == f.pairs->count) {
                onPath[f.dict] = 0;
                stack.pop_back();
                continue;
            }
            const Node& dict = nodes_[f.dict];
            const size_t index = f.next++;
            const Node* pair = Resolve(SlotsOf(*f.pairs)[index], *f.pairs, "array entry");
            if (!pair || pair->shape != Shape::Pair)
                FailNode(*f.pairs, fmt::format("entry {} is {}, not a KeyValuePair", index,
                                               pair ? ShapeName(pair->shape) : "null"));
            const Slot* pairFields = SlotsOf(*pair);
            const Node* key = Resolve(pairFields[0], *pair, "key");
            if (!key || key->shape != Shape::String)
                FailNode(*pair, fmt::format("the key is {}, not a string",
                                            key ? ShapeName(key->shape) : "null"));
            if (++entries > kMaxEntries)
                FailNode(*pair, fmt::format("the save state holds more than {} entries",
                                            kMaxEntries));
            Spend(key->text.size() + 48, *pair);
            SaveValue value;
            uint32_t child = UINT32_MAX;
            const Slot& v = pairFields[1];
            switch (v.kind) {
                case Slot::Kind::Bool:
                    value = SaveValue(v.b);
                    break;
                case Slot::Kind::Int:
                    value = SaveValue(v.i);
                    break;
                case Slot::Kind::Float:
                    value = SaveValue(v.f);
                    break;
                default: {
                    const Node* target = Resolve(v, *pair, "value");
                    if (!target) break;
                    switch (target->shape) {
                        case Shape::String:
                            Spend(target->text.size(), *target);
                            value = SaveValue(std::string(target->text));
                            break;
                        case Shape::Vector3: {
                            const Slot* xyz = SlotsOf(*target);
                            value = SaveValue(SaveVector3{xyz[0].f, xyz[1].f, xyz[2].f});
                            break;
                        }
                        case Shape::Dictionary:
                            child = uint32_t(target - nodes_.data());
                            if (onPath[child])
                                FailNode(*target, "the dictionary contains itself (a cycle)");
                            value = SaveValue(SaveDictionary{});
                            break;
                        default:
                            FailNode(*pair, fmt::format("the value is a {}, which a save state "
                                                        "cannot hold",
                                                        ShapeName(target->shape)));
                    }
                }
            }
            SaveDictionary* out = f.out;  // f is invalid once a frame is pushed
            SaveValue* stored = out->Add(std::string(key->text), std::move(value));
            if (!stored) FailNode(dict, fmt::format("key \"{}\" appears twice", key->text));
            if (child != UINT32_MAX) enter(child, stored->AsDictionary());
        }
        return result;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    size_t record_ = 0;  // offset of the record being read, for messages
    int32_t rootId_ = 0;
    size_t budget_ = kMaxDecodedBytes;
    std::unordered_map<int32_t, bool> libraries_;
    struct KnownType {
        std::string_view name;
        bool array = false;
        Shape shape = Shape::Dictionary;
    };
    KnownType recent_[8];
    size_t recentCount_ = 0;
    std::unordered_map<std::string_view, Shape> classShapes_, arrayShapes_;
    std::vector<ClassMeta> metaList_;
    Tables& tables_;
    uint32_t read_;                   // this read's number in denseIds_
    std::vector<uint64_t> denseIds_;  // by object id (Place), see Tables
    std::unordered_map<int32_t, uint32_t> sparseIds_;
    std::vector<Node> nodes_;  // the first nodeCount_ are this read's
    std::vector<Slot> slots_;  // the first slotCount_ are this read's
    uint32_t nodeCount_ = 0;
    size_t slotCount_ = 0;
    std::vector<uint8_t> onPath_;
};

}  // namespace

// Each generic argument has two brackets around it, so "A[[B, lib],[C, lib]]" becomes
// "A[[B],[C]]": the commas at depth 2 start a skipped part, the one at depth 1 stays. A comma
// outside brackets is kept as well, so an assembly name after the outermost type is not removed.
std::string StripAssemblyNames(std::string_view name) {
    // Inside "[[T, assembly]]" the assembly part starts at a comma on an even
    // bracket depth; a comma on an odd depth separates generic arguments.
    std::string out;
    out.reserve(name.size());
    int depth = 0;
    bool skipping = false;
    for (char c : name) {
        if (skipping) {
            // The closing bracket ends the skipped part and is written out. Its depth has to be
            // counted here, because this branch never reaches the counting below.
            if (c == ']') {
                skipping = false;
                --depth;
                out += c;
            }
            continue;
        }
        if (c == '[')
            ++depth;
        else if (c == ']')
            --depth;
        else if (c == ',' && depth > 0 && depth % 2 == 0) {
            skipping = true;
            continue;
        }
        out += c;
    }
    return out;
}

ReadResult Read(std::span<const uint8_t> bytes) {
    ReadResult result;
    thread_local Tables tables;
    tables.Clear();
    try {
        Parser parser(bytes, tables);
        result.state = parser.Run();
    } catch (const Failure& f) {
        result.error = f.error;
    } catch (const std::bad_alloc&) {
        tables = Tables{};
        result.error = {ReadErrorKind::Malformed, 0, "the file needs more memory than there is"};
    }
    tables.Trim();
    return result;
}

// The same bytes seen as unsigned, without a copy; zero bytes inside are ordinary data.
ReadResult Read(std::string_view bytes) {
    return Read(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace platform::nrbf
