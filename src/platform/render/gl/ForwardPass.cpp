#include "platform/render/gl/ForwardPass.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

#include "platform/core/Log.h"

namespace platform::gl {
namespace {

const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef SKINNED
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uBones[48];
#endif
uniform mat4 uModel, uViewProj, uLightViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvTransform;
uniform vec3 uCameraPos, uLightDir;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPos;
out vec3 vHalf;
void main() {
#ifdef SKINNED
    mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
                uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    vec4 world = uModel * (skin * vec4(aPos, 1.0));
    vNormal = uNormalMat * (mat3(skin) * aNormal);
#else
    vec4 world = uModel * vec4(aPos, 1.0);
    vNormal = uNormalMat * aNormal;
#endif
    // The highlight's half vector per vertex: it turns slowly over a mesh, and
    // every operation per pixel costs a software rasteriser dearly.
    vHalf = normalize(-uLightDir + normalize(uCameraPos - world.xyz));
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
})";

// The lit fragment shader, in three variants chosen per frame by defines (a
// software rasteriser pays for every path of a shader, so each variant keeps
// to one): SOFT_SHADOWS filters the shadow edge, HIGHLIGHTS adds the glossy
// highlight. Without SOFT_SHADOWS one lookup gives what four at the same point did.
const char* kLitFs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPos;
in vec3 vHalf;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uTexel;
uniform float uSmoothness;
out vec4 fragColor;
float Lit(float ndotl) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0))))
        return 1.0;
    float bias = max(0.004 * (1.0 - ndotl), 0.0008);
    float z = p.z - bias;
#ifdef SOFT_SHADOWS
    // Each lookup compares a filtered 2 x 2 block (the map samples linearly);
    // four of them half a texel off on the diagonals give a smooth edge three
    // texels wide.
    vec2 o = vec2(0.5 * uTexel);
    float sum = texture(uShadowMap, vec3(p.xy - o, z)) + texture(uShadowMap, vec3(p.xy + o, z)) +
                texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), z));
    return mix(1.0, sum * 0.25, uShadowStrength);
#else
    return mix(1.0, texture(uShadowMap, vec3(p.xy, z)), uShadowStrength);
#endif
}
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndotl = max(dot(n, -uLightDir), 0.0);
    float lit = ndotl > 0.0 ? Lit(ndotl) : 0.0;
    vec3 colour = base.rgb * (uAmbient + uLightColor * ndotl * lit);
#ifdef HIGHLIGHTS
    if (uSmoothness > 0.0 && ndotl > 0.0) {
        float shininess = exp2(10.0 * uSmoothness + 1.0);
        colour += uLightColor * pow(max(dot(n, vHalf), 0.0), shininess) * uSmoothness * 0.5 * lit;
    }
#endif
    fragColor = vec4(colour, base.a);
})";

const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
#ifdef SKINNED
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uBones[48];
#endif
uniform mat4 uMvp;
void main() {
#ifdef SKINNED
    mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
                uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    gl_Position = uMvp * (skin * vec4(aPos, 1.0));
#else
    gl_Position = uMvp * vec4(aPos, 1.0);
#endif
})";

// A shader's source with defines switched on after its version line.
std::string WithDefines(const char* source, std::initializer_list<const char*> defines) {
    std::string s(source);
    std::string lines;
    for (const char* d : defines) lines += std::string("#define ") + d + "\n";
    return s.insert(s.find('\n') + 1, lines);
}

// The skinned variant of a vertex shader: its SKINNED parts switched on.
std::string Skinned(const char* source) {
    return WithDefines(source, {"SKINNED"});
}

const char* kDepthFs = R"(#version 330 core
void main() {})";

const char* kParticleVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// uRound 1 draws a disc without a texture: the alpha factor is 1 up to two thirds of the radius
// and fades to zero at the rim, being 0.6 at d = 0.8.
const char* kParticleFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uRound;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uRound == 1) {
        float d = length(vUv * 2.0 - 1.0);
        c.a *= clamp((1.0 - d) * 3.0, 0.0, 1.0);
    } else {
        c *= texture(uTexture, vUv);
    }
    if (c.a <= 0.003) discard;
    fragColor = c;
})";

Vector3 ToVec3(const Color& c) {
    return {c.r, c.g, c.b};
}
Vector4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// World-space bounding sphere of an item's mesh (as posed, when skinned).
void ItemSphere(const DrawItem& item, Vector3& centre, float& radius) {
    const bool posed = item.boneCount > 0;
    const Vector3 lo = posed ? item.boundsMin : item.mesh->boundsMin;
    const Vector3 hi = posed ? item.boundsMax : item.mesh->boundsMax;
    const Vector3 c = (lo + hi) * 0.5f;
    const Vector3 e = (hi - lo) * 0.5f;
    centre = Vector3(item.model * Vector4(c, 1));
    const float sx = glm::length(Vector3(item.model[0]));
    const float sy = glm::length(Vector3(item.model[1]));
    const float sz = glm::length(Vector3(item.model[2]));
    radius = glm::length(e * Vector3(sx, sy, sz));
}

// The six planes of a view-projection's clip volume, normals pointing in.
struct Frustum {
    Vector4 planes[6];
    // glm stores columns, so row i is gathered from m[0][i] to m[3][i]. A point is inside when -w
    // <= x <= w, and likewise for y and z, so each plane is the w row plus or minus another row.
    explicit Frustum(const Matrix4& m) {
        const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = row3 + row0;
        planes[1] = row3 - row0;
        planes[2] = row3 + row1;
        planes[3] = row3 - row1;
        planes[4] = row3 + row2;
        planes[5] = row3 - row2;
        for (Vector4& p : planes) {
            // Scaled to unit normals so that a plane's value is a distance in world units, which
            // Touches compares with the radius.
            const float length = glm::length(Vector3(p));
            if (length > 0) p /= length;
        }
    }
    bool Touches(const Vector3& centre, float radius) const {
        // Rejects a sphere only when it lies wholly behind one plane, so one near a corner may
        // pass though it is out of view.
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

}  // namespace

ForwardPass::ForwardPass() = default;

ForwardPass::~ForwardPass() = default;

bool ForwardPass::BuildLit(bool skinned, Shading shading, std::string& error) {
    std::vector<const char*> defines;
    if (shading == Shading::Soft) defines.push_back("SOFT_SHADOWS");
    if (shading != Shading::Plain) defines.push_back("HIGHLIGHTS");
    std::string fs(kLitFs);
    for (const char* d : defines) fs = WithDefines(fs.c_str(), {d});
    const std::string vs = skinned ? Skinned(kLitVs) : std::string(kLitVs);
    ShaderProgram& p = lit_[skinned ? 1 : 0][size_t(shading)];
    if (!p.Build(vs.c_str(), fs.c_str(), error)) return false;
    p.Use();
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    litBuilt_[skinned ? 1 : 0][size_t(shading)] = true;
    return true;
}

ShaderProgram& ForwardPass::Lit(bool skinned, Shading shading) {
    // The variants other than the first are built when a frame first asks,
    // so a start pays only for what it draws.
    const size_t k = skinned ? 1 : 0, v = size_t(shading);
    if (!litBuilt_[k][v] && !litFailed_[k][v]) {
        std::string error;
        if (!BuildLit(skinned, shading, error)) {
            litFailed_[k][v] = true;
            Log::Error("Renderer: a lit shader variant failed, drawing with soft shadows: " +
                       error);
        }
    }
    return litBuilt_[k][v] ? lit_[k][v] : lit_[k][size_t(Shading::Soft)];
}

bool ForwardPass::Init(std::string& error) {
    if (!BuildLit(false, Shading::Soft, error)) return false;
    if (!depth_.Build(kDepthVs, kDepthFs, error)) return false;
    if (!particles_.Build(kParticleVs, kParticleFs, error)) return false;
    if (!BuildLit(true, Shading::Soft, error)) return false;
    if (!depthSkinned_.Build(Skinned(kDepthVs).c_str(), kDepthFs, error)) return false;
    white_.CreateWhite();
    particleBuffer_.Create({3, 2, 4});  // position, uv, colour
    particles_.Use();
    particles_.Set("uTexture", 0);
    const PrimitiveType curved[3] = {PrimitiveType::Sphere, PrimitiveType::Capsule,
                                     PrimitiveType::Cylinder};
    for (int32_t t = 0; t < 3; ++t)
        for (int32_t d = 0; d < Mesh::kPrimitiveDetails; ++d)
            primitives_[t].meshes[d] = Mesh::Primitive(curved[t], d);
    // A circle drawn with n segments strays r (1 - cos(pi / n)) from the true
    // edge: each detail is used while that stays under half a pixel.
    for (int32_t d = 0; d < Mesh::kPrimitiveDetails; ++d)
        detailPixels_[d] =
            0.5f / (1.0f - std::cos(3.14159265f / float(Mesh::PrimitiveSegments(d))));
    return true;
}

// Recognises a shared primitive by its mesh id, so a mesh built elsewhere, even of the same shape,
// is returned unchanged. pixelsPerUnit must already allow for the item's distance.
const Mesh& ForwardPass::DetailFor(const DrawItem& item, float pixelsPerUnit) const {
    const Mesh& own = *item.mesh;
    // An item that draws only part of its mesh keeps it, since its index range would mean other
    // triangles in a coarser mesh.
    if (item.indexStart != 0 || item.indexCount < own.indices.size()) return own;
    for (size_t t = 0; t < std::size(primitives_); ++t) {
        const PrimitiveDetails& p = primitives_[t];
        if (p.meshes[0]->id() != own.id()) continue;
        // The radius of the curve as placed: a cylinder is round about its
        // y axis only, a sphere and a capsule's caps about every axis.
        const float sx = glm::length(Vector3(item.model[0]));
        const float sy = glm::length(Vector3(item.model[1]));
        const float sz = glm::length(Vector3(item.model[2]));
        const bool cylinder = t == 2;
        const float radius = 0.5f * std::max({sx, sz, cylinder ? 0.0f : sy});
        const float pixels = radius * pixelsPerUnit;
        // Coarsest first, so the cheapest mesh that is good enough wins. By the formula in Init, a
        // detail of 12 segments would serve radii under about 14.7 pixels. Detail 0 needs no test,
        // being the mesh itself.
        for (int32_t d = Mesh::kPrimitiveDetails - 1; d > 0; --d)
            if (pixels < detailPixels_[d]) return *p.meshes[d];
        return own;
    }
    return own;
}

bool ForwardPass::DrawShadowMap(const ViewSetup& view, const SceneList& scene, const ShadowSetup& s,
                                FrameStats& stats) {
    if (!s.enabled || s.mapSize <= 0) {
        ReleaseShadowMaps();  // shadows are off: their maps would only take room
        return false;
    }
    if (!scene.light.present || !scene.light.shadows) return false;
    // Fit the light's box around the casters, or around the part of the world
    // near the camera when the casters spread further than the shadow distance.
    Vector3 lo(1e30f), hi(-1e30f);
    bool any = false;
    for (auto& item : scene.items) {
        if (!item.castShadows || !item.mesh) continue;
        Vector3 c;
        float r;
        ItemSphere(item, c, r);
        lo = glm::min(lo, c - Vector3(r));
        hi = glm::max(hi, c + Vector3(r));
        any = true;
    }
    if (!any) return false;
    Vector3 centre = (lo + hi) * 0.5f;
    float radius = glm::length(hi - lo) * 0.5f;
    if (radius > s.distance) {
        const Vector3 forward = -Vector3(glm::inverse(view.view)[2]);
        centre = view.position + forward * (s.distance * 0.5f);
        radius = s.distance * 0.5f;
    }
    radius = std::max(radius, 0.01f);
    const Vector3 dir = glm::normalize(scene.light.direction);
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Matrix4 lightView = glm::lookAt(centre - dir * (radius * 2.0f), centre, up);
    const Matrix4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 4.0f);
    lightViewProj_ = lightProj * lightView;

    // The map of the still casters is kept while the light's box, the map and
    // those casters stay as they were: most frames of a care scene move nothing
    // that casts, and in the rest only a horse or two moves. The moving casters
    // are drawn each frame over a copy of it.
    TrackCasters(scene);
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](const void* data, size_t bytes) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) key = (key ^ b[i]) * 1099511628211ull;
    };
    mix(&lightViewProj_, sizeof lightViewProj_);
    mix(&s.mapSize, sizeof s.mapSize);
    bool anyMoving = false;
    TexelRect rect{s.mapSize, s.mapSize, 0, 0};
    for (size_t k = 0; k < casters_.size(); ++k) {
        const Caster& c = casters_[k];
        if (c.stillFrames < kSettleFrames) {
            anyMoving = true;
            continue;
        }
        mix(&k, sizeof k);
        mix(&c.mesh, sizeof c.mesh);
        mix(&c.indexStart, sizeof c.indexStart);
        mix(&c.indexCount, sizeof c.indexCount);
        mix(&c.model, sizeof c.model);
        mix(&c.pose, sizeof c.pose);
    }
    const size_t count = casters_.size();
    mix(&count, sizeof count);

    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    const bool keep = shadowKeyValid_ && key == shadowKey_ && shadowMap_.size() == s.mapSize;
    if (!keep) {
        shadowKey_ = key;
        shadowKeyValid_ = true;
        shadowMap_.Create(s.mapSize);
        shadowMap_.Bind();
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(scene, false, stats);
        savedRect_ = {};  // the clear took the moving casters away
    } else if (!savedRect_.empty()) {
        // Take last frame's moving casters out again: the still map is put
        // back where they were drawn.
        shadowMap_.CopyFrom(saved_, 0, 0, savedRect_.x1 - savedRect_.x0,
                            savedRect_.y1 - savedRect_.y0, savedRect_.x0, savedRect_.y0);
        savedRect_ = {};
    }
    if (!anyMoving) {
        saved_.Release();  // nothing moves: the still map alone is sampled
        return true;
    }

    // The texels the moving casters cover now, from their bounding spheres in
    // the light's orthographic view, with texels of margin for the filter.
    size_t k = 0;
    for (auto& item : scene.items) {
        if (!item.castShadows || !item.mesh) continue;
        if (casters_[k++].stillFrames >= kSettleFrames) continue;
        Vector3 c;
        float r;
        ItemSphere(item, c, r);
        const Vector4 p = lightViewProj_ * Vector4(c, 1);
        const float half = float(s.mapSize) * 0.5f;
        const float texels = r / radius * half + 2.0f;
        const float x = (p.x + 1.0f) * half, y = (p.y + 1.0f) * half;
        // A caster that is nowhere (a position that is not a number) covers no texel.
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(texels)) continue;
        rect.x0 = std::min(rect.x0, SaturatingInt(std::floor(x - texels)));
        rect.y0 = std::min(rect.y0, SaturatingInt(std::floor(y - texels)));
        rect.x1 = std::max(rect.x1, SaturatingInt(std::ceil(x + texels)));
        rect.y1 = std::max(rect.y1, SaturatingInt(std::ceil(y + texels)));
    }
    rect.x0 = std::clamp(rect.x0, 0, s.mapSize);
    rect.y0 = std::clamp(rect.y0, 0, s.mapSize);
    rect.x1 = std::clamp(rect.x1, 0, s.mapSize);
    rect.y1 = std::clamp(rect.y1, 0, s.mapSize);
    if (rect.empty()) return true;

    // Keep the still map's texels under the moving casters (in a target only
    // as large as they need, grown in steps so a walk does not reallocate it
    // every frame), then draw the moving casters straight into the map, kept
    // inside those texels so nothing outside them is lost.
    const int32_t w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
    auto stepUp = [&](int32_t n) { return std::min(s.mapSize, (n + 63) / 64 * 64); };
    if (!saved_.valid() || saved_.width() < w || saved_.height() < h)
        saved_.Create(std::max(stepUp(w), saved_.width()), std::max(stepUp(h), saved_.height()));
    saved_.CopyFrom(shadowMap_, rect.x0, rect.y0, rect.x1, rect.y1, 0, 0);
    savedRect_ = rect;
    shadowMap_.Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x0, rect.y0, w, h);
    DrawCasters(scene, true, stats);
    glDisable(GL_SCISSOR_TEST);
    return true;
}

void ForwardPass::ReleaseShadowMaps() {
    shadowMap_.Release();
    saved_.Release();
    savedRect_ = {};
    shadowKeyValid_ = false;
}

void ForwardPass::TrackCasters(const SceneList& scene) {
    size_t k = 0;
    for (auto& item : scene.items) {
        if (!item.castShadows || !item.mesh) continue;
        if (k == casters_.size()) casters_.emplace_back();
        Caster& c = casters_[k++];
        const uint64_t mesh = item.mesh->id();
        if (c.mesh != mesh || c.indexStart != item.indexStart || c.indexCount != item.indexCount) {
            // A different caster in this place: the list changed, nothing is known to move.
            c = {mesh, item.indexStart, item.indexCount, item.model, item.poseKey, kSettleFrames};
        } else if (c.model != item.model || c.pose != item.poseKey) {
            c.model = item.model;
            c.pose = item.poseKey;
            c.stillFrames = 0;
        } else if (c.stillFrames < kSettleFrames) {
            ++c.stillFrames;
        }
    }
    casters_.resize(k);
}

void ForwardPass::DrawCasters(const SceneList& scene, bool moving, FrameStats& stats) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    size_t k = 0;
    const ShaderProgram* bound = nullptr;
    for (auto& item : scene.items) {
        if (!item.castShadows || !item.mesh) continue;
        if ((casters_[k++].stillFrames < kSettleFrames) != moving) continue;
        // A skinned model casts from its coarser level: the shadow map cannot
        // show the difference, and a moving horse is cast again every frame.
        const bool coarse = item.boneCount > 0 && item.farMesh;
        GpuMesh& mesh = meshes_.Get(coarse ? *item.farMesh : *item.mesh);
        const uint32_t start = coarse ? item.farStart : item.indexStart;
        const uint32_t count = coarse ? item.farCount : item.indexCount;
        ShaderProgram& program = item.boneCount > 0 ? depthSkinned_ : depth_;
        if (bound != &program) program.Use(), bound = &program;
        if (item.boneCount > 0) SetBones(program, scene, item);
        program.Set("uMvp", lightViewProj_ * item.model);
        mesh.Draw(start, count);
        const int32_t triangles =
            int32_t(std::min<uint32_t>(count, uint32_t(mesh.indexCount())) / 3);
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        stats.triangles += triangles;
        stats.shadowTriangles += triangles;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ForwardPass::Render(const RenderTarget& target, const ViewSetup& view, const SceneList& scene,
                         const ShadowSetup& shadowSetup, FrameStats& stats) {
    bool shadows;
    {
        PassCounters::Scope counted(counters_, FramePass::Shadow);
        shadows = DrawShadowMap(view, scene, shadowSetup, stats);
    }
    PassCounters::Scope counted(counters_, FramePass::Scene);

    target.Bind();
    const int32_t x = int32_t(std::lround(view.viewport.x * float(target.width())));
    const int32_t y = int32_t(std::lround(view.viewport.y * float(target.height())));
    const int32_t w = std::max(1, int32_t(std::lround(view.viewport.z * float(target.width()))));
    const int32_t h = std::max(1, int32_t(std::lround(view.viewport.w * float(target.height()))));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
    const GLbitfield clear = (view.clearColor ? GL_COLOR_BUFFER_BIT : 0) |
                             (view.clearDepth || view.clearColor ? GL_DEPTH_BUFFER_BIT : 0);
    if (clear) glClear(clear);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A view that mirrors an axis (the engine's cameras mirror z) turns
    // counter-clockwise faces clockwise on screen.
    glFrontFace(glm::determinant(glm::mat3(view.view)) < 0 ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);

    const Matrix4 viewProj = view.projection * view.view;
    const LightSetup& light = scene.light;
    const Shading shading = !shadowSetup.highlights                 ? Shading::Plain
                            : shadowSetup.soft && light.softShadows ? Shading::Soft
                                                                    : Shading::Hard;
    ShaderProgram& litStill = Lit(false, shading);
    ShaderProgram& litSkinned = Lit(true, shading);
    for (ShaderProgram* program : {&litSkinned, &litStill}) {
        ShaderProgram& p = *program;
        p.Use();
        p.Set("uViewProj", viewProj);
        p.Set("uLightViewProj", lightViewProj_);
        p.Set("uLightDir", light.present ? glm::normalize(light.direction) : Vector3(0, -1, 0));
        p.Set("uLightColor", light.present ? ToVec3(light.color) * light.intensity : Vector3(0));
        p.Set("uAmbient", ToVec3(scene.ambient));
        p.Set("uShadowStrength", std::clamp(light.shadowStrength, 0.0f, 1.0f));
        p.Set("uTexel", 1.0f / float(std::max(1, shadowMap_.size())));
        p.Set("uCameraPos", view.position);
    }
    ShaderProgram* bound = &litStill;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.texture() : 0);

    // Transparent materials go after the opaque ones, far to near. What lies
    // wholly outside the view is left out: a software rasteriser shades every
    // vertex it is given.
    const Frustum frustum(viewProj);
    std::vector<Queued>& order = order_;
    order.clear();
    for (bool blended : {false, true})
        for (auto& item : scene.items) {
            if (!item.mesh || item.transparent != blended ||
                !(view.cullingMask & (1u << (uint32_t(item.layer) & 31u))))
                continue;
            Vector3 centre;
            float radius;
            ItemSphere(item, centre, radius);
            // A mesh built without its bounds worked out is never left out.
            const bool unbounded = item.mesh->boundsMin == item.mesh->boundsMax;
            if (!unbounded && !frustum.Touches(centre, radius)) continue;
            const float distance = glm::distance(centre, view.position);
            // Opaque items by their far side: a wide ground then comes after
            // what stands on it, and the depth test skips shading beneath
            // (shading is most of a software rasteriser's frame). Blended
            // ones far to near by their origins.
            const float key =
                blended ? glm::distance(Vector3(item.model[3]), view.position) : distance + radius;
            order.push_back({&item, key, std::max(distance - radius, 1e-3f)});
        }
    const auto firstBlended = std::find_if(order.begin(), order.end(),
                                           [](const Queued& q) { return q.item->transparent; });
    std::sort(order.begin(), firstBlended,
              [](const Queued& a, const Queued& b) { return a.key < b.key; });
    std::sort(firstBlended, order.end(),
              [](const Queued& a, const Queued& b) { return a.key > b.key; });

    // Pixels per world unit at unit distance, from the projection's y scale.
    const bool ortho = view.projection[3][3] == 1.0f;
    const float pixelsPerUnit = std::abs(view.projection[1][1]) * float(h) * 0.5f;
    GLuint boundTexture = ~0u;
    bool blending = false;
    for (const Queued& queued : order) {
        const DrawItem* item = queued.item;
        if (item->transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        const float perUnit = ortho ? pixelsPerUnit : pixelsPerUnit / queued.nearest;
        // A skinned item far enough away draws its coarser level.
        const bool far = item->farMesh && item->boneCount > 0 &&
                         glm::length(item->boundsMax - item->boundsMin) *
                                 glm::length(Vector3(item->model[1])) * perUnit <
                             item->farPixels * view.detailScale;
        const Mesh& drawn = far ? *item->farMesh : DetailFor(*item, perUnit);
        const bool own = &drawn == item->mesh;
        GpuMesh& mesh = meshes_.Get(drawn);
        ShaderProgram& lit = item->boneCount > 0 ? litSkinned : litStill;
        if (bound != &lit) lit.Use(), bound = &lit;
        if (item->boneCount > 0) SetBones(lit, scene, *item);
        lit.Set("uModel", item->model);
        lit.Set("uUvTransform", item->uvTransform);
        lit.Set("uSmoothness", std::clamp(item->smoothness, 0.0f, 1.0f));
        lit.Set("uNormalMat", glm::transpose(glm::inverse(glm::mat3(item->model))));
        lit.Set("uColor", ToVec4(item->color));
        lit.Set("uShadows", shadows && item->receiveShadows ? 1 : 0);
        const GLuint tex = item->texture ? item->texture : white_.id();
        if (tex != boundTexture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTexture = tex;
        }
        const uint32_t start = far ? item->farStart : own ? item->indexStart : 0;
        const uint32_t count = far ? item->farCount : own ? item->indexCount : UINT32_MAX;
        mesh.Draw(start, count);
        ++stats.drawCalls;
        stats.triangles += int32_t(std::min<uint32_t>(count, uint32_t(mesh.indexCount())) / 3);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawBillboards(view, scene, stats);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void ForwardPass::SetBones(ShaderProgram& program, const SceneList& scene, const DrawItem& item) {
    const size_t start = size_t(std::max(item.boneStart, 0));
    if (start >= scene.bones.size()) return;
    const size_t count = std::min<size_t>({size_t(item.boneCount), scene.bones.size() - start, 48});
    glUniformMatrix4fv(program.Uniform("uBones"), GLsizei(count), GL_FALSE,
                       &scene.bones[start][0][0]);
}

void ForwardPass::DrawBillboards(const ViewSetup& view, const SceneList& scene, FrameStats& stats) {
    if (scene.billboards.empty()) return;
    const Matrix4 camToWorld = glm::inverse(view.view);
    const Vector3 right(camToWorld[0]), up(camToWorld[1]);
    std::vector<size_t>& order = billboardOrder_;
    order.resize(scene.billboards.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return glm::distance(scene.billboards[a].position, view.position) >
               glm::distance(scene.billboards[b].position, view.position);
    });

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    particles_.Use();
    particles_.Set("uViewProj", view.projection * view.view);
    particleBuffer_.Bind();

    // One draw per run of particles sharing a texture.
    size_t i = 0;
    while (i < order.size()) {
        const GLuint tex = scene.billboards[order[i]].texture;
        particleVerts_.clear();
        size_t j = i;
        for (; j < order.size() && scene.billboards[order[j]].texture == tex; ++j) {
            const Billboard& b = scene.billboards[order[j]];
            const Vector3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
            const Vector3 corners[4] = {b.position - r - u, b.position + r - u, b.position + r + u,
                                        b.position - r + u};
            const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k : {0, 1, 2, 0, 2, 3})
                particleVerts_.insert(particleVerts_.end(),
                                      {corners[k].x, corners[k].y, corners[k].z, uvs[k].x, uvs[k].y,
                                       b.color.r, b.color.g, b.color.b, b.color.a});
        }
        const GLint first = particleBuffer_.Upload(particleVerts_.data(), particleVerts_.size() / 9);
        particles_.Set("uRound", tex ? 0 : 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex ? tex : white_.id());
        glDrawArrays(GL_TRIANGLES, first, GLsizei(particleVerts_.size() / 9));
        ++stats.drawCalls;
        stats.triangles += int32_t((j - i) * 2);
        i = j;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform::gl
