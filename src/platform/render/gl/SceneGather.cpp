/*
 * Turns the engine's active objects into the data the renderer draws, and paints the UI directly.
 * GatherEngineScene collects camera views first and goes on to meshes, light and particles only
 * when there is at least one. Skinned renderers append their matrices to one bone list shared by
 * the frame, and draw items refer to it by start and count. DrawEngineUi walks the object tree
 * under each root canvas, deriving a child's geometry from its parent's, and sends images and text
 * to the renderer's painter. WarmDormantTextures fills the same texture cache ahead of time for
 * scenes that are not active yet.
 */
#include "platform/render/gl/SceneGather.h"

#include "platform/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/gl/ImageGeometry.h"
#include "platform/render/gl/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace platform::gl {
namespace {

// Copies what the renderer needs from a camera into a plain view. The target fields keep their
// defaults when the camera has no target texture.
CameraView ViewOf(const Camera& cam) {
    CameraView v;
    v.view.view = cam.worldToCameraMatrix();
    v.view.projection = cam.projectionMatrix();
    v.view.position = cam.object().position();
    v.view.background = cam.backgroundColor;
    // The background's own alpha is ignored, so a cleared view starts out opaque.
    v.view.background.a = 1;
    // A skybox camera clears to the background colour just as a solid-colour one does. Any flag
    // but Nothing still clears depth, so a view can keep the colour beneath it while starting with
    // fresh depth.
    v.view.clearColor = cam.clearFlags == CameraClearFlags::Skybox ||
                        cam.clearFlags == CameraClearFlags::SolidColor;
    v.view.clearDepth = cam.clearFlags != CameraClearFlags::Nothing;
    v.view.cullingMask = cam.cullingMask;
    v.view.detailScale = QualitySettings::current().detailScale;
    // Both edges are clamped and the size is taken from the clamped edges, so a rectangle hanging
    // over the screen is cut instead of shifted. An x of -0.25 with width 1 gives x 0 and width
    // 0.75.
    const float x = std::clamp(cam.rect.x, 0.0f, 1.0f), y = std::clamp(cam.rect.y, 0.0f, 1.0f);
    v.view.viewport = {x, y, std::clamp(cam.rect.x + cam.rect.width, 0.0f, 1.0f) - x,
                       std::clamp(cam.rect.y + cam.rect.height, 0.0f, 1.0f) - y};
    v.depth = cam.depth;
    if (RenderTexture* t = cam.targetTexture()) {
        v.targetKey = t;
        v.texture = t;
        v.targetWidth = t->width();
        v.targetHeight = t->height();
        v.targetDepthBits = t->depth();
    }
    return v;
}

// Calls visit for each active component of kind T on the loaded objects, in
// hierarchy order, without building a list: the gatherers run every frame.
template <typename T, typename F>
void ForEachActive(Engine& engine, F&& visit) {
    // The component's own enabled state is not tested here, so visitors check it themselves. The
    // cast also matches derived types, which is how skinned renderers reach the MeshRenderer
    // visitor.
    engine.VisitLoaded(false, [&](SceneObject& o) {
        for (auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) visit(*t);
        return true;
    });
}

// A skinned renderer's pose: its skinning matrices appended to the frame's
// bones, with the posed box and a key that changes with the pose.
struct SkinnedPose {
    // Range of this pose in SceneList::bones, shared by the draw items of one renderer.
    int32_t boneStart = 0, boneCount = 0;
    Vector3 lo{0}, hi{0};
    // Hash of the matrices' bytes: equal palettes give equal keys from frame to frame.
    uint64_t key = 0;
    // The model's second detail level, or null when it has just one. Not owned.
    const Mesh* far = nullptr;
};

SkinnedPose PoseOf(const SkinnedMeshRenderer& r, const SkinnedModel& m, SceneList& out) {
    // Kept between calls so that posing reuses its memory; its contents matter only until they are
    // copied into the bone list.
    static thread_local std::vector<Matrix4> palette;
    SkinnedPose p;
    r.Pose(palette, p.lo, p.hi);
    // Must be read before the insert below. With 60 matrices already in the list and a palette of
    // 25, this pose starts at 60 and the next one at 85.
    p.boneStart = int32_t(out.bones.size());
    p.boneCount = int32_t(palette.size());
    out.bones.insert(out.bones.end(), palette.begin(), palette.end());
    // Each byte is xored in and then multiplied, so the order of bytes counts as well as their
    // values. Unsigned overflow wraps, which the hash relies on. An empty palette leaves the
    // starting value.
    uint64_t key = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(palette.data());
    for (size_t i = 0; i < palette.size() * sizeof(Matrix4); ++i) key = (key ^ bytes[i]) * 1099511628211ull;
    p.key = key;
    if (m.levels.size() > 1) p.far = m.levels[1].get();
    return p;
}

// Emits one draw item per sub-mesh of each enabled renderer. Renderers without a mesh, or whose
// mesh has no indices, emit none.
void GatherMeshes(Engine& engine, ForwardRenderer& renderer, SceneList& out) {
    ForEachActive<MeshRenderer>(engine, [&](MeshRenderer& r) {
        MeshRenderer* mr = &r;
        if (!mr->isActiveAndEnabled()) return;
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const SkinnedModel> skinned;
        SkinnedPose pose;
        // Skinned renderers take their mesh from the model's first level; the others need a
        // MeshFilter on the same object.
        const auto* smr = dynamic_cast<const SkinnedMeshRenderer*>(mr);
        if (smr) {
            skinned = smr->skinnedModel();
            if (!skinned || skinned->levels.empty()) return;
            mesh = skinned->levels[0];
            // Posed once per renderer, outside the sub-mesh loop, so the parts share one copy of
            // the bones.
            pose = PoseOf(*smr, *skinned, out);
        } else {
            const MeshFilter* filter = mr->GetComponent<MeshFilter>();
            if (!filter) return;
            mesh = filter->mesh();
        }
        if (!mesh || mesh->indices.empty()) return;
        const SceneObject& o = mr->object();
        const Matrix4 model = o.localToWorldMatrix();
        // A mesh without sub-meshes still gives one item, whose index range stays at DrawItem's
        // defaults.
        const size_t parts = std::max<size_t>(1, mesh->subMeshes.size());
        for (size_t i = 0; i < parts; ++i) {
            DrawItem item;
            // A raw pointer, while the shared_ptr above ends with this visit: the filter or model
            // has to go on holding the mesh until the frame has been drawn.
            item.mesh = mesh.get();
            if (!mesh->subMeshes.empty()) {
                item.indexStart = mesh->subMeshes[i].indexStart;
                item.indexCount = mesh->subMeshes[i].indexCount;
            }
            if (smr) {
                item.boneStart = pose.boneStart;
                item.boneCount = pose.boneCount;
                // The posed box replaces the default bounds, since the mesh's rest shape says
                // little about where the bones have moved it.
                item.boundsMin = pose.lo;
                item.boundsMax = pose.hi;
                item.poseKey = pose.key;
                item.farPixels = smr->farPixels;
                // The far level's matching sub-mesh, if it has one.
                if (pose.far && i < std::max<size_t>(1, pose.far->subMeshes.size())) {
                    // With three near sub-meshes and two far ones, parts 0 and 1 get a far version
                    // and part 2 has none. A far mesh without sub-meshes serves part 0 alone, with
                    // the default range.
                    item.farMesh = pose.far;
                    if (!pose.far->subMeshes.empty()) {
                        item.farStart = pose.far->subMeshes[i].indexStart;
                        item.farCount = pose.far->subMeshes[i].indexCount;
                    }
                }
            }
            item.model = model;
            item.layer = o.layer();
            item.castShadows = mr->castShadows;
            item.receiveShadows = mr->receiveShadows;
            // A part without a material keeps DrawItem's default colour, texture and transparency.
            if (const Material* m = mr->MaterialForSubMesh(i)) {
                item.color = m->color;
                item.texture =
                    m->texture.empty() ? 0 : renderer.textures().FromFile("textures/", m->texture);
                // Tiling goes in the first two components and offset in the last two.
                item.uvTransform = {m->textureTiling.x, m->textureTiling.y, m->textureOffset.x,
                                    m->textureOffset.y};
                item.transparent = m->transparent;
                item.smoothness = m->smoothness;
            }
            out.items.push_back(item);
        }
    });
}

// ---- UI ----------------------------------------------------------------------

struct UiContext {
    // Lives for one DrawEngineUi call and owns nothing; both references point at the renderer's
    // objects.
    ForwardRenderer& renderer;
    float height;  // screen height, to turn y-up screen pixels into y-down ones
    std::vector<UiVertex>& vertices;  // the renderer's, reused every frame
};

// Takes a canvas point to screen pixels and flips y: on a screen 720 high, a y of 700 becomes 20.
// There is no divide by w, so toScreen is expected to be affine.
Vector2 Corner(const ui::UIGeometry& g, float x, float y, float screenHeight) {
    const Vector4 p = g.toScreen * Vector4(x, y, 0, 1);
    return {p.x, screenHeight - p.y};
}

void DrawImage(UiContext& ctx, const ui::Image& image, const ui::UIGeometry& g) {
    const Color color = image.FinalColor();
    if (color.a <= 0.0f) return;
    ui::Rect r = g.rect;
    // Stays 0 for an image without a sprite or with a texture that did not load; the quad is then
    // still drawn, in the image's colour with the full uv square.
    GLuint texture = 0;
    Vector4 uv{0, 0, 1, 1};
    const ui::Sprite& sprite = image.sprite();
    if (!sprite.empty()) {
        texture = ctx.renderer.textures().FromFile(sprite.texture);
        const Vector2Int size = ctx.renderer.textures().SizeOf(sprite.texture);
        // The size test guards the divisions by width and height below.
        if (texture && size.x > 0 && size.y > 0) {
            Vector4 region = sprite.rect;
            // A region without width or height means the whole texture. On a 256 x 128 texture the
            // region 64, 32, 64, 32 gives u 0.25 to 0.5 and v 0.5 to 0.75, with v counted from the
            // top.
            if (region.z <= 0 || region.w <= 0) region = {0, 0, float(size.x), float(size.y)};
            // Sprite regions count y from the texture's bottom edge.
            uv = {region.x / float(size.x), 1 - (region.y + region.w) / float(size.y),
                  (region.x + region.z) / float(size.x), 1 - region.y / float(size.y)};
            if (image.preserveAspect() && region.w > 0 && r.height > 0) {
                const float aspect = region.z / region.w;
                // The rectangle shrinks along its longer side and stays centred. A square sprite
                // in a 200 x 100 box becomes 100 wide and moves 50 to the right; in a 100 x 200
                // box it becomes 100 high and moves up by 50.
                if (r.width / r.height > aspect) {
                    const float w = r.height * aspect;
                    r.x += (r.width - w) * 0.5f;
                    r.width = w;
                } else {
                    const float h = r.width / aspect;
                    r.y += (r.height - h) * 0.5f;
                    r.height = h;
                }
            }
        }
    }
    // Corners are transformed one by one, so a rotated or scaled canvas keeps its shape. Bottom
    // means the canvas's lower edge, which has the larger y once flipped.
    ImageQuad q;
    q.bottomLeft = Corner(g, r.x, r.y, ctx.height);
    q.bottomRight = Corner(g, r.x + r.width, r.y, ctx.height);
    q.topRight = Corner(g, r.x + r.width, r.y + r.height, ctx.height);
    q.topLeft = Corner(g, r.x, r.y + r.height, ctx.height);
    q.uv = uv;
    q.color = color;
    // Other image types leave the fill fields at ImageQuad's defaults.
    if (image.type() == ui::ImageType::Filled) {
        q.amount = image.fillAmount();
        q.clockwise = image.fillClockwise();
        const int32_t o = image.fillOrigin();
        switch (image.fillMethod()) {
            case ui::FillMethod::Horizontal:
                q.fill = FillKind::Horizontal;
                q.origin = o;
                break;
            case ui::FillMethod::Vertical:
                q.fill = FillKind::Vertical;
                q.origin = o;
                break;
            case ui::FillMethod::Radial90:
                q.fill = FillKind::Radial90;
                q.origin = o;
                break;
            case ui::FillMethod::Radial180:
                // Edges bottom, left, top, right, as the geometry counts them.
                q.fill = FillKind::Radial180;
                q.origin = o;
                break;
            case ui::FillMethod::Radial360: {
                // The widget counts edges bottom, right, top, left; the
                // geometry bottom, left, top, right.
                static constexpr int32_t kEdge[4] = {0, 3, 2, 1};
                q.fill = FillKind::Radial360;
                // Origin 1, the widget's right edge, becomes 3, while bottom and top keep 0 and 2.
                // The clamp keeps an origin outside 0 to 3 from reading past the table.
                q.origin = kEdge[std::clamp(o, 0, 3)];
                break;
            }
        }
    }
    // The buffer is emptied for each image but keeps its memory, so its vertices must be handed to
    // the painter before the next image is drawn.
    ctx.vertices.clear();
    AppendImage(ctx.vertices, q);
    if (!ctx.vertices.empty())
        ctx.renderer.painter().Triangles(ctx.vertices.data(), ctx.vertices.size(), texture);
}

void DrawText(UiContext& ctx, const ui::Text& text, const ui::UIGeometry& g) {
    const Color color = text.FinalColor();
    if (color.a <= 0.0f || text.text().empty()) return;
    // Text is laid out in screen pixels, so glyphs stay sharp at any canvas scale.
    const Vector2 a = Corner(g, g.rect.x, g.rect.y + g.rect.height, ctx.height);
    const Vector2 b = Corner(g, g.rect.x + g.rect.width, g.rect.y, ctx.height);
    // Length of the transformed y axis: screen pixels per canvas unit. A font size of 14 at scale
    // 1.5 is drawn at 21 pixels, and no size falls below 1.
    const float scale = glm::length(Vector3(g.toScreen[1]));
    TextStyle s;
    s.font = text.font();
    s.pixelSize = std::max(1, int32_t(std::lround(float(text.fontSize()) * scale)));
    s.bold = text.bold();
    s.italic = text.italic();
    s.color = color;
    // Anchors count row by row from the upper left. Anchor 5 is column 2, row 1, giving alignX 1
    // and alignY 0.5: the right edge, halfway down.
    const int32_t anchor = int32_t(text.alignment());
    s.alignX = float(anchor % 3) * 0.5f;
    s.alignY = float(anchor / 3) * 0.5f;
    s.wrap = text.wrapping();
    s.truncate = text.verticalOverflow() == ui::VerticalWrapMode::Truncate;
    s.lineSpacing = text.lineSpacing();
    // Taking the minimum and absolute differences keeps the box's size positive even if the
    // transform mirrors the canvas.
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    ctx.renderer.text().Draw(ctx.renderer.painter(), text.text(), x0, y0, std::abs(b.x - a.x),
                             std::abs(b.y - a.y), s);
}

// Draws an object's own components before its children, so children paint over their parent and
// later siblings over earlier ones. A disabled component hides just itself, while an inactive
// child takes its whole subtree with it.
void DrawTree(UiContext& ctx, const SceneObject& o, const ui::UIGeometry& g) {
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<const ui::Image*>(c.get()))
            DrawImage(ctx, *image, g);
        else if (auto* text = dynamic_cast<const ui::Text*>(c.get()))
            DrawText(ctx, *text, g);
    }
    for (auto& child : o.children())
        if (child->activeSelf()) DrawTree(ctx, *child, ui::ChildGeometryOf(*child, g));
}

}  // namespace

void GatherParticles(Engine& engine, ForwardRenderer& renderer, SceneList& out) {
    ForEachActive<ParticleSystem>(engine, [&](ParticleSystem& system) {
        ParticleSystem* ps = &system;
        if (!ps->isActiveAndEnabled()) return;
        // Looked up once per system, since its particles share the texture; size and colour are
        // worked out for each particle.
        const GLuint texture = ps->texture.empty() ? 0 : renderer.textures().FromFile(ps->texture);
        for (const auto& p : ps->particles())
            out.billboards.push_back({p.position, ps->SizeOf(p), ps->ColorOf(p), texture});
    });
}

// Appends to out without clearing it, so the caller passes in an emptied scene.
void GatherEngineScene(Engine& engine, ForwardRenderer& renderer, FrameScene& out) {
    // The renderer orders the views by target and depth.
    ForEachActive<Camera>(engine, [&](Camera& cam) {
        if (cam.enabled()) out.cameras.push_back(ViewOf(cam));
    });
    // Without a camera nothing can be seen, so meshes are not posed and no textures are requested.
    if (out.cameras.empty()) return;
    GatherMeshes(engine, renderer, out.scene);
    // With no sun the light setup is left as it came in.
    if (const Light* sun = Light::Sun()) {
        LightSetup& l = out.scene.light;
        l.present = true;
        l.direction = sun->direction();
        l.color = sun->color;
        l.intensity = sun->intensity;
        l.shadows = sun->shadows != LightShadows::None;
        l.softShadows = sun->shadows == LightShadows::Soft;
        l.shadowStrength = sun->shadowStrength;
    }
    out.scene.ambient = RenderSettings::ambientLight();
    GatherParticles(engine, renderer, out.scene);
}

// Walks the dormant scenes' active objects and loads what the cache lacks until the time is spent.
// Later calls pass over the names already cached and carry on from there.
int32_t WarmDormantTextures(Engine& engine, ForwardRenderer& renderer, double budgetSeconds) {
    TextureCache& cache = renderer.textures();
    const uint64_t start = SDL_GetPerformanceCounter();
    const double perSecond = double(SDL_GetPerformanceFrequency());
    int32_t loaded = 0;
    bool over = false;
    // True while there is time left for one more texture.
    auto warm = [&](std::string_view folder, const std::string& name) {
        // Names already cached cost no budget and are not counted.
        if (name.empty() || cache.Has(folder, name)) return;
        cache.FromFile(folder, name);
        ++loaded;
        // Time is checked after a load, not before, so even a budget of 0 loads one texture, and a
        // slow one can run past the limit.
        over = double(SDL_GetPerformanceCounter() - start) / perSecond >= budgetSeconds;
    };
    // A lambda cannot name itself, so it receives itself as self to recurse. Only object activity
    // is tested: textures of disabled components are loaded too.
    auto visit = [&](auto& self, const SceneObject& o) -> void {
        for (auto& c : o.components()) {
            if (over) return;
            if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
                for (size_t i = 0; i < mr->materialCount() && !over; ++i)
                    if (const Material* m = mr->MaterialForSubMesh(i)) warm("textures/", m->texture);
            } else if (auto* image = dynamic_cast<const ui::Image*>(c.get())) {
                warm("", image->sprite().texture);
            }
        }
        for (auto& child : o.children())
            if (!over && child->activeSelf()) self(self, *child);
    };
    engine.scenes().VisitDormant([&](const Scene& scene) {
        for (auto& root : scene.roots())
            if (!over && root->activeSelf()) visit(visit, *root);
    });
    // Zero means the walk reached its end and found nothing left to load.
    return loaded;
}

void DrawEngineUi(Engine& engine, ForwardRenderer& renderer, int32_t width, int32_t height) {
    UiContext ctx{renderer, float(height), renderer.uiVertices()};
    const Vector2 screen{float(width), float(height)};
    std::vector<ui::Canvas*>& canvases = renderer.canvasOrder();
    // Canvases later in this order are painted over earlier ones.
    ui::Canvas::RootCanvasesInDrawOrder(canvases);
    for (ui::Canvas* canvas : canvases) {
        const SceneObject& o = canvas->object();
        DrawTree(ctx, o, ui::GeometryOf(o, screen));
    }
    // The keyboard's and controller's focus: a bright frame over everything.
    ui::Rect f;
    if (auto* uis = engine.GetModule<ui::UISystem>(); uis && uis->FocusFrame(f)) {
        // A white band with a dark edge each side reads on light and dark panels alike.
        const float t = std::max(2.0f, float(height) / 360.0f);
        // Draws four bars just inside the focus rectangle grown by out on each side. The rectangle
        // has y up, so its top edge is flipped: at height 720, y 100, height 50 and out 6 the
        // frame starts at y 564 and is 62 high.
        auto frame = [&](float out, float thick, const Color& c) {
            const float x = f.x - out, y = float(height) - (f.y + f.height) - out;
            const float w = f.width + 2 * out, h = f.height + 2 * out;
            UiPainter& p = renderer.painter();
            p.Rect(x, y, w, thick, c);
            p.Rect(x, y + h - thick, w, thick, c);
            p.Rect(x, y, thick, h, c);
            p.Rect(x + w - thick, y, thick, h, c);
        };
        // With t at 2 the bands cover 6 to 4, 4 to 2 and 2 to 0 pixels outside the rectangle: they
        // touch without overlapping and leave the focused widget uncovered.
        frame(3 * t, t, Color(0.1f, 0.12f, 0.2f, 1));
        frame(2 * t, t, Color(1, 1, 1, 1));
        frame(t, t, Color(0.1f, 0.12f, 0.2f, 1));
    }
}

}  // namespace platform::gl
