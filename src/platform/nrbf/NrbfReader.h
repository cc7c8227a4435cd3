// NrbfReader: reads a save state from the .NET binary serialization format
// ([MS-NRBF]) as .NET's BinaryFormatter writes a Dictionary<string, object>
// holding nested dictionaries, boxed bools, ints and floats, strings, nulls and
// SerializableVector3 objects (from any library).
//
// The bytes come from outside (a file the player can edit), so the reader
// - knows only the types above; any other type name is refused by name;
// - reads every record first and resolves references after, refusing
//   references to objects the stream does not define, and cycles;
// - bounds the nesting of inline records and of dictionaries, the number of
//   entries, and the memory the whole decode may take (its records and the
//   state they expand to, shared objects copied wherever they are
//   referenced), counted as it goes so nothing large is built first;
// - checks every length and count against what is left of the input before
//   it allocates for it;
// - reports the first problem with its byte offset and record kind.
//
// The save components call it through SaveFile (SaveFile.h); `horsegame save
// dump` and the fuzz target call it directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/nrbf/SaveValue.h"

namespace platform::nrbf {

enum class ReadErrorKind : uint8_t {
    Malformed,     // not a sound stream: truncated, corrupt, inconsistent
    NotSaveState,  // a sound stream of other types, or a root that is not a dictionary
};

struct ReadError {
    ReadErrorKind kind = ReadErrorKind::Malformed;
    size_t offset = 0;    // of the record the problem was found in
    std::string message;  // "byte 418, ClassWithId record: ..."
};

struct ReadResult {
    std::optional<SaveDictionary> state;
    ReadError error;  // meaningful when state is empty

    bool ok() const { return state.has_value(); }
};

// Records may nest inline (a struct inside an array inside a class) this deep.
inline constexpr int kMaxRecordDepth = 32;
// Dictionaries may nest this deep in a save state (the game uses three levels).
inline constexpr int kMaxDictionaryDepth = 64;
// What a decode may take in all: the game's saves take a few tens of KB, so
// this leaves room to grow and stays small on a phone.
inline constexpr size_t kMaxDecodedBytes = size_t(32) << 20;
// Entries of all dictionaries together (the game's saves hold a few dozen);
// beyond this a state is refused before it makes every save and load slow.
inline constexpr size_t kMaxEntries = 20000;

ReadResult Read(std::span<const uint8_t> bytes);
ReadResult Read(std::string_view bytes);

// An assembly-qualified type name with every assembly part removed:
// "A`1[[B, lib, Version=1]]" -> "A`1[[B]]". Exposed for tests.
std::string StripAssemblyNames(std::string_view typeName);

}  // namespace platform::nrbf
