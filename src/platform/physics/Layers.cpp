/*
 * Holds the names of layers and the list of tags, reads them from JSON, and answers lookups by
 * name or number. One active declaration is shared by the whole process: it is loaded on first
 * use, and can be replaced or dropped so that the next use loads it again. LayerMask's functions
 * consult that declaration on every call, so their answers follow whatever is active at the time.
 */
#include "platform/physics/Layers.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/ContentFolder.h"
#include "platform/core/FileRead.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"

namespace platform {

// Layer 3 is not assigned here, so the numbers of Water (4) and UI (5) do not follow directly on
// layer 2.
TagsAndLayers TagsAndLayers::Defaults() {
    TagsAndLayers d;
    d.layers_[0] = "Default";
    d.layers_[1] = "TransparentFX";
    d.layers_[2] = "Ignore Raycast";
    d.layers_[4] = "Water";
    d.layers_[5] = "UI";
    d.tags_ = {"Untagged",   "Respawn", "Finish",        "EditorOnly",
               "MainCamera", "Player",  "GameController"};
    return d;
}

// Builds the result in a separate object and assigns it only after every check has passed, so a
// failed parse leaves this object as it was.
bool TagsAndLayers::Parse(std::string_view text, std::string_view source, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = Log::Format("{0}: {1}", source, what);
        return false;
    };
    if (JsonNestingDepth(text) > kMaxJsonDepth) return fail("not valid JSON (nested too deeply)");
    // The false turns exceptions off; bad syntax comes back as a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON");
    if (!j.is_object()) return fail("expected an object with \"layers\" and \"tags\"");
    // Refusing unknown keys makes a misspelled "layer" an error instead of a silently ignored
    // list.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "layers" && it.key() != "tags")
            return fail(Log::Format("unknown key \"{0}\"", it.key()));

    // Starts from a plain object, not from Defaults(), so the file's lists replace the built-in
    // names and are not merged with them.
    TagsAndLayers next;
    if (auto it = j.find("layers"); it != j.end()) {
        if (!it->is_array()) return fail("\"layers\" must be a list of names");
        if (it->size() > size_t(kLayerCount))
            return fail(Log::Format("\"layers\" names {0} layers; there are only {1}", it->size(),
                                    kLayerCount));
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& n = (*it)[i];
            if (!n.is_string()) return fail(Log::Format("layer {0} is not a string", i));
            const std::string name = n.get<std::string>();
            // Only earlier entries are in next at this point. Empty names may repeat, since they
            // mark unnamed layers: ["A", "", "", "A"] fails for layers 0 and 3, not for the two
            // blanks.
            if (!name.empty() && next.NameToLayer(name) >= 0)
                return fail(Log::Format("layer name \"{0}\" is used twice (layers {1} and {2})",
                                        name, next.NameToLayer(name), i));
            next.layers_[i] = name;
        }
    }
    if (auto it = j.find("tags"); it != j.end()) {
        if (!it->is_array()) return fail("\"tags\" must be a list of names");
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& n = (*it)[i];
            // The type test must come first, because get<std::string>() throws on a value that is
            // not a string.
            if (!n.is_string() || n.get<std::string>().empty())
                return fail(Log::Format("tag {0} is not a non-empty string", i));
            const std::string tag = n.get<std::string>();
            if (next.HasTag(tag)) return fail(Log::Format("tag \"{0}\" is declared twice", tag));
            next.tags_.push_back(tag);
        }
    }
    // Every object starts untagged, so that tag always exists.
    if (!next.HasTag("Untagged")) next.tags_.insert(next.tags_.begin(), "Untagged");
    *this = std::move(next);
    return true;
}

bool TagsAndLayers::LoadFile(const std::string& path, std::string& error) {
    std::string text, why;
    if (!ReadRegularFile(path, size_t(1) << 20, text, why)) {
        error = Log::Format("{0}: cannot be opened ({1})", path, why);
        return false;
    }
    return Parse(text, path, error);
}

int32_t TagsAndLayers::NameToLayer(std::string_view name) const {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    for (int32_t i = 0; i < kLayerCount; ++i)
        if (layers_[size_t(i)] == name) return i;
    return -1;
}

const std::string& TagsAndLayers::LayerToName(int32_t layer) const {
    // The function returns a reference, so the empty result needs a string that outlives the call.
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? layers_[size_t(layer)] : none;
}

bool TagsAndLayers::HasTag(std::string_view tag) const {
    for (auto& t : tags_)
        if (t == tag) return true;
    return false;
}

namespace {
std::unique_ptr<TagsAndLayers>& ActiveSlot() {
    static std::unique_ptr<TagsAndLayers> active;
    return active;
}
}  // namespace

std::string TagsAndLayers::DefaultPath() {
    return ContentFolder::Resolve("layers.json");
}

// The returned reference lasts until ForgetActive or SetActive destroys the object behind it.
const TagsAndLayers& TagsAndLayers::Active() {
    auto& slot = ActiveSlot();
    if (!slot) {
        auto loaded = std::make_unique<TagsAndLayers>(Defaults());
        std::string error;
        // A failed load leaves the defaults in loaded untouched. They are stored all the same, so
        // the error is logged once, not on each call.
        if (!loaded->LoadFile(DefaultPath(), error))
            Log::Error(error + "; using the built-in layers and tags");
        slot = std::move(loaded);
    }
    return *slot;
}

void TagsAndLayers::ForgetActive() {
    ActiveSlot().reset();
}

void TagsAndLayers::SetActive(TagsAndLayers declaration) {
    ActiveSlot() = std::make_unique<TagsAndLayers>(std::move(declaration));
}

int32_t LayerMask::NameToLayer(std::string_view name) {
    return TagsAndLayers::Active().NameToLayer(name);
}

// Returns a copy, which stays valid when the active declaration is replaced.
std::string LayerMask::LayerToName(int32_t layer) {
    return TagsAndLayers::Active().LayerToName(layer);
}

// Sets one bit per known name and skips unknown ones: with the built-in layers, "Default" and
// "Water" give 1 | 16 = 17. An empty list gives 0.
int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names)
        if (int32_t l = NameToLayer(n); l >= 0) mask |= 1u << uint32_t(l);
    return int32_t(mask);
}

// Follows the same rules for a list built at run time; a repeated name sets the same bit again and
// changes nothing.
int32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& n : names)
        if (int32_t l = NameToLayer(n); l >= 0) mask |= 1u << uint32_t(l);
    return int32_t(mask);
}

}  // namespace platform
