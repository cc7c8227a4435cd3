/*
 * Turns a tree of dictionaries into one binary stream by working through a queue of objects still
 * to be written. Writing a dictionary queues its pair array, and writing the pairs queues the
 * nested dictionaries and vectors they hold, so an owner's record holds only a reference and the
 * object itself follows later. All records draw ids from one counter. The writer also remembers
 * the ids of strings and class layouts already written, so that later records can point back to
 * them. The queue points into the caller's state, which must stay unchanged until the stream is
 * finished.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <cstring>
#include <deque>
#include <stdexcept>
#include <unordered_map>

#include "platform/nrbf/NrbfRecords.h"

namespace platform::nrbf {

namespace {

// .NET sizes a dictionary's buckets to a prime; any prime at least the count
// reads back the same.
int32_t HashSizeFor(size_t count) {
    size_t n = count < 3 ? 3 : count;
    for (;; ++n) {
        bool prime = n % 2 != 0 || n == 2;
        for (size_t d = 3; prime && d * d <= n; d += 2) prime = n % d != 0;
        if (prime) return int32_t(n);
    }
}

// Good for a single Run: the ids, the string table and the remembered layouts describe one stream
// and are not reset.
class Writer {
  public:
    std::string Run(const SaveDictionary& root) {
        out_.reserve(256 + 64 * root.size());
        U8(RecordType::SerializedStreamHeader);
        I32(1);   // root id
        I32(-1);  // header id
        I32(1);
        I32(0);
        // The root must be the first caller of NewId, which then returns 1, the root id already
        // written in the header.
        queue_.push_back({Item::Dictionary, &root, {}, NewId()});
        while (!queue_.empty()) {
            // Copied before the pop, because the handlers below add to the queue while they still
            // use the item's fields.
            const Item item = queue_.front();
            queue_.pop_front();
            switch (item.kind) {
                case Item::Dictionary:
                    WriteDictionary(*item.dict, item.id);
                    break;
                case Item::Pairs:
                    WritePairs(*item.dict, item.id);
                    break;
                case Item::Comparer:
                    U8(RecordType::SystemClassWithMembersAndTypes);
                    I32(item.id);
                    String(kComparerName);
                    // The comparer has no members, so the record ends here with no values after
                    // it.
                    I32(0);
                    break;
                case Item::Vector3:
                    WriteVector3(item.vector, item.id);
                    break;
            }
        }
        U8(RecordType::MessageEnd);
        return std::move(out_);
    }

  private:
    // Which of dict and vector is meaningful depends on kind. The id was handed out when the
    // reference to the object was written, so the record must carry exactly that id.
    struct Item {
        enum Kind { Dictionary, Pairs, Comparer, Vector3 } kind;
        const SaveDictionary* dict;
        SaveVector3 vector;
        int32_t id;
    };

    int32_t NewId() { return nextId_++; }

    // ---- Bytes
    void U8(uint8_t b) { out_.push_back(char(b)); }
    void U8(RecordType t) { U8(uint8_t(t)); }
    void U8(BinaryType t) { U8(uint8_t(t)); }
    void U8(PrimitiveType t) { U8(uint8_t(t)); }
    // Shifting the bytes out gives little-endian order whatever the host's own order is.
    void I32(int32_t v) {
        const uint32_t u = uint32_t(v);
        const char b[4] = {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
        out_.append(b, 4);
    }
    void F32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        I32(int32_t(bits));
    }
    // The length goes first, seven bits to a byte from the lowest, with the high bit set while
    // more bytes follow. A length of 300 becomes AC 02. The loop body runs once even for an empty
    // string, which therefore still gets its single zero length byte.
    void String(std::string_view s) {
        if (s.size() > size_t(INT32_MAX))
            throw std::length_error("a string of the save state is longer than 2 GiB");
        uint32_t n = uint32_t(s.size());
        do {
            U8(uint8_t((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        out_.append(s);
    }

    // ---- Records
    void Reference(int32_t id) {
        U8(RecordType::MemberReference);
        I32(id);
    }

    // Equal strings are one object: later uses refer to the first.
    void StringObject(const std::string& s) {
        // One lookup serves both cases: the 0 is a placeholder that is replaced by a real id only
        // when the string is new, so repeats use up no id.
        auto [it, added] = strings_.try_emplace(s, 0);
        if (!added) return Reference(it->second);
        it->second = NewId();
        U8(RecordType::BinaryObjectString);
        I32(it->second);
        String(s);
    }

    void WriteDictionary(const SaveDictionary& d, int32_t id) {
        // Ids start at 1, so 0 in a meta field means the layout has not been written yet. Later
        // dictionaries name the first one's id and go straight to their values.
        if (dictionaryMeta_) {
            U8(RecordType::ClassWithId);
            I32(id);
            I32(dictionaryMeta_);
        } else {
            dictionaryMeta_ = id;
            U8(RecordType::SystemClassWithMembersAndTypes);
            I32(id);
            String(kDictionaryName);
            I32(4);
            String(kVersion);
            String(kComparer);
            String(kHashSize);
            String(kKeyValuePairs);
            // One type per member in the order of the names, then the extra details in the same
            // order: a primitive code or a class name. The values below must keep that order too,
            // as nothing in the stream labels them.
            U8(BinaryType::Primitive);
            U8(BinaryType::SystemClass);
            U8(BinaryType::Primitive);
            U8(BinaryType::SystemClass);
            U8(PrimitiveType::Int32);
            String(kComparerName);
            U8(PrimitiveType::Int32);
            String(kPairArrayName);
        }
        I32(int32_t(d.size()));  // Version: one change per entry added
        // One comparer object serves every dictionary in the stream. It is queued ahead of the
        // first pair array, so it directly follows the root.
        if (!comparer_) {
            comparer_ = NewId();
            queue_.push_back({Item::Comparer, nullptr, {}, comparer_});
        }
        Reference(comparer_);
        I32(HashSizeFor(d.size()));
        const int32_t pairs = NewId();
        queue_.push_back({Item::Pairs, &d, {}, pairs});
        Reference(pairs);
    }

    void WritePairs(const SaveDictionary& d, int32_t id) {
        U8(RecordType::BinaryArray);
        I32(id);
        U8(uint8_t(BinaryArrayType::Single));
        I32(1);  // rank
        I32(int32_t(d.size()));
        U8(BinaryType::SystemClass);
        String(kPairName);
        for (const auto& [key, value] : d) {
            // Structs are written in place; .NET numbers them below zero.
            const int32_t pairId = -NewId();
            if (pairMeta_) {
                U8(RecordType::ClassWithId);
                I32(pairId);
                I32(pairMeta_);
            } else {
                pairMeta_ = pairId;
                U8(RecordType::SystemClassWithMembersAndTypes);
                I32(pairId);
                String(kPairName);
                I32(2);
                String("key");
                String("value");
                U8(BinaryType::String);
                U8(BinaryType::Object);
            }
            StringObject(key);
            Value(value);
        }
    }

    // The pair's value member is declared as Object, so primitives carry their own type code here.
    // Strings are written in place or referenced; vectors and dictionaries are queued and leave
    // only a reference.
    void Value(const SaveValue& v) {
        switch (v.kind()) {
            case SaveValue::Kind::Null:
                U8(RecordType::ObjectNull);
                return;
            case SaveValue::Kind::Bool:
                U8(RecordType::MemberPrimitiveTyped);
                U8(PrimitiveType::Boolean);
                U8(*v.AsBool() ? 1 : 0);
                return;
            case SaveValue::Kind::Int:
                U8(RecordType::MemberPrimitiveTyped);
                U8(PrimitiveType::Int32);
                I32(*v.AsInt());
                return;
            case SaveValue::Kind::Float:
                U8(RecordType::MemberPrimitiveTyped);
                U8(PrimitiveType::Single);
                F32(*v.AsFloat());
                return;
            case SaveValue::Kind::String:
                StringObject(*v.AsString());
                return;
            case SaveValue::Kind::Vector3: {
                const int32_t id = NewId();
                queue_.push_back({Item::Vector3, nullptr, *v.AsVector3(), id});
                Reference(id);
                return;
            }
            case SaveValue::Kind::Dictionary: {
                const int32_t id = NewId();
                queue_.push_back({Item::Dictionary, v.AsDictionary(), {}, id});
                Reference(id);
                return;
            }
        }
    }

    void WriteVector3(const SaveVector3& v, int32_t id) {
        if (vectorMeta_) {
            U8(RecordType::ClassWithId);
            I32(id);
            I32(vectorMeta_);
        } else {
            // The library record has to precede the class record that names its id, and is needed
            // just once because later vectors reuse the layout.
            const int32_t library = NewId();
            U8(RecordType::BinaryLibrary);
            I32(library);
            String(kLibraryName);
            vectorMeta_ = id;
            U8(RecordType::ClassWithMembersAndTypes);
            I32(id);
            String(kVector3Name);
            I32(3);
            String("x");
            String("y");
            String("z");
            for (int i = 0; i < 3; ++i) U8(BinaryType::Primitive);
            for (int i = 0; i < 3; ++i) U8(PrimitiveType::Single);
            I32(library);
        }
        // Bare floats without type codes, since the layout already declares all three members as
        // Single.
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }

    std::string out_;
    std::deque<Item> queue_;
    // Keys are views that do not own their characters, so strings passed to StringObject must
    // outlive the run.
    std::unordered_map<std::string_view, int32_t> strings_;
    int32_t nextId_ = 1;
    int32_t comparer_ = 0;
    int32_t dictionaryMeta_ = 0;
    int32_t pairMeta_ = 0;
    int32_t vectorMeta_ = 0;
};

}  // namespace

std::string Write(const SaveDictionary& state) {
    return Writer().Run(state);
}

}  // namespace platform::nrbf
