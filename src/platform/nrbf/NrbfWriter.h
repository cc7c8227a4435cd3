// NrbfWriter: writes a save state in the .NET binary serialization format
// ([MS-NRBF]) the way .NET's BinaryFormatter lays out a
// Dictionary<string, object>: each dictionary with its Version, Comparer,
// HashSize and KeyValuePairs members, boxed bools, ints and floats as typed
// primitives, SerializableVector3 as a class of three Single members. Class
// metadata is written once and reused, equal strings are written once and
// referenced, nested objects follow their owner as .NET orders them, so that
// .NET's formatter reads the file back to the same values.
//
// The save components call it through SaveFile (SaveFile.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/nrbf/SaveValue.h"

namespace platform::nrbf {

// The library our files name for SerializableVector3 (a reader on .NET maps
// it to its own type; ours accepts any library).
inline constexpr std::string_view kLibraryName =
    "HorseGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The bytes of one stream whose root is `state`. Throws std::length_error for a
// string longer than the format can hold (2 GiB).
std::string Write(const SaveDictionary& state);

}  // namespace platform::nrbf
