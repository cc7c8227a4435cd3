// The layers and tags file is outside input: any text is either refused with
// a message (leaving the declaration as it was) or gives a declaration whose
// names look up to their own layers and which has the "Untagged" tag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "RegisteredTypes.h"
#include "platform/physics/Layers.h"

using platform::TagsAndLayers;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TagsAndLayers d = TagsAndLayers::Defaults();
    std::string error;
    if (!d.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", error)) {
        if (error.empty() || d.NameToLayer("Default") != 0) __builtin_trap();
        return 0;
    }
    if (!d.HasTag("Untagged")) __builtin_trap();
    for (int32_t i = -1; i <= TagsAndLayers::kLayerCount; ++i) {
        const std::string& name = d.LayerToName(i);
        if (!name.empty() && d.NameToLayer(name) != i) __builtin_trap();
    }
    for (const std::string& tag : d.tags())
        if (tag.empty() || !d.HasTag(tag)) __builtin_trap();
    return 0;
}
