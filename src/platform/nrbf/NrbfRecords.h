// NrbfRecords: the record kinds, member types and type names of the .NET
// binary serialization stream ([MS-NRBF]) that the save-file reader and writer
// share. Only NrbfReader.cpp and NrbfWriter.cpp include it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t { Single = 0 };

// Names as .NET's formatter writes them (mscorlib 4.0 qualified generic arguments).
inline constexpr std::string_view kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline const std::string kDictionaryName =
    "System.Collections.Generic.Dictionary`2[[System.String, " + std::string(kMscorlib) +
    "],[System.Object, " + std::string(kMscorlib) + "]]";
inline const std::string kComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " +
    std::string(kMscorlib) + "]]";
inline const std::string kPairName = "System.Collections.Generic.KeyValuePair`2[[System.String, " +
                                     std::string(kMscorlib) + "],[System.Object, " +
                                     std::string(kMscorlib) + "]]";
inline const std::string kPairArrayName = kPairName + "[]";
inline constexpr std::string_view kVector3Name =
    "ZAROZURIV.DataManagement.SaveSystem.SerializableVector3";

// The same names with every assembly qualification removed, as the reader
// compares them (other runtimes qualify the generic arguments differently).
inline constexpr std::string_view kDictionaryBare =
    "System.Collections.Generic.Dictionary`2[[System.String],[System.Object]]";
inline constexpr std::string_view kComparerBare =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String]]";
inline constexpr std::string_view kPairBare =
    "System.Collections.Generic.KeyValuePair`2[[System.String],[System.Object]]";
inline constexpr std::string_view kPairArrayBare =
    "System.Collections.Generic.KeyValuePair`2[[System.String],[System.Object]][]";

// The dictionary's members.
inline constexpr std::string_view kVersion = "Version";
inline constexpr std::string_view kComparer = "Comparer";
inline constexpr std::string_view kHashSize = "HashSize";
inline constexpr std::string_view kKeyValuePairs = "KeyValuePairs";

}  // namespace platform::nrbf
