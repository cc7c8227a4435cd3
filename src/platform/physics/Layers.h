// TagsAndLayers: the names of the 32 layers and the list of tags, declared in
// one content file (content/layers.json):
//   { "layers": ["Default", "TransparentFX", ...up to 32, "" for unnamed],
//     "tags": ["Untagged", "Player", ...] }
// LayerMask: name lookups and masks over the active declaration.
// Depends on: core/ContentFolder, nlohmann-json.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TagsAndLayers {
  public:
    static constexpr int32_t kLayerCount = 32;

    // The engine's built-in declaration (used when no file is loaded).
    static TagsAndLayers Defaults();

    // Reads a declaration; on failure returns false with a message naming
    // `source` and the problem, and leaves this declaration unchanged.
    bool Parse(std::string_view text, std::string_view source, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    // -1 for a name no layer has.
    int32_t NameToLayer(std::string_view name) const;
    // "" for an unnamed layer or an index outside 0..31.
    const std::string& LayerToName(int32_t layer) const;
    bool HasTag(std::string_view tag) const;
    const std::vector<std::string>& tags() const { return tags_; }

    // The declaration the game uses: layers.json of the content folder
    // (ContentFolder, so --content applies), read on first use (the built-in
    // one, with a logged error, if the file is bad).
    static const TagsAndLayers& Active();
    static void SetActive(TagsAndLayers declaration);
    // The next Active() reads the content folder's file again.
    static void ForgetActive();
    static std::string DefaultPath();

  private:
    std::array<std::string, kLayerCount> layers_;
    std::vector<std::string> tags_;
};

class LayerMask {
  public:
    static int32_t NameToLayer(std::string_view name);
    static std::string LayerToName(int32_t layer);
    // The mask of the named layers; names no layer has add nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    static int32_t GetMask(const std::vector<std::string>& names);
};

}  // namespace platform
