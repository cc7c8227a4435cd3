/*
 * Builds triangle meshes, either from generators for basic shapes or from OBJ text, and computes
 * their normals and bounds. The generators write vertices and indices, then pass through Finish,
 * which settles winding, sub-meshes and bounds. The parser does its own finishing, because it must
 * correct winding while reading and fill in normals the file lacks. Primitive() shares generated
 * meshes through a cache guarded by a mutex, and Load() hands the parser to a cached loader.
 * Validate() checks that the arrays and index ranges agree.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/content/ContentSource.h"
#include "platform/core/ContentFolder.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/CachedLoad.h"

namespace platform {
namespace {

// Atomic, so meshes constructed on several threads at once still draw different ids; numbering
// starts at 1.
std::atomic<uint64_t> g_nextMeshId{1};
constexpr float kPi = 3.14159265358979f;

// Generators write positions and outward normals; this puts every triangle's
// winding in line with the normals of its corners (poles may be degenerate).
void OrientOutward(Mesh& m) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const Vector3 face =
            glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        const Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
        // Swapping two corners reverses the winding. A triangle with no area gives a dot product
        // of zero and is left alone, which is what happens at the collapsed poles.
        if (glm::dot(face, n) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

// Call this once all indices are written: EnsureSubMesh records the index count at that moment,
// and later additions would fall outside the sub-mesh.
void Finish(Mesh& m, const char* name) {
    m.name = name;
    OrientOutward(m);
    m.EnsureSubMesh();
    m.RecalculateBounds();
}

// Rows of (columns + 1) vertices joined into quads (two triangles each).
void JoinRows(Mesh& m, uint32_t firstVertex, int32_t rows, int32_t columns) {
    // A row holds one vertex more than it has quads, because a closed shape repeats its first
    // vertex at the seam to carry both u = 0 and u = 1.
    const uint32_t stride = uint32_t(columns) + 1;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            const uint32_t i0 = firstVertex + uint32_t(r) * stride + uint32_t(c);
            const uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            // With 24 columns the first quad has corners 0, 1, 25 and 26 and gives triangles (0,
            // 25, 1) and (1, 25, 26). Either winding will do here, since OrientOutward corrects it
            // afterwards.
            m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
}

}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}

void Mesh::RecalculateBounds() {
    // A mesh without vertices gets a zero-size box at the origin, since there is no first vertex
    // to start from.
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0);
        return;
    }
    boundsMin = boundsMax = vertices[0];
    for (const Vector3& v : vertices) {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
}

// Replaces all normals with smooth ones. Vertices shared between triangles blend their faces;
// vertices duplicated at a seam or hard edge do not.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Triangles pointing past the vertices are skipped, so this can run on a mesh that has not
        // been validated.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product is left at its full length, twice the triangle's area, so larger faces
        // weigh more in the sum.
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // A vertex used by no triangle, or whose faces cancel out, has no direction to normalise
        // and gets straight up.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
}

void Mesh::EnsureSubMesh() {
    // Existing sub-meshes are left as they are. The new one covers the indices present now and has
    // an empty material name.
    if (subMeshes.empty()) subMeshes.push_back({0, uint32_t(indices.size()), ""});
}

// Stops at the first problem and describes it in error, which may be null if the caller wants just
// the verdict. Normals and uvs are required for each vertex; bone data may be absent altogether,
// but not partly.
bool Mesh::Validate(std::string* error) const {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    if (normals.size() != vertices.size())
        return fail(fmt::format("{} normals for {} vertices", normals.size(), vertices.size()));
    if (uv.size() != vertices.size())
        return fail(fmt::format("{} uvs for {} vertices", uv.size(), vertices.size()));
    if (boneWeights.size() != boneIndices.size() ||
        (!boneWeights.empty() && boneWeights.size() != vertices.size()))
        return fail(fmt::format("{} bone weights and {} bone indices for {} vertices",
                                boneWeights.size(), boneIndices.size(), vertices.size()));
    if (indices.size() % 3 != 0)
        return fail(fmt::format("{} indices is not a whole number of triangles", indices.size()));
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            return fail(fmt::format("index {} is {}, past the {} vertices", i, indices[i],
                                    vertices.size()));
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        const SubMesh& sm = subMeshes[s];
        // The sum is made in 64 bits, because a large start plus the count could wrap around in 32
        // bits and look like a valid range.
        if (sm.indexCount % 3 != 0 || uint64_t(sm.indexStart) + sm.indexCount > indices.size())
            return fail(
                fmt::format("sub-mesh {} does not cover whole triangles of the indices", s));
    }
    return true;
}

// ---- Generators ----------------------------------------------------------------

Mesh Mesh::Box(const Vector3& size) {
    Mesh m;
    const Vector3 h = size * 0.5f;
    // Each face: its normal n and two in-plane axes with cross(u, v) = n.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto& f : faces) {
        // Each face gets four vertices of its own, 24 in total, because corners shared between
        // faces could not hold three different normals.
        const uint32_t base = uint32_t(m.vertices.size());
        for (const Vector2& c : corners) {
            // For size (2, 4, 6), h is (1, 2, 3); the first corner of the +x face is (1, -1, 1)
            // before scaling and (1, -2, 3) after it.
            m.vertices.push_back((f[0] + f[1] * c.x + f[2] * c.y) * h);
            m.normals.push_back(f[0]);
            m.uv.push_back((c + Vector2(1)) * 0.5f);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Finish(m, "Cube");
    return m;
}

Mesh Mesh::Sphere(float radius, int32_t segments, int32_t rings) {
    // Fewer than three segments or two rings would enclose no volume, so smaller requests are
    // raised.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    for (int32_t r = 0; r <= rings; ++r) {
        const float theta = kPi * float(r) / float(rings);  // 0 at the top
        // The last column repeats the first position with u = 1, so the texture does not run
        // backwards across the seam. With 24 segments and 16 rings this makes 17 rows of 25
        // vertices, 425 in all.
        for (int32_t s = 0; s <= segments; ++s) {
            const float phi = 2 * kPi * float(s) / float(segments);
            const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi));
            // On a sphere around the origin the unit direction serves as the normal as well.
            m.vertices.push_back(n * radius);
            m.normals.push_back(n);
            m.uv.push_back({float(s) / float(segments), 1 - float(r) / float(rings)});
        }
    }
    JoinRows(m, 0, rings, segments);
    Finish(m, "Sphere");
    return m;
}

Mesh Mesh::Capsule(float radius, float height, int32_t segments, int32_t capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    Mesh m;
    // The height includes both caps: radius 0.5 and height 2 leave a straight part of 1, so half
    // is 0.5. A height below twice the radius is treated as a sphere of that radius.
    const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
    const float total = 2 * (half + radius);
    // Rows from the top pole to the equator of the upper cap, then from the
    // equator of the lower cap to the bottom pole; the gap between is the side.
    int32_t rows = 0;
    for (int32_t cap = 0; cap < 2; ++cap)
        for (int32_t r = 0; r <= capRings; ++r, ++rows) {
            // The upper cap covers angles from 0 to a quarter turn and the lower one continues to
            // a half turn. Both have a row at the equator, and their opposite offsets pull those
            // two rows apart to form the side.
            const float theta = kPi * 0.5f * float(r + cap * capRings) / float(capRings);
            const float offset = cap == 0 ? half : -half;
            for (int32_t s = 0; s <= segments; ++s) {
                const float phi = 2 * kPi * float(s) / float(segments);
                const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                                std::sin(theta) * std::sin(phi));
                const Vector3 p = n * radius + Vector3(0, offset, 0);
                m.vertices.push_back(p);
                m.normals.push_back(n);
                // v follows the height rather than the angle, so the texture runs evenly along the
                // straight part. With a total of 2, the upper equator at y = 0.5 gets v = 0.75.
                m.uv.push_back({float(s) / float(segments), (p.y + total * 0.5f) / total});
            }
        }
    // JoinRows counts the bands between vertex rows, one fewer than the rows: 8 cap rings give 18
    // rows and 17 bands.
    JoinRows(m, 0, rows - 1, segments);
    Finish(m, "Capsule");
    return m;
}

Mesh Mesh::Cylinder(float radius, float height, int32_t segments) {
    segments = std::max(segments, 3);
    Mesh m;
    const float h = height * 0.5f;
    // Side: two rows with radial normals.
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t s = 0; s <= segments; ++s) {
            const float phi = 2 * kPi * float(s) / float(segments);
            const Vector3 n(std::cos(phi), 0, std::sin(phi));
            m.vertices.push_back(n * radius + Vector3(0, row == 0 ? h : -h, 0));
            m.normals.push_back(n);
            m.uv.push_back({float(s) / float(segments), row == 0 ? 1.0f : 0.0f});
        }
    JoinRows(m, 0, 1, segments);
    // Caps: a centre and a ring each.
    for (float y : {h, -h}) {
        const Vector3 n(0, y > 0 ? 1 : -1, 0);
        // The rims are not shared with the side, whose normals point outward, so the edge between
        // side and cap stays sharp.
        const uint32_t centre = uint32_t(m.vertices.size());
        m.vertices.push_back({0, y, 0});
        m.normals.push_back(n);
        m.uv.push_back({0.5f, 0.5f});
        for (int32_t s = 0; s <= segments; ++s) {
            const float phi = 2 * kPi * float(s) / float(segments);
            m.vertices.push_back({std::cos(phi) * radius, y, std::sin(phi) * radius});
            m.normals.push_back(n);
            m.uv.push_back({0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        // The ring has segments + 1 vertices, so the last triangle closes without wrapping its
        // index. Both caps are written in the same order, which suits one of them; OrientOutward
        // turns the other.
        for (int32_t s = 0; s < segments; ++s)
            m.indices.insert(m.indices.end(),
                             {centre, centre + 1 + uint32_t(s), centre + 2 + uint32_t(s)});
    }
    Finish(m, "Cylinder");
    return m;
}

Mesh Mesh::Plane(const Vector2& size, int32_t subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Mesh m;
    for (int32_t r = 0; r <= subdivisions; ++r)
        for (int32_t c = 0; c <= subdivisions; ++c) {
            const float u = float(c) / float(subdivisions), v = float(r) / float(subdivisions);
            // The plane lies in xz, centred on the origin, so size.y is its extent along z.
            m.vertices.push_back({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y});
            m.normals.push_back({0, 1, 0});
            m.uv.push_back({u, v});
        }
    JoinRows(m, 0, subdivisions, subdivisions);
    Finish(m, "Plane");
    return m;
}

Mesh Mesh::Quad(const Vector2& size) {
    Mesh m;
    const Vector2 h = size * 0.5f;
    m.vertices = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
    // The quad faces -z, towards a viewer looking along +z.
    m.normals.assign(4, Vector3(0, 0, -1));
    m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // This order winds towards +z, against the normals, so Finish turns the triangles into (0, 2,
    // 1) and (0, 3, 2).
    m.indices = {0, 1, 2, 0, 2, 3};
    Finish(m, "Quad");
    return m;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    return Primitive(type, 0);
}

int32_t Mesh::PrimitiveSegments(int32_t detail) {
    static constexpr int32_t kSegments[kPrimitiveDetails] = {24, 16, 12, 8};
    // Level 0 is the finest, and levels outside the table use the nearest end of it.
    return kSegments[std::clamp(detail, 0, kPrimitiveDetails - 1)];
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type, int32_t detail) {
    const bool curved = type == PrimitiveType::Sphere || type == PrimitiveType::Capsule ||
                        type == PrimitiveType::Cylinder;
    // Flat shapes look the same at each level, so they are mapped to 0 and share a single cache
    // entry.
    detail = curved ? std::clamp(detail, 0, kPrimitiveDetails - 1) : 0;
    static std::mutex mutex;
    static std::map<std::pair<PrimitiveType, int32_t>, std::shared_ptr<const Mesh>> cache;
    // The lock is held while a missing mesh is built, so two threads asking for the same one
    // cannot both build it; the second waits and receives the first one's result.
    std::lock_guard lock(mutex);
    auto& slot = cache[{type, detail}];
    if (!slot) {
        // Rings and cap rings shrink with the segments, keeping faces near square;
        // an even ring count keeps the equator, and with it the bounds.
        const int32_t segments = PrimitiveSegments(detail);
        switch (type) {
            case PrimitiveType::Sphere:
                // Two thirds of the segments, rounded to an even number: 24, 16, 12 and 8 segments
                // give 16, 10, 8 and 6 rings.
                slot = std::make_shared<Mesh>(Sphere(0.5f, segments, (segments * 2 / 3 + 1) / 2 * 2));
                break;
            case PrimitiveType::Capsule:
                // With segments / 3 the cap rings are 8, 5, 4 and 2 for the four levels.
                slot = std::make_shared<Mesh>(Capsule(0.5f, 2.0f, segments, segments / 3));
                break;
            case PrimitiveType::Cylinder:
                slot = std::make_shared<Mesh>(Cylinder(0.5f, 2.0f, segments));
                break;
            case PrimitiveType::Plane:
                slot = std::make_shared<Mesh>(Plane());
                break;
            case PrimitiveType::Quad:
                slot = std::make_shared<Mesh>(Quad());
                break;
            case PrimitiveType::Cube:
            default:
                slot = std::make_shared<Mesh>(Box());
                break;
        }
    }
    return slot;
}

// ---- OBJ ------------------------------------------------------------------------

namespace {

bool ParseFloat(std::string_view s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // The whole word must be used up, so "1.5x" fails, and the finite check turns away "inf" and
    // "nan", which from_chars accepts.
    return ec == std::errc() && p == end && std::isfinite(out);
}

// The words are views into the line, not copies, so they are valid just as long as the text behind
// it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// One index of a face corner: 1-based, or negative counting back from the end.
bool ResolveIndex(std::string_view s, size_t count, int64_t& out) {
    if (s.empty()) return false;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v == 0) return false;
    // With 8 elements read so far, "3" becomes 2 and "-1" becomes 7, while "-9" becomes -1 and is
    // refused by the range check. Zero was refused above, as OBJ counts from 1.
    out = v > 0 ? v - 1 : int64_t(count) + v;
    return out >= 0 && out < int64_t(count);
}

}  // namespace

// Reads the text in one pass, so a face can refer just to data above it. The first bad line ends
// the parse with null and a message carrying its line number.
std::unique_ptr<Mesh> Mesh::ParseObj(std::string_view text, std::string& error) {
    std::vector<Vector3> positions, normalsIn;
    std::vector<Vector2> uvs;
    auto mesh = std::make_unique<Mesh>();
    // Maps a corner's position, uv and normal indices to a vertex. Corners agreeing in all three
    // share a vertex; a difference in any of them needs a separate one, as a vertex holds a single
    // uv and normal.
    std::map<std::tuple<int64_t, int64_t, int64_t>, uint32_t> corners;
    bool missingNormals = false;
    size_t lineNo = 0;

    auto fail = [&](const std::string& what) {
        error = fmt::format("line {}: {}", lineNo, what);
        return nullptr;
    };
    auto startSubMesh = [&](std::string name) {
        // A sub-mesh that has no faces yet is renamed instead of followed by another, so two
        // material statements in a row leave just the second name.
        if (!mesh->subMeshes.empty() && mesh->subMeshes.back().indexCount == 0)
            mesh->subMeshes.back().name = std::move(name);
        else
            mesh->subMeshes.push_back({uint32_t(mesh->indices.size()), 0, std::move(name)});
    };

    size_t pos = 0;
    // The end of the text counts as the end of a line, so a last line without a newline is still
    // read. After it pos is past the size, which ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        // Files with Windows line ends would otherwise keep a carriage return in the last word and
        // fail its number check.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto w = Words(line);
        if (w.empty()) continue;
        const std::string_view key = w[0];

        if (key == "v" || key == "vn") {
            // Extra numbers after the third are ignored, such as a w or vertex colours.
            if (w.size() < 4) return fail(fmt::format("'{}' needs three numbers", key));
            Vector3 v;
            if (!ParseFloat(w[1], v.x) || !ParseFloat(w[2], v.y) || !ParseFloat(w[3], v.z))
                return fail(fmt::format("'{}' has a value that is not a number", key));
            v.x = -v.x;  // right-handed file, engine's x to the right
            (key == "v" ? positions : normalsIn).push_back(v);
        } else if (key == "vt") {
            if (w.size() < 3) return fail("'vt' needs two numbers");
            Vector2 t;
            if (!ParseFloat(w[1], t.x) || !ParseFloat(w[2], t.y))
                return fail("'vt' has a value that is not a number");
            uvs.push_back(t);
        } else if (key == "f") {
            if (w.size() < 4) return fail("a face needs at least three corners");
            // Faces ahead of the first material statement go into a sub-mesh without a name.
            if (mesh->subMeshes.empty()) startSubMesh("");
            std::vector<uint32_t> face;
            for (size_t i = 1; i < w.size(); ++i) {
                const std::string_view c = w[i];
                // A corner may be "7", "7/2", "7//3" or "7/2/3". In "7//3" the middle part is
                // empty, so ti stays -1 and the uv becomes zero; after a second slash, however, a
                // normal index is required.
                const size_t s1 = c.find('/');
                const size_t s2 = s1 == std::string_view::npos ? s1 : c.find('/', s1 + 1);
                int64_t vi = -1, ti = -1, ni = -1;
                const std::string_view vs = c.substr(0, s1);
                if (!ResolveIndex(vs, positions.size(), vi))
                    return fail(fmt::format("corner '{}' names no vertex of the {} so far", c,
                                            positions.size()));
                if (s1 != std::string_view::npos) {
                    const std::string_view ts =
                        c.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos
                                                                      : s2 - s1 - 1);
                    if (!ts.empty() && !ResolveIndex(ts, uvs.size(), ti))
                        return fail(
                            fmt::format("corner '{}' names no texture coordinate of the {} so far",
                                        c, uvs.size()));
                    if (s2 != std::string_view::npos &&
                        !ResolveIndex(c.substr(s2 + 1), normalsIn.size(), ni))
                        return fail(fmt::format("corner '{}' names no normal of the {} so far", c,
                                                normalsIn.size()));
                }
                if (ni < 0) missingNormals = true;
                // The candidate index is the current vertex count, which is where the new vertex
                // lands if the key was not there yet. Otherwise the stored index is kept and
                // nothing is appended.
                auto [it, added] =
                    corners.try_emplace({vi, ti, ni}, uint32_t(mesh->vertices.size()));
                if (added) {
                    mesh->vertices.push_back(positions[size_t(vi)]);
                    mesh->uv.push_back(ti >= 0 ? uvs[size_t(ti)] : Vector2(0));
                    // The zero normal marks the vertex for the filling step at the end.
                    mesh->normals.push_back(ni >= 0 ? normalsIn[size_t(ni)] : Vector3(0));
                }
                face.push_back(it->second);
            }
            // Fan the polygon; the mirrored x reverses the winding, so swap back.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                mesh->indices.insert(mesh->indices.end(), {face[0], face[i + 1], face[i]});
            // The count is measured from the sub-mesh's start to the end of the indices, which
            // works because just the last sub-mesh grows. A first face of four corners becomes two
            // triangles, so the count is 6.
            mesh->subMeshes.back().indexCount =
                uint32_t(mesh->indices.size()) - mesh->subMeshes.back().indexStart;
        } else if (key == "usemtl") {
            startSubMesh(w.size() > 1 ? std::string(w[1]) : "");
        } else if (key == "o" || key == "g" || key == "s" || key == "mtllib" || key == "l" ||
                   key == "p") {
            // Names, smoothing groups, material libraries, lines and points: not drawn.
        } else {
            return fail(fmt::format("unknown statement '{}'", key));
        }
    }
    // A material statement with no faces after it leaves an empty sub-mesh behind, which is
    // dropped here.
    std::erase_if(mesh->subMeshes, [](const SubMesh& s) { return s.indexCount == 0; });
    if (mesh->indices.empty()) {
        error = "the file has no faces";
        return nullptr;
    }
    if (missingNormals) {
        // Keep given normals, compute the missing ones from the faces.
        std::vector<Vector3> given = mesh->normals;
        // This overwrites all normals, which is why the given ones were copied first and are put
        // back below. A normal given as zero keeps the computed one.
        mesh->RecalculateNormals();
        for (size_t i = 0; i < given.size(); ++i)
            if (glm::length(given[i]) > 0) mesh->normals[i] = glm::normalize(given[i]);
    } else {
        // Normals in a file need not have unit length. A zero normal stays zero, since normalising
        // it would divide by zero.
        for (Vector3& n : mesh->normals)
            if (glm::length(n) > 0) n = glm::normalize(n);
    }
    mesh->RecalculateBounds();
    return mesh;
}

// Far above any mesh of the game; the parser holds the whole text.
constexpr size_t kMaxMeshFileBytes = size_t(64) << 20;

std::shared_ptr<const Mesh> Mesh::Load(const std::string& path) {
    // The loader receives the parser as a callback, which reports failure with null and a filled
    // error text; the size limit goes in alongside it.
    return render_detail::CachedLoad<Mesh, std::string>(
        "Mesh", "mesh", "meshes", path, kMaxMeshFileBytes,
        [](const std::string& text, std::string& error) { return ParseObj(text, error); });
}

void RegisterMesh(platform::TypeRegistry& registry) {
    // Just the names of the primitive shapes are registered here; the mesh arrays are not exposed
    // as fields.
    RegisterEnum<PrimitiveType>(registry, "Render::PrimitiveType",
                                {{"Sphere", PrimitiveType::Sphere},
                                 {"Capsule", PrimitiveType::Capsule},
                                 {"Cylinder", PrimitiveType::Cylinder},
                                 {"Cube", PrimitiveType::Cube},
                                 {"Plane", PrimitiveType::Plane},
                                 {"Quad", PrimitiveType::Quad}});
}

}  // namespace platform
