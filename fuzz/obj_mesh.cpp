// Mesh files are outside input: any text either fails with a message or gives
// a mesh whose arrays and indices agree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "RegisteredTypes.h"
#include "platform/render/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto mesh = platform::Mesh::ParseObj(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (mesh && !mesh->Validate()) __builtin_trap();
    if (!mesh && error.empty()) __builtin_trap();
    return 0;
}
