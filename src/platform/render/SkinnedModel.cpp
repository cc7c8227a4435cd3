/*
 * Turns the bytes of a .glb into bones and levels of detail, and does the skinning arithmetic on
 * them. Parse runs GlbChecker over the raw bytes, and only a file that passes is given to Assimp;
 * CollectBones then walks the node tree to fill the bone list, and BuildLevel makes one Mesh per
 * mesh node, looking bones up in that finished list. Positions and matrices are mirrored in x on
 * the way in. Bones are stored parents first, which RestPose relies on, and a bone's place in the
 * list is the number used by vertices, poses and palettes.
 */
#include "platform/render/SkinnedModel.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/ContentFolder.h"
#include "platform/content/ContentSource.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/render/CachedLoad.h"

namespace platform {
namespace {

using nlohmann::json;

// Assembles the bytes lowest first, whatever the processor's own byte order or the pointer's
// alignment: 02 01 00 00 gives 2 + 256 = 258.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Bracket nesting of JSON text, strings skipped: deep nesting is refused
// before a parser walks it.
size_t NestingDepth(std::string_view text) {
    // For {"a":[1,"]"]} the depth goes to 1 and then 2, the bracket inside the string is passed
    // over, and the result is 2.
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A surplus closing bracket is ignored by the test above, since taking 1 from an
            // unsigned 0 would wrap to a huge depth.
            --depth;
        }
    }
    return deepest;
}

// An unsigned integer member, or def when absent; false when present but not one.
bool Uint(const json& o, const char* key, uint64_t& out, uint64_t def = 0) {
    auto it = o.find(key);
    if (it == o.end()) {
        out = def;
        return true;
    }
    // The parser stores -1 as signed and 2.0 as floating point, so both are refused. out is then
    // left unset, and callers must return before reading it.
    if (!it->is_number_unsigned()) return false;
    out = it->get<uint64_t>();
    return true;
}

// Bytes in one component of a glTF component type; 0 marks a code that is not known, which
// Accessors turns into an error.
size_t ComponentBytes(uint64_t type) {
    switch (type) {
        case 5120: case 5121: return 1;
        case 5122: case 5123: return 2;
        case 5125: case 5126: return 4;
        default: return 0;
    }
}

size_t ComponentCount(const std::string& type) {
    static const std::map<std::string, size_t> counts = {
        {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT2", 4}, {"MAT3", 9}, {"MAT4", 16}};
    auto it = counts.find(type);
    return it == counts.end() ? 0 : it->second;
}

// What the checker knows of one accessor once it is found sound.
struct Accessor {
    uint64_t count = 0, componentType = 0, components = 0;
    // Points into the caller's bytes rather than a copy, so it is valid only while the buffer
    // given to Check lives.
    const uint8_t* data = nullptr;  // first element in the binary chunk
    uint64_t stride = 0;
    // Element i's component c as an unsigned integer (integer types only).
    uint64_t At(uint64_t i, uint64_t c) const {
        // There is no range test here: Accessors has shown that elements up to count - 1 fit, and
        // callers keep i and c within the accessor. With a stride of 8 and two-byte components,
        // component 1 of element 3 is at 3 * 8 + 2 = 26.
        const uint8_t* p = data + i * stride + c * ComponentBytes(componentType);
        switch (componentType) {
            case 5121: return p[0];
            case 5123: return uint64_t(p[0]) | uint64_t(p[1]) << 8;
            case 5125: return ReadU32(p);
            default: return 0;
        }
    }
};

// Tests the references and sizes in a file before a reader follows them. An empty string means the
// file passed, anything else is the reason for refusal. One object checks one file, because
// accessors_ grows during the check and is never cleared.
class GlbChecker {
  public:
    std::string Check(std::span<const uint8_t> bytes) {
        if (bytes.size() > SkinnedModel::kMaxFileBytes)
            return fmt::format("the file is {} bytes, over the limit of {}", bytes.size(),
                               SkinnedModel::kMaxFileBytes);
        // The 12 bytes of header and the 8 of the first chunk's length and type must exist before
        // the fixed offsets below are read.
        if (bytes.size() < 20) return "the file is truncated (no glTF header)";
        const uint8_t* b = bytes.data();
        if (std::memcmp(b, "glTF", 4) != 0) return "not a glTF binary (.glb) file";
        if (ReadU32(b + 4) != 2) return fmt::format("glTF version {}, not 2", ReadU32(b + 4));
        if (ReadU32(b + 8) != bytes.size())
            return fmt::format("the file is truncated: the header says {} bytes, the file has {}",
                               ReadU32(b + 8), bytes.size());
        // Held in 64 bits so that the sum below cannot wrap: a length of 4294967295 gives
        // 4294967315, which is past the end of the file.
        const uint64_t jsonLength = ReadU32(b + 12);
        if (ReadU32(b + 16) != 0x4E4F534Au) return "the first chunk is not the JSON chunk";
        if (20 + jsonLength > bytes.size()) return "the JSON chunk runs past the end of the file";
        const std::string_view text(reinterpret_cast<const char*>(b + 20), jsonLength);
        size_t at = 20 + jsonLength;
        // The binary chunk may be absent; bin_ is then empty, and Buffers refuses a buffer that
        // claims one byte or more.
        if (at + 8 <= bytes.size()) {
            const uint64_t binLength = ReadU32(b + at);
            if (ReadU32(b + at + 4) != 0x004E4942u) return "the second chunk is not a BIN chunk";
            if (at + 8 + binLength > bytes.size()) return "the BIN chunk runs past the end of the file";
            bin_ = {b + at + 8, size_t(binLength)};
        }
        if (NestingDepth(text) > 32) return "the JSON nests too deeply";
        // With exceptions turned off, a syntax error yields a discarded value, tested next,
        // instead of a throw.
        doc_ = json::parse(text, nullptr, false);
        if (doc_.is_discarded() || !doc_.is_object()) return "the JSON chunk is not valid JSON";
        using Step = std::string (GlbChecker::*)();
        // The order matters: Accessors reads views that Views has bounded, Skins and Meshes index
        // the accessors_ that Accessors filled, and Meshes takes the sizes of joint lists that
        // Skins has checked. The first error ends the run.
        const Step steps[] = {&GlbChecker::Features, &GlbChecker::Buffers, &GlbChecker::Views,
                              &GlbChecker::Accessors, &GlbChecker::Nodes,  &GlbChecker::Skins,
                              &GlbChecker::Meshes};
        for (Step step : steps)
            if (std::string e = (this->*step)(); !e.empty()) return e;
        return {};
    }

  private:
    // A missing member and one of the wrong kind both read as an empty list, so loops need no test
    // of their own; BadList tells the two apart where a wrong kind must be an error.
    const json& List(const char* key) {
        static const json empty = json::array();
        auto it = doc_.find(key);
        return it != doc_.end() && it->is_array() ? *it : empty;
    }
    bool BadList(const char* key) {
        auto it = doc_.find(key);
        return it != doc_.end() && !it->is_array();
    }

    // What a model of this game never holds is refused rather than handed to
    // a reader that would follow its references unchecked: the motion comes
    // from the scene's bones, the looks from its materials.
    std::string Features() {
        static const char* const unused[][2] = {{"animations", "animations"},
                                                {"images", "images"},
                                                {"textures", "textures"},
                                                {"samplers", "texture samplers"},
                                                {"cameras", "cameras"},
                                                {"extensionsRequired", "required extensions"}};
        for (auto& [key, what] : unused)
            if (doc_.contains(key)) return fmt::format("the model holds {}, which models here never use", what);
        for (const json& mesh : List("meshes"))
            if (mesh.is_object() && mesh.contains("primitives") && mesh["primitives"].is_array())
                for (const json& p : mesh["primitives"])
                    if (p.is_object() && p.contains("targets"))
                        return "the model holds morph targets, which models here never use";
        // The index is compared with the length of the list, so a file without scenes may not hold
        // 'scene' at all: 0 >= 0 is refused.
        if (auto scene = doc_.find("scene"); scene != doc_.end() &&
                                             (!scene->is_number_unsigned() ||
                                              scene->get<uint64_t>() >= List("scenes").size()))
            return "'scene' names a scene that does not exist";
        return {};
    }

    std::string Buffers() {
        if (BadList("buffers")) return "'buffers' is not a list";
        const json& buffers = List("buffers");
        if (buffers.size() > 1) return "more than one buffer (a .glb keeps its data in its BIN chunk)";
        for (const json& buf : buffers) {
            uint64_t length;
            if (!buf.is_object() || !Uint(buf, "byteLength", length)) return "buffer 0 is malformed";
            if (buf.contains("uri")) return "buffer 0 names an outside file; models are self-contained";
            if (length > bin_.size())
                return fmt::format("buffer 0 claims {} bytes, the BIN chunk holds {}", length,
                                   bin_.size());
        }
        for (const json& image : List("images"))
            if (image.is_object() && image.contains("uri"))
                return "an image names an outside file; models are self-contained";
        return {};
    }

    std::string Views() {
        if (BadList("bufferViews")) return "'bufferViews' is not a list";
        const json& views = List("bufferViews");
        for (size_t i = 0; i < views.size(); ++i) {
            const json& v = views[i];
            uint64_t buffer, offset, length, stride;
            if (!v.is_object() || !Uint(v, "buffer", buffer, UINT64_MAX) ||
                !Uint(v, "byteOffset", offset) || !Uint(v, "byteLength", length) ||
                !Uint(v, "byteStride", stride))
                return fmt::format("buffer view {} is malformed", i);
            if (buffer != 0 || List("buffers").empty())
                return fmt::format("buffer view {} names a buffer that does not exist", i);
            // Subtracting avoids offset + length, which could wrap. With a 100-byte chunk, offset
            // 60 and length 50, the test 50 > 40 refuses the view.
            if (offset > bin_.size() || length > bin_.size() - offset)
                return fmt::format("buffer view {} runs past the end of the buffer", i);
            if (stride > 252) return fmt::format("buffer view {} has a stride of {}", i, stride);
        }
        return {};
    }

    std::string Accessors() {
        if (BadList("accessors")) return "'accessors' is not a list";
        const json& accessors = List("accessors");
        const json& views = List("bufferViews");
        for (size_t i = 0; i < accessors.size(); ++i) {
            const json& a = accessors[i];
            uint64_t view, offset, count, componentType;
            if (!a.is_object() || !Uint(a, "bufferView", view, UINT64_MAX) ||
                !Uint(a, "byteOffset", offset) || !Uint(a, "count", count) ||
                !Uint(a, "componentType", componentType) || !a.contains("type") ||
                !a["type"].is_string())
                return fmt::format("accessor {} is malformed", i);
            if (a.contains("sparse")) return fmt::format("accessor {} is sparse", i);
            const size_t compBytes = ComponentBytes(componentType);
            const size_t comps = ComponentCount(a["type"].get<std::string>());
            if (!compBytes || !comps) return fmt::format("accessor {} has an unknown type", i);
            // Enough for three indices per triangle. With strides bounded by Views, the cap also
            // keeps (count - 1) * stride from wrapping.
            const uint64_t limit = 3 * SkinnedModel::kMaxTriangles;
            if (count == 0 || count > limit)
                return fmt::format("accessor {} claims {} elements, over the limit of {}", i, count,
                                   limit);
            if (view >= views.size())
                return fmt::format("accessor {} names a buffer view that does not exist", i);
            const json& v = views[view];
            // value() throws on a member of the wrong type, but Views has already refused views
            // that hold one.
            const uint64_t viewOffset = v.value("byteOffset", uint64_t(0));
            const uint64_t viewLength = v.value("byteLength", uint64_t(0));
            const uint64_t element = compBytes * comps;
            const uint64_t stride = v.value("byteStride", uint64_t(0)) ? v.value("byteStride", uint64_t(0)) : element;
            // The last element needs its own bytes but no full stride: 3 elements of 12 bytes at
            // stride 16 take 2 * 16 + 12 = 44. A count of 0 was refused above, so count - 1 cannot
            // wrap.
            if (offset > viewLength || (count - 1) * stride + element > viewLength - offset)
                return fmt::format("accessor {} claims {} elements, more than its buffer view holds",
                                   i, count);
            accessors_.push_back({count, componentType, comps, bin_.data() + viewOffset + offset, stride});
        }
        return {};
    }

    std::string Nodes() {
        if (BadList("nodes") || BadList("scenes")) return "'nodes' or 'scenes' is not a list";
        const json& nodes = List("nodes");
        if (nodes.size() > SkinnedModel::kMaxNodes)
            return fmt::format("{} nodes, over the limit of {}", nodes.size(), SkinnedModel::kMaxNodes);
        std::vector<int64_t> parent(nodes.size(), -1);
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (!nodes[i].is_object()) return fmt::format("node {} is malformed", i);
            auto children = nodes[i].find("children");
            if (children == nodes[i].end()) continue;
            if (!children->is_array()) return fmt::format("node {} has malformed children", i);
            for (const json& c : *children) {
                if (!c.is_number_unsigned() || c.get<uint64_t>() >= nodes.size())
                    return fmt::format("node {} has a child that does not exist", i);
                const size_t k = c.get<size_t>();
                // Also catches a child listed twice by the same node and a node listed as its own
                // child.
                if (parent[k] >= 0 || k == i)
                    return fmt::format("node {} has more than one parent", k);
                parent[k] = int64_t(i);
            }
        }
        // With one parent each, a loop is a chain that never reaches a root.
        for (size_t i = 0; i < nodes.size(); ++i) {
            int64_t at = int64_t(i);
            // Among n nodes a chain without a loop ends within n steps. For two nodes that are
            // each other's child, the walk reaches step 3 > 2 and the file is refused.
            // CollectBones recurses through children and needs this end.
            for (size_t steps = 0; at >= 0; ++steps, at = parent[size_t(at)])
                if (steps > nodes.size()) return fmt::format("node {} is its own ancestor", i);
        }
        for (const json& scene : List("scenes")) {
            if (!scene.is_object()) return "a scene is malformed";
            for (const json& n : scene.value("nodes", json::array()))
                if (!n.is_number_unsigned() || n.get<uint64_t>() >= nodes.size())
                    return "a scene names a node that does not exist";
        }
        return {};
    }

    std::string Skins() {
        if (BadList("skins")) return "'skins' is not a list";
        const json& skins = List("skins");
        const size_t nodes = List("nodes").size();
        for (size_t i = 0; i < skins.size(); ++i) {
            const json& s = skins[i];
            if (!s.is_object() || !s.contains("joints") || !s["joints"].is_array())
                return fmt::format("skin {} is malformed", i);
            const size_t joints = s["joints"].size();
            if (joints == 0 || joints > SkinnedModel::kMaxBones)
                return fmt::format("skin {} has {} bones; 1 to {} are allowed", i, joints,
                                   SkinnedModel::kMaxBones);
            for (const json& j : s["joints"])
                if (!j.is_number_unsigned() || j.get<uint64_t>() >= nodes)
                    return fmt::format("skin {} names a bone node that does not exist", i);
            uint64_t ibm;
            // A missing member becomes UINT64_MAX and fails the range test, so a skin must bring
            // its matrices.
            if (!Uint(s, "inverseBindMatrices", ibm, UINT64_MAX) || ibm >= accessors_.size())
                return fmt::format("skin {} has no inverse bind matrices", i);
            if (accessors_[ibm].components != 16 || accessors_[ibm].componentType != 5126 ||
                accessors_[ibm].count < joints)
                return fmt::format("skin {} has fewer inverse bind matrices than bones", i);
        }
        return {};
    }

    std::string Meshes() {
        if (BadList("meshes")) return "'meshes' is not a list";
        const json& meshes = List("meshes");
        const json& nodes = List("nodes");
        const json& skins = List("skins");
        // The bones each mesh may name: the smallest skin any node gives it.
        std::vector<uint64_t> joints(meshes.size(), UINT64_MAX);
        size_t meshNodes = 0;
        for (size_t i = 0; i < nodes.size(); ++i) {
            uint64_t mesh, skin;
            if (!Uint(nodes[i], "mesh", mesh, UINT64_MAX) || !Uint(nodes[i], "skin", skin, UINT64_MAX))
                return fmt::format("node {} is malformed", i);
            if (mesh == UINT64_MAX) continue;
            if (mesh >= meshes.size()) return fmt::format("node {} names a mesh that does not exist", i);
            ++meshNodes;
            if (skin != UINT64_MAX && skin >= skins.size())
                return fmt::format("node {} names a skin that does not exist", i);
            // With nodes giving one mesh skins of 30 and 20 bones the limit is 20, so bone index
            // 25 is refused. A mesh node without a skin sets the limit to 0, and then no bone
            // index passes.
            joints[mesh] = std::min<uint64_t>(
                joints[mesh], skin == UINT64_MAX ? 0 : skins[skin]["joints"].size());
        }
        if (meshNodes > SkinnedModel::kMaxLevels)
            return fmt::format("{} mesh nodes; at most {} levels of detail are allowed", meshNodes,
                               SkinnedModel::kMaxLevels);
        for (size_t m = 0; m < meshes.size(); ++m) {
            const json& mesh = meshes[m];
            if (!mesh.is_object() || !mesh.contains("primitives") || !mesh["primitives"].is_array() ||
                mesh["primitives"].size() > 8)
                return fmt::format("mesh {} is malformed", m);
            // Summed over the primitives, since BuildLevel joins a node's meshes into one Mesh: an
            // accessor of 1000 vertices named by two primitives counts as 2000.
            uint64_t vertices = 0, triangles = 0;
            for (const json& p : mesh["primitives"]) {
                if (!p.is_object() || !p.contains("attributes") || !p["attributes"].is_object())
                    return fmt::format("mesh {} has a malformed primitive", m);
                uint64_t mode;
                // A missing mode counts as 4, glTF's default of separate triangles.
                if (!Uint(p, "mode", mode, 4) || mode != 4)
                    return fmt::format("mesh {} has a primitive that is not triangles", m);
                const Accessor* position = nullptr;
                for (auto& [name, index] : p["attributes"].items()) {
                    if (!index.is_number_unsigned() || index.get<uint64_t>() >= accessors_.size())
                        return fmt::format("mesh {} attribute {} names an accessor that does not exist",
                                           m, name);
                    const Accessor& a = accessors_[index.get<size_t>()];
                    if (name == "POSITION") position = &a;
                    if (name == "JOINTS_0") {
                        if (a.components != 4 || (a.componentType != 5121 && a.componentType != 5123))
                            return fmt::format("mesh {} has malformed bone indices", m);
                        for (uint64_t v = 0; v < a.count; ++v)
                            for (uint64_t c = 0; c < 4; ++c)
                                if (a.At(v, c) >= joints[m])
                                    return fmt::format(
                                        "mesh {} vertex {}: bone index {} is out of range ({} bones)",
                                        m, v, a.At(v, c), joints[m] == UINT64_MAX ? 0 : joints[m]);
                    } else if (name.starts_with("JOINTS_")) {
                        return fmt::format("mesh {} has more than four bones per vertex", m);
                    }
                }
                if (!position) return fmt::format("mesh {} has a primitive without positions", m);
                // A second pass, because the position accessor is known for certain only after the
                // first loop. That loop also range-checked the indices, so they are used here
                // without a test.
                for (auto& [name, index] : p["attributes"].items())
                    if (accessors_[index.get<size_t>()].count != position->count)
                        return fmt::format("mesh {} attribute {} has a different vertex count", m, name);
                vertices += position->count;
                uint64_t indices;
                if (!Uint(p, "indices", indices, UINT64_MAX))
                    return fmt::format("mesh {} has malformed indices", m);
                if (indices == UINT64_MAX) {
                    // Without an index list, three vertices in a row form a triangle; 10 vertices
                    // give 3.
                    triangles += position->count / 3;
                } else {
                    if (indices >= accessors_.size())
                        return fmt::format("mesh {} names an index accessor that does not exist", m);
                    const Accessor& a = accessors_[indices];
                    // Leaves the unsigned types, which are the ones At can read, and a length that
                    // divides into whole triangles.
                    if (a.components != 1 || a.componentType == 5126 || a.componentType == 5120 ||
                        a.componentType == 5122 || a.count % 3 != 0)
                        return fmt::format("mesh {} has malformed indices", m);
                    for (uint64_t k = 0; k < a.count; ++k)
                        if (a.At(k, 0) >= position->count)
                            return fmt::format("mesh {} index {} is past its {} vertices", m, k,
                                               position->count);
                    triangles += a.count / 3;
                }
            }
            if (vertices > SkinnedModel::kMaxVertices)
                return fmt::format("mesh {} has {} vertices, over the limit of {}", m, vertices,
                                   SkinnedModel::kMaxVertices);
            if (triangles > SkinnedModel::kMaxTriangles)
                return fmt::format("mesh {} has {} triangles, over the limit of {}", m, triangles,
                                   SkinnedModel::kMaxTriangles);
        }
        return {};
    }

    json doc_;
    std::span<const uint8_t> bin_;
    std::vector<Accessor> accessors_;
};

// Assimp indexes by row and then column, glm by column and then row, so the two indices swap.
Matrix4 FromAi(const aiMatrix4x4& a) {
    Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[c][r] = a[r][c];
    return m;
}

// The x mirror between glTF's right-handed space and the engine's.
Matrix4 Mirror(const Matrix4& m) {
    // s is its own inverse, so Mirror(a) * Mirror(b) equals Mirror(a * b) and a chain of bones can
    // be mirrored link by link. A translation of (3, 1, 2) becomes (-3, 1, 2).
    const Matrix4 s = glm::scale(Matrix4(1.0f), Vector3(-1, 1, 1));
    return s * m * s;
}

// Splits a matrix built as translation * rotation * scale with positive scales. The lengths of the
// first three columns are the scale, and dividing by them leaves the rotation; the floor of 1e-8
// prevents a division by zero for a flattened axis.
void Decompose(const Matrix4& m, Vector3& position, Quaternion& rotation, Vector3& scale) {
    position = Vector3(m[3]);
    scale = {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
    glm::mat3 r(Vector3(m[0]) / std::max(scale.x, 1e-8f), Vector3(m[1]) / std::max(scale.y, 1e-8f),
                Vector3(m[2]) / std::max(scale.z, 1e-8f));
    rotation = glm::normalize(glm::quat_cast(r));
}

// A node is tied to a bone by name alone. The first mesh that lists the name supplies the bone,
// and with it the offset matrix.
const aiBone* FindAiBone(const aiScene& scene, const std::string& name) {
    for (unsigned m = 0; m < scene.mNumMeshes; ++m)
        for (unsigned b = 0; b < scene.mMeshes[m]->mNumBones; ++b)
            if (name == scene.mMeshes[m]->mBones[b]->mName.C_Str()) return scene.mMeshes[m]->mBones[b];
    return nullptr;
}

// Depth-first walk that adds a bone before its children, so a parent's number is below its
// child's. parentWorld takes in every node, while parentBone and parentBoneWorld change only at
// bones. meshNodes comes out in walk order, and its first entry becomes the nearest level.
void CollectBones(const aiScene& scene, const aiNode& node, const Matrix4& parentWorld,
                  int32_t parentBone, const Matrix4& parentBoneWorld, SkinnedModel& out,
                  std::vector<const aiNode*>& meshNodes) {
    const Matrix4 world = parentWorld * FromAi(node.mTransformation);
    int32_t bone = parentBone;
    Matrix4 boneWorld = parentBoneWorld;
    if (node.mNumMeshes > 0) meshNodes.push_back(&node);
    if (const aiBone* ai = FindAiBone(scene, node.mName.C_Str())) {
        Bone b;
        b.name = node.mName.C_Str();
        b.parent = parentBone;
        // Relative to the nearest bone above, so plain nodes in between are folded in: with a bone
        // at x = 2, a plain node 1 further on and a bone 3 beyond that, the world x is 6, the
        // offset 4, and -4 after the mirror.
        Decompose(Mirror(glm::inverse(parentBoneWorld) * world), b.position, b.rotation, b.scale);
        b.inverseBind = Mirror(FromAi(ai->mOffsetMatrix));
        out.bones.push_back(b);
        bone = int32_t(out.bones.size() - 1);
        boneWorld = world;
    }
    for (unsigned c = 0; c < node.mNumChildren; ++c)
        CollectBones(scene, *node.mChildren[c], world, bone, boneWorld, out, meshNodes);
}

// One level of detail: a mesh node's meshes as the sub-meshes of one Mesh.
std::shared_ptr<Mesh> BuildLevel(const aiScene& scene, const aiNode& node, SkinnedModel& model) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = node.mName.C_Str();
    for (unsigned k = 0; k < node.mNumMeshes; ++k) {
        const aiMesh& ai = *scene.mMeshes[node.mMeshes[k]];
        // Face indices and weights count from 0 in each source mesh, and adding base moves them
        // into the joined list. After a first mesh of 100 vertices, index 5 becomes 105.
        const uint32_t base = uint32_t(mesh->vertices.size());
        SubMesh sub;
        sub.indexStart = uint32_t(mesh->indices.size());
        sub.name = ai.mName.C_Str();
        for (unsigned v = 0; v < ai.mNumVertices; ++v) {
            const aiVector3D& p = ai.mVertices[v];
            mesh->vertices.push_back({-p.x, p.y, p.z});
            // A mesh without normals gets straight up, and one without texture coordinates gets
            // zeros, so the vertex arrays stay equally long.
            const aiVector3D n = ai.mNormals ? ai.mNormals[v] : aiVector3D(0, 1, 0);
            mesh->normals.push_back({-n.x, n.y, n.z});
            const aiVector3D t = ai.mTextureCoords[0] ? ai.mTextureCoords[0][v] : aiVector3D(0, 0, 0);
            mesh->uv.push_back({t.x, t.y});
            mesh->boneIndices.push_back(glm::u8vec4(0));
            mesh->boneWeights.push_back(Vector4(0));
        }
        // Up to four weights per vertex, the largest kept.
        for (unsigned b = 0; b < ai.mNumBones; ++b) {
            const aiBone& bone = *ai.mBones[b];
            const int32_t index = model.FindBone(bone.mName.C_Str());
            if (index < 0) continue;
            for (unsigned w = 0; w < bone.mNumWeights; ++w) {
                const aiVertexWeight& vw = bone.mWeights[w];
                // Written as !(weight > 0) so that a NaN weight is dropped as well.
                if (vw.mVertexId >= ai.mNumVertices || !(vw.mWeight > 0)) continue;
                Vector4& weights = mesh->boneWeights[base + vw.mVertexId];
                glm::u8vec4& indices = mesh->boneIndices[base + vw.mVertexId];
                // Finds the smallest of the four weights, which is replaced if the new one is
                // larger: 0.12 arriving at 0.5, 0.2, 0.1, 0.15 takes slot 2. Empty slots hold 0
                // and so fill first.
                int slot = 0;
                for (int s = 1; s < 4; ++s)
                    if (weights[s] < weights[slot]) slot = s;
                if (vw.mWeight > weights[slot]) {
                    weights[slot] = vw.mWeight;
                    // Bone numbers are kept in eight bits, so kMaxBones must not go above 256;
                    // Parse tests the bone count before it builds a level.
                    indices[slot] = uint8_t(index);
                }
            }
        }
        for (unsigned f = 0; f < ai.mNumFaces; ++f) {
            const aiFace& face = ai.mFaces[f];
            if (face.mNumIndices != 3) continue;
            // The mirror turns the winding over.
            for (unsigned i : {0u, 2u, 1u})
                if (face.mIndices[i] < ai.mNumVertices) mesh->indices.push_back(base + face.mIndices[i]);
        }
        mesh->indices.resize(sub.indexStart + (mesh->indices.size() - sub.indexStart) / 3 * 3);
        sub.indexCount = uint32_t(mesh->indices.size()) - sub.indexStart;
        mesh->subMeshes.push_back(sub);
    }
    for (size_t v = 0; v < mesh->vertices.size(); ++v) {
        Vector4& w = mesh->boneWeights[v];
        // The weights are scaled to a sum of 1, which SkinVertex and PosedBounds build on: 0.5 and
        // 0.3 become 0.625 and 0.375.
        const float sum = w.x + w.y + w.z + w.w;
        // A vertex no bone holds follows the first bone.
        if (sum > 0) w /= sum;
        else w = {1, 0, 0, 0}, mesh->boneIndices[v] = glm::u8vec4(0);
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

int32_t SkinnedModel::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int32_t(i);
    return -1;
}

// Places each bone in model space by multiplying its local rest onto the parent's finished matrix.
// One forward pass is enough because parents precede their children.
std::vector<Matrix4> SkinnedModel::RestPose() const {
    std::vector<Matrix4> pose(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& b = bones[i];
        const Matrix4 local = glm::translate(Matrix4(1.0f), b.position) * glm::mat4_cast(b.rotation) *
                              glm::scale(Matrix4(1.0f), b.scale);
        pose[i] = b.parent >= 0 ? pose[size_t(b.parent)] * local : local;
    }
    return pose;
}

// inverseBind takes a vertex from the model into the bone's space, and the pose takes it to where
// the bone is now. For a bone bound at x = 2 and posed at x = 5, a vertex at 2.5 goes to 0.5 and
// then to 5.5. Missing poses count as identity, so the palette always has one matrix per bone.
void SkinnedModel::Palette(const std::vector<Matrix4>& pose, std::vector<Matrix4>& palette) const {
    palette.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        palette[i] = (i < pose.size() ? pose[i] : Matrix4(1.0f)) * bones[i].inverseBind;
}

// A skinned vertex is a weighted mean of the places its bones carry it to, so it lies within the
// box around the carried bone boxes. That bounds the vertices the boxes were built from without
// skinning them, though the result may be larger than the mesh.
void SkinnedModel::PosedBounds(const std::vector<Matrix4>& palette, Vector3& lo, Vector3& hi) const {
    lo = Vector3(1e30f);
    hi = Vector3(-1e30f);
    for (size_t i = 0; i < bones.size() && i < palette.size(); ++i) {
        const Bone& b = bones[i];
        if (!b.movesVertices) continue;
        // The posed box's corners, each carried by the bone.
        for (int c = 0; c < 8; ++c) {
            const Vector3 corner((c & 1) ? b.boundsMax.x : b.boundsMin.x,
                                 (c & 2) ? b.boundsMax.y : b.boundsMin.y,
                                 (c & 4) ? b.boundsMax.z : b.boundsMin.z);
            const Vector3 p(palette[i] * Vector4(corner, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    // No bone moved a vertex, so the limits are still the reversed start values; a zero box is
    // returned instead.
    if (lo.x > hi.x) lo = hi = Vector3(0);
}

// Adds up the vertex as carried by each of its four bones, times the weight: half each of x = 4
// and x = 6 lands at 5. Bones beyond the palette add nothing. vertex is not tested and must be a
// valid index.
Vector3 SkinnedModel::SkinVertex(const Mesh& mesh, size_t vertex, const std::vector<Matrix4>& palette) {
    Vector4 sum(0);
    const Vector4 p(mesh.vertices[vertex], 1);
    for (int k = 0; k < 4; ++k) {
        const size_t bone = mesh.boneIndices[vertex][k];
        if (bone < palette.size()) sum += mesh.boneWeights[vertex][k] * (palette[bone] * p);
    }
    return Vector3(sum);
}

std::string SkinnedModel::CheckGlb(std::span<const uint8_t> bytes) {
    return GlbChecker().Check(bytes);
}

// Gives a model and an empty error, or nullptr and the reason. The importer owns the scene, and
// with it the nodes in meshNodes, so whatever the model keeps must be copied before this returns.
std::unique_ptr<SkinnedModel> SkinnedModel::Parse(std::span<const uint8_t> bytes, std::string& error) {
    // Comes first, so that Assimp sees only bytes whose references have been checked.
    error = CheckGlb(bytes);
    if (!error.empty()) return nullptr;
    Assimp::Importer importer;
    importer.SetPropertyInteger(AI_CONFIG_PP_LBW_MAX_WEIGHTS, 4);
    const aiScene* scene = importer.ReadFileFromMemory(
        bytes.data(), bytes.size(), aiProcess_Triangulate | aiProcess_LimitBoneWeights, "glb");
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        error = fmt::format("the model cannot be read ({})", importer.GetErrorString());
        return nullptr;
    }
    auto model = std::make_unique<SkinnedModel>();
    std::vector<const aiNode*> meshNodes;
    CollectBones(*scene, *scene->mRootNode, Matrix4(1.0f), -1, Matrix4(1.0f), *model, meshNodes);
    if (model->bones.empty() || model->bones.size() > kMaxBones) {
        error = fmt::format("the model has {} bones; 1 to {} are allowed", model->bones.size(), kMaxBones);
        return nullptr;
    }
    if (meshNodes.empty() || meshNodes.size() > kMaxLevels) {
        error = fmt::format("the model has {} meshes; 1 to {} are allowed", meshNodes.size(), kMaxLevels);
        return nullptr;
    }
    for (const aiNode* node : meshNodes) {
        auto level = BuildLevel(*scene, *node, *model);
        std::string why;
        if (level->vertices.empty() || !level->Validate(&why)) {
            error = fmt::format("mesh '{}' is unusable{}{}", level->name, why.empty() ? "" : ": ", why);
            return nullptr;
        }
        // Each bone's rest box, from the nearest level's vertices.
        if (model->levels.empty())
            for (size_t v = 0; v < level->vertices.size(); ++v)
                for (int k = 0; k < 4; ++k) {
                    // An unused slot names bone 0 with weight 0; without this test the box of bone
                    // 0 would take in vertices it does not move.
                    if (level->boneWeights[v][k] <= 0) continue;
                    Bone& b = model->bones[level->boneIndices[v][k]];
                    const Vector3& p = level->vertices[v];
                    // movesVertices also tells whether this is the bone's first vertex, which sets
                    // both corners: x = 2 and then x = -1 give the range 2 to 2 and then -1 to 2.
                    b.boundsMin = b.movesVertices ? glm::min(b.boundsMin, p) : p;
                    b.boundsMax = b.movesVertices ? glm::max(b.boundsMax, p) : p;
                    b.movesVertices = true;
                }
        // Has to follow the box loop, which runs only while no level is stored.
        model->levels.push_back(std::move(level));
    }
    return model;
}

// Reads and parses the file but keeps only the message, dropping the model. Parse leaves error
// empty on success, so an empty result means the file can be used.
std::string SkinnedModel::CheckFile(const std::string& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadRegularFile(file, kMaxFileBytes, bytes, error)) return error;
    Parse(bytes, error);
    return error;
}

// Passes on the same byte limit and parser that CheckFile uses, so both judge a file's bytes
// alike.
std::shared_ptr<const SkinnedModel> SkinnedModel::Load(const std::string& path) {
    return render_detail::CachedLoad<SkinnedModel, std::vector<uint8_t>>(
        "Model", "model", "models", path, kMaxFileBytes,
        [](const std::vector<uint8_t>& bytes, std::string& error) { return Parse(bytes, error); });
}

}  // namespace platform
