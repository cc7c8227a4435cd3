// Save files are outside input: any bytes are either refused with a message
// that names a byte offset, or read to a state that our writer and the JSON
// form carry back to the same state.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "RegisteredTypes.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/nrbf/SaveJson.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nrbf::ReadResult r = nrbf::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r.ok()) {
        if (r.error.message.rfind("byte ", 0) != 0) __builtin_trap();
        return 0;
    }
    nrbf::ReadResult again = nrbf::Read(nrbf::Write(*r.state));
    if (!again.ok() || !(*again.state == *r.state)) __builtin_trap();
    SaveDictionary fromJson;
    std::string error;
    if (!nrbf::FromJson(nrbf::ToJson(*r.state), fromJson, error) || !(fromJson == *r.state))
        __builtin_trap();
    return 0;
}
