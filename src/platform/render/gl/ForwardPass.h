// The 3D part of a frame: a shadow map from the directional light, lit meshes
// (material colour x texture, one directional light plus ambient, soft-edged
// shadow lookups) and camera-facing particle quads blended on top.
// It draws what it is given; gathering it from the scene is ForwardRenderer's job.
// Depends on: Gl.h, MeshBuffers.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/MeshBuffers.h"
#include "platform/render/gl/PassCounters.h"

namespace platform::gl {

struct DrawItem {
    const Mesh* mesh = nullptr;
    uint32_t indexStart = 0;  // the sub-mesh drawn
    uint32_t indexCount = UINT32_MAX;
    Matrix4 model{1.0f};
    Color color = Color::White();
    GLuint texture = 0;               // 0: untextured
    Vector4 uvTransform{1, 1, 0, 0};  // tiling x, y, offset x, y
    bool transparent = false;         // alpha blended after the opaque items
    float smoothness = 0.0f;          // 0 matte .. 1 glossy
    bool castShadows = true;
    bool receiveShadows = true;
    int32_t layer = 0;
    // Skinned items: boneCount matrices of SceneList::bones from boneStart,
    // the posed box in model space, a key that changes with the pose, and
    // the coarser mesh (with its own sub-mesh range) drawn under farPixels.
    int32_t boneStart = 0, boneCount = 0;
    Vector3 boundsMin{0}, boundsMax{0};
    uint64_t poseKey = 0;
    const Mesh* farMesh = nullptr;
    uint32_t farStart = 0, farCount = UINT32_MAX;
    float farPixels = 0;
};

struct LightSetup {
    bool present = false;
    Vector3 direction{0, -1, 0};  // the way the light travels
    Color color = Color::White();
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 1.0f;  // 1: no direct light in shadow
    bool softShadows = true;      // filtered edges
};

struct Billboard {
    Vector3 position{0};
    float size = 1.0f;
    Color color = Color::White();
    GLuint texture = 0;  // 0: a soft round dot
};

struct SceneList {
    std::vector<DrawItem> items;
    LightSetup light;
    Color ambient{0.35f, 0.35f, 0.38f, 1.0f};
    std::vector<Billboard> billboards;
    std::vector<Matrix4> bones;  // skinning matrices of the skinned items
};

struct ViewSetup {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 position{0};
    Color background{0.45f, 0.6f, 0.8f, 1.0f};
    bool clearColor = true;
    bool clearDepth = true;
    int32_t cullingMask = -1;  // layers drawn (bit n for layer n)
    // Part of the target drawn into, in 0..1 from the bottom left.
    Vector4 viewport{0, 0, 1, 1};
    // The quality level's: how many times larger a skinned model must stand
    // on screen for its finest level of detail.
    float detailScale = 1.0f;
};

struct ShadowSetup {
    bool enabled = true;
    bool soft = true;        // quality allows filtered edges
    bool highlights = true;  // and glossy materials' highlights
    int32_t mapSize = 2048;
    float distance = 60.0f;  // shadows are drawn this far from the camera
};

struct FrameStats {
    int32_t drawCalls = 0;  // every pass
    int32_t triangles = 0;
    int32_t shadowDrawCalls = 0;  // of which in shadow maps
    int32_t shadowTriangles = 0;
};

class ForwardPass {
  public:
    ForwardPass();
    ~ForwardPass();
    bool Init(std::string& error);

    // Draws into target (bound again after the shadow pass).
    void Render(const RenderTarget& target, const ViewSetup& view, const SceneList& scene,
                const ShadowSetup& shadows, FrameStats& stats);
    MeshCache& meshes() { return meshes_; }
    // Where the shadow and scene passes count their fragments (null: nowhere).
    void counters(PassCounters* c) { counters_ = c; }
    // The light's view-projection of the last frame that drew shadows (tests).
    const Matrix4& lightViewProjection() const { return lightViewProj_; }
    // The shadow map and the still map's texels kept under the moving casters
    // (invalid while nothing casts, moves or shadows are off).
    const DepthTarget& shadowMap() const { return shadowMap_; }
    const DepthTarget& movingCopy() const { return saved_; }
    // Casters whose place changed within this many frames count as moving:
    // they are drawn each frame over a kept map of the others.
    static constexpr int32_t kSettleFrames = 30;

  private:
    // What the shadow pass remembers of each caster, in the scene's order.
    struct Caster {
        uint64_t mesh = 0;
        uint32_t indexStart = 0, indexCount = 0;
        Matrix4 model{1.0f};
        uint64_t pose = 0;
        int32_t stillFrames = 0;
    };
    struct TexelRect {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    bool DrawShadowMap(const ViewSetup& view, const SceneList& scene, const ShadowSetup& s,
                       FrameStats& stats);
    void ReleaseShadowMaps();
    // Marks which casters move; true when the list of casters changed.
    void TrackCasters(const SceneList& scene);
    void DrawCasters(const SceneList& scene, bool moving, FrameStats& stats);
    void DrawBillboards(const ViewSetup& view, const SceneList& scene, FrameStats& stats);
    // The mesh to draw for an item shown at pixelsPerUnit pixels per world
    // unit at its nearest: a coarser shared primitive where the facets would
    // not show, else the item's own.
    const Mesh& DetailFor(const DrawItem& item, float pixelsPerUnit) const;

    // The sphere, capsule and cylinder at each detail, and the radius of the
    // curve on screen in pixels below which each coarser detail is drawn.
    struct PrimitiveDetails {
        std::shared_ptr<const Mesh> meshes[Mesh::kPrimitiveDetails];
    };
    PrimitiveDetails primitives_[3];
    float detailPixels_[Mesh::kPrimitiveDetails] = {};

    // Sets the skinning matrices of an item on the bound skinned program.
    void SetBones(ShaderProgram& program, const SceneList& scene, const DrawItem& item);

    // The lit program's variants: filtered shadow edges and highlights, hard
    // edges and highlights, hard edges only.
    enum class Shading : int32_t { Soft = 0, Hard = 1, Plain = 2 };
    bool BuildLit(bool skinned, Shading shading, std::string& error);
    ShaderProgram& Lit(bool skinned, Shading shading);

    ShaderProgram lit_[2][3];  // [skinned][shading]
    bool litBuilt_[2][3] = {}, litFailed_[2][3] = {};
    ShaderProgram depth_, particles_;
    ShaderProgram depthSkinned_;  // the same, bent by a skeleton
    // The still casters, with the moving ones drawn over them each frame;
    // saved_ keeps the still map's texels under the moving ones (savedRect_)
    // to put back before they are drawn again.
    DepthTarget shadowMap_;
    DepthTarget saved_;
    TexelRect savedRect_;
    std::vector<Caster> casters_;
    MeshCache meshes_;
    PassCounters* counters_ = nullptr;
    Texture2D white_;
    StreamVertices particleBuffer_;
    Matrix4 lightViewProj_{1.0f};
    uint64_t shadowKey_ = 0;  // what shadowMap_ holds
    bool shadowKeyValid_ = false;
    std::vector<float> particleVerts_;
    // Draw orders, kept so that steady frames do not allocate.
    struct Queued {
        const DrawItem* item;
        float key;      // the drawing order's
        float nearest;  // distance from the camera to the item's bounding sphere
    };
    std::vector<Queued> order_;
    std::vector<size_t> billboardOrder_;
};

}  // namespace platform::gl
