// Model files are outside input: any bytes either fail with a message or give
// a model whose meshes agree with themselves and name only its own bones.
#include <cstddef>
#include <cstdint>
#include <string>

#include "RegisteredTypes.h"
#include "platform/render/SkinnedModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto model = platform::SkinnedModel::Parse({data, size}, error);
    if (!model) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (auto& level : model->levels) {
        if (!level->Validate()) __builtin_trap();
        for (auto& b : level->boneIndices)
            for (int k = 0; k < 4; ++k)
                if (b[k] >= model->bones.size()) __builtin_trap();
    }
    return 0;
}
