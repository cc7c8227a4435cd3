// Skinned models: a small two-bone bar written here as a .glb, read through
// the engine's loader, posed on the CPU and drawn skinned on the GPU through
// both GL paths; broken files refused by name; the shipped horse models sound.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/app/Window.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/scene/Engine.h"

namespace render_test {
namespace {

using namespace platform;
using nlohmann::json;

// A bar 2 tall along y, 0.4 square, in three rings: the bottom ring held by
// bone 0 ("Lower", at the origin), the top by bone 1 ("Upper", at y = 1),
// the middle shared half and half.
struct BarFile {
    // The count goes into the POSITION accessor alone; the vertex data stays at 12 vertices, so a
    // non-zero value claims more than the bytes hold.
    uint32_t claimedVertices = 0;  // 0: the true count
    uint8_t upperIndex = 1;        // the joint index the top ring names
    size_t truncateTo = 0;         // 0: whole
    // Gives the buffer a uri naming another file, though its data is still written into this one.
    bool externalBuffer = false;
    bool animation = false;
    // Bones form one chain, each the child of the one before. Those past the second hold no
    // vertices and serve to exceed the limit.
    size_t bones = 2;

    // Builds the file in memory: geometry first, then the binary block with a view and an accessor
    // per array, then the JSON that refers to them by index, and last the header and the two
    // chunks. With the fields left at their defaults the file is valid, with 12 vertices and 48
    // indices; each field spoils one thing.
    std::vector<uint8_t> Bytes() const {
        std::vector<float> pos, nor;
        std::vector<uint8_t> joints;
        std::vector<float> weights;
        std::vector<uint16_t> idx;
        const float c[4][2] = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}};
        for (int ring = 0; ring < 3; ++ring)
            for (auto& xz : c) {
                pos.insert(pos.end(), {xz[0], float(ring), xz[1]});
                // The corners lie 0.2 out on both axes, and 0.2828 is the length of (0.2, 0.2), so
                // the normals are unit length and point out along the diagonal: 0.2 / 0.2828 is
                // about 0.707.
                nor.insert(nor.end(), {xz[0] / 0.2828f, 0, xz[1] / 0.2828f});
                // Slot 0 names bone 0 for the two lower rings and upperIndex for the top one; slot
                // 1 names bone 1 throughout. The weights below give slot 1 a share in the middle
                // ring alone, so elsewhere its index has no effect.
                const uint8_t top = ring == 2 ? upperIndex : 1;
                joints.insert(joints.end(), {uint8_t(ring == 2 ? top : 0), 1, 0, 0});
                const float w = ring == 0 ? 1.0f : ring == 1 ? 0.5f : 1.0f;
                weights.insert(weights.end(), {w, ring == 1 ? 0.5f : 0.0f, 0, 0});
            }
        for (int ring = 0; ring < 2; ++ring)
            for (int s = 0; s < 4; ++s) {
                // The modulo closes the ring: side 3 joins corner 3 back to corner 0. Adding 4
                // gives the same corner one ring up. Two rings of four sides with two triangles
                // each make 16 triangles, wound to face outwards; the ends stay open.
                const uint16_t a = uint16_t(ring * 4 + s), b = uint16_t(ring * 4 + (s + 1) % 4);
                idx.insert(idx.end(), {a, uint16_t(b + 4), b, a, uint16_t(a + 4), uint16_t(b + 4)});
            }
        std::vector<float> ibm;
        for (size_t b = 0; b < bones; ++b) {
            // Undoes the bone's rest position: Upper stands at y = 1, so its matrix shifts by -1.
            // The matrix is written column by column, which puts the shift in the last four
            // numbers.
            const float y = b == 1 ? -1.0f : 0.0f;
            ibm.insert(ibm.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, y, 0, 1});
        }
        std::vector<uint8_t> bin;
        json views = json::array(), accessors = json::array();
        // Appends one array to the binary block and returns its accessor index. The padding has to
        // come before the view is recorded, since byteOffset is read from the block's current
        // size. The count is passed apart from the byte length, which is what lets a file claim
        // more elements than it holds.
        auto add = [&](const void* data, size_t bytes, uint64_t count, int component,
                       const char* type) {
            while (bin.size() % 4) bin.push_back(0);
            views.push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}});
            const auto* p = static_cast<const uint8_t*>(data);
            bin.insert(bin.end(), p, p + bytes);
            accessors.push_back({{"bufferView", views.size() - 1},
                                 {"componentType", component},
                                 {"count", count},
                                 {"type", type}});
            return accessors.size() - 1;
        };
        // Ten million claimed positions would need 120 MB at 12 bytes each, against the 144 bytes
        // that are there.
        const uint64_t n = claimedVertices ? claimedVertices : 12;
        const size_t aPos = add(pos.data(), pos.size() * 4, n, 5126, "VEC3");
        const size_t aNor = add(nor.data(), nor.size() * 4, 12, 5126, "VEC3");
        const size_t aJoints = add(joints.data(), joints.size(), 12, 5121, "VEC4");
        const size_t aWeights = add(weights.data(), weights.size() * 4, 12, 5126, "VEC4");
        const size_t aIdx = add(idx.data(), idx.size() * 2, idx.size(), 5123, "SCALAR");
        const size_t aIbm = add(ibm.data(), ibm.size() * 4, bones, 5126, "MAT4");
        // The box follows from the corner offsets of 0.2 and the ring heights 0 to 2; change the
        // shape above and these must change too.
        accessors[aPos]["min"] = {-0.2, 0, -0.2};
        accessors[aPos]["max"] = {0.2, 2, 0.2};
        json nodes = json::array();
        json jointList = json::array();
        for (size_t b = 0; b < bones; ++b) {
            json node = {{"name", b == 0 ? "Lower" : b == 1 ? "Upper" : "Extra" + std::to_string(b)}};
            // Bones past Upper get no translation and so rest at their parent's place.
            if (b == 1) node["translation"] = {0, 1, 0};
            if (b + 1 < bones) node["children"] = {b + 1};
            nodes.push_back(node);
            // The bones are the first nodes pushed, so a bone's number is also its node index.
            jointList.push_back(b);
        }
        // Pushed after all the bones, so the mesh node is the last one, which the scene's root
        // list relies on: with two bones the roots are node 0 (Lower) and node 2 (Bar).
        nodes.push_back({{"name", "Bar"}, {"mesh", 0}, {"skin", 0}});
        json buffer = {{"byteLength", bin.size()}};
        if (externalBuffer) buffer["uri"] = "bar.bin";
        json doc = {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0, nodes.size() - 1}}}}},
            {"nodes", nodes},
            {"skins", {{{"joints", jointList}, {"inverseBindMatrices", aIbm}}}},
            {"meshes",
             {{{"primitives",
                {{{"attributes",
                   {{"POSITION", aPos}, {"NORMAL", aNor}, {"JOINTS_0", aJoints}, {"WEIGHTS_0", aWeights}}},
                  {"indices", aIdx}}}}}}},
            {"accessors", accessors},
            {"bufferViews", views},
            {"buffers", {buffer}},
        };
        // Both references lead nowhere: there is one sampler, not ten, and six accessors, not a
        // hundred.
        if (animation)
            doc["animations"] = {{{"channels", {{{"sampler", 9}, {"target", {{"node", 1}, {"path", "rotation"}}}}}},
                                  {"samplers", {{{"input", 99}, {"output", 99}}}}}};
        // Both chunks are padded to a multiple of 4 before any length is written, so the lengths
        // below include the padding. Spaces are harmless after JSON text.
        std::string text = doc.dump();
        while (text.size() % 4) text += ' ';
        while (bin.size() % 4) bin.push_back(0);
        std::vector<uint8_t> out;
        // Writes the low byte first whatever the host's byte order: 2 becomes 2, 0, 0, 0.
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
        };
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        u32(2);
        // The file header's 12 bytes, then 8 bytes of chunk header before each of the two chunks.
        u32(uint32_t(12 + 8 + text.size() + 8 + bin.size()));
        u32(uint32_t(text.size()));
        u32(0x4E4F534Au);
        out.insert(out.end(), text.begin(), text.end());
        u32(uint32_t(bin.size()));
        u32(0x004E4942u);
        out.insert(out.end(), bin.begin(), bin.end());
        // Cutting comes after the lengths are written, so the header still states the full size. A
        // cut at 200 falls inside the JSON text.
        if (truncateTo) out.resize(truncateTo);
        return out;
    }
};

// Parses the undamaged bar. EXPECT does not stop the test, so a failed parse comes back as null
// and has to be checked for.
std::shared_ptr<const SkinnedModel> Bar() {
    std::string error;
    auto model = SkinnedModel::Parse(BarFile{}.Bytes(), error);
    EXPECT_TRUE(model) << error;
    return std::shared_ptr<const SkinnedModel>(std::move(model));
}

// The bar with Upper bent 90 degrees about z (its top swings to -x).
std::vector<Matrix4> BentPalette(const SkinnedModel& m) {
    std::vector<Matrix4> pose = m.RestPose(), palette;
    // Multiplying on the right turns the bone about its own origin at (0, 1, 0). On the left it
    // would swing about the model's origin and carry the joint itself to (-1, 0, 0).
    pose[1] = pose[1] * glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1)));
    m.Palette(pose, palette);
    return palette;
}

TEST(SkinnedModel, ReadsTheSkeletonAndWeightsThatSumToOne) {
    auto bar = Bar();
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->bones.size(), 2u);
    EXPECT_EQ(bar->bones[0].name, "Lower");
    EXPECT_EQ(bar->bones[1].parent, 0);
    EXPECT_NEAR(bar->bones[1].position.y, 1.0f, 1e-6f);
    ASSERT_EQ(bar->levels.size(), 1u);
    const Mesh& mesh = *bar->levels[0];
    ASSERT_EQ(mesh.vertices.size(), 12u);
    for (const Vector4& w : mesh.boneWeights) EXPECT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-5f);
    // At rest the palette leaves every vertex where it is.
    std::vector<Matrix4> palette;
    // Each bone's rest transform and inverse bind matrix cancel out, for Upper +1 and -1 along y,
    // so skinning changes nothing.
    bar->Palette(bar->RestPose(), palette);
    for (size_t v = 0; v < mesh.vertices.size(); ++v)
        EXPECT_LT(glm::distance(SkinnedModel::SkinVertex(mesh, v, palette), mesh.vertices[v]), 1e-5f);
}

TEST(SkinnedModel, APoseMovesTheVerticesOfItsBonesOnly) {
    auto bar = Bar();
    ASSERT_TRUE(bar);
    const Mesh& mesh = *bar->levels[0];
    const std::vector<Matrix4> palette = BentPalette(*bar);
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vector3 rest = mesh.vertices[v], now = SkinnedModel::SkinVertex(mesh, v, palette);
        // Exact comparison works here because the ring heights 0, 1 and 2 are exact as floats.
        if (rest.y == 0) {
            EXPECT_LT(glm::distance(now, rest), 1e-5f) << "the bottom ring is Lower's alone";
        } else if (rest.y == 2) {
            // Turned about (0, 1, 0): (x, 2) goes to (-1, 1 + x).
            EXPECT_NEAR(now.x, -1.0f, 1e-4f) << v;
            EXPECT_NEAR(now.y, 1.0f + rest.x, 1e-4f) << v;
        } else {
            // Upper alone would take (x, 1) to (0, 1 + x); averaged with the rest position that
            // gives (x/2, 1 + x/2). For x = 0.2 the vertex moves about 0.14, well between the two
            // limits.
            EXPECT_GT(glm::distance(now, rest), 0.05f) << "the middle ring bends halfway";
            EXPECT_LT(glm::distance(now, rest), 0.3f);
        }
    }
    // The posed box holds every posed vertex.
    Vector3 lo, hi;
    bar->PosedBounds(palette, lo, hi);
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vector3 p = SkinnedModel::SkinVertex(mesh, v, palette);
        EXPECT_TRUE(glm::all(glm::lessThanEqual(lo - 1e-4f, p)) && glm::all(glm::lessThanEqual(p, hi + 1e-4f)));
    }
    // The top ring has swung to x = -1, while a box taken from the rest pose would end at -0.2.
    EXPECT_LT(lo.x, -0.95f);
}

// The message is checked as well as the refusal, so a file turned down for some other reason fails
// the test.
TEST(SkinnedModel, BrokenFilesAreRefusedByName) {
    struct Case {
        const char* what;
        BarFile file;
        const char* message;
    };
    // Each case starts from the valid bar and changes one field, so the refusal can be put down to
    // that change.
    BarFile truncated;
    truncated.truncateTo = 200;
    BarFile badBone;
    badBone.upperIndex = 7;
    BarFile huge;
    huge.claimedVertices = 10'000'000;
    BarFile outside;
    outside.externalBuffer = true;
    BarFile animated;
    animated.animation = true;
    BarFile manyBones;
    // One bone past the limit. The expected text below spells the limit out as 48 and has to be
    // kept in step with it.
    manyBones.bones = SkinnedModel::kMaxBones + 1;
    const Case cases[] = {
        {"truncated", truncated, "truncated"},
        {"bone index out of range", badBone, "bone index 7 is out of range"},
        {"10 million vertices claimed", huge, "10000000 elements"},
        {"an outside file", outside, "outside file"},
        {"too many bones", manyBones, "bones; 1 to 48"},
        {"an animation naming accessors that do not exist", animated, "holds animations"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SkinnedModel::Parse(c.file.Bytes(), error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    // At 38 bytes the text is longer than the 12-byte file header, so it is refused for its
    // content and not for being too short.
    const std::string text = "this is not a model of any kind at all";
    EXPECT_FALSE(SkinnedModel::Parse({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error));
    EXPECT_NE(error.find("not a glTF binary"), std::string::npos) << error;
}

// At run time a model that cannot load is a logged error naming it, and its
// renderer draws nothing rather than failing.
TEST(SkinnedModel, AModelThatCannotLoadIsALoggedErrorAndDrawsNothing) {
    LogCapture log;
    EXPECT_FALSE(SkinnedModel::Load("horses/NoSuchBreed.glb"));
    EXPECT_TRUE(log.Contains("horses/NoSuchBreed.glb")) << "the error names the file";
    EXPECT_FALSE(SkinnedModel::Load("../../etc/passwd"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    Engine engine;
    auto* r = engine.CreateObject("Horse")->AddComponent<SkinnedMeshRenderer>();
    r->model("horses/NoSuchBreed.glb");
    // Starts with three entries so that an empty palette afterwards shows Pose cleared it.
    std::vector<Matrix4> palette(3);
    Vector3 lo, hi;
    r->Pose(palette, lo, hi);
    EXPECT_TRUE(palette.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "a failure is reported once";
}

// Every breed: one shared skeleton, weights that sum to 1, under the
// triangle budget, and a coarser far level.
TEST(SkinnedModel, TheHorseModelsShareOneSkeletonWithinTheirBudget) {
    const std::filesystem::path dir = HORSE_SOURCE_DIR "/content/models/horses";
    std::vector<std::string> reference;
    int files = 0;
    for (const char* breed : {"Pebble", "Storm", "Thunder", "Blaze", "Willow"}) {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(ReadRegularFile((dir / (std::string(breed) + ".glb")).string(),
                                    SkinnedModel::kMaxFileBytes, bytes, error))
            << error;
        auto model = SkinnedModel::Parse(bytes, error);
        ASSERT_TRUE(model) << breed << ": " << error;
        ++files;
        std::vector<std::string> names;
        for (auto& b : model->bones) names.push_back(b.name);
        // The first breed sets the reference; the others must match its bone names in the same
        // order.
        if (reference.empty()) reference = names;
        EXPECT_EQ(names, reference) << breed;
        ASSERT_EQ(model->levels.size(), 2u) << breed;
        EXPECT_LT(model->levels[0]->triangleCount(), 12000u) << breed;
        // The far level needs less than a third of the near one's triangles: with 11,999 near, at
        // most 3,999. Multiplying avoids the rounding of an integer division.
        EXPECT_LT(model->levels[1]->triangleCount() * 3, model->levels[0]->triangleCount()) << breed;
        EXPECT_EQ(model->levels[0]->subMeshes.size(), 2u) << breed << ": coat and hair";
        for (auto& level : model->levels)
            for (const Vector4& w : level->boneWeights)
                ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << breed;
    }
    EXPECT_EQ(files, 5);
}

// ---- Drawn ------------------------------------------------------------------------

// The bent bar over a ground, lit with shadows, drawn either skinned on the
// GPU or as the same shape skinned on the CPU into a plain mesh.
gl::Pixels DrawBar(bool gles, bool skinnedOnGpu, Vector3 lookAt, float fov, std::string& description,
                   Vector3 upperAt = {0, 1, 0}) {
    WindowSettings ws;
    ws.headless = true;
    ws.width = 160;
    ws.height = 120;
    ws.gles = gles;
    std::string error;
    auto window = Window::Open(ws, &error);
    EXPECT_TRUE(window) << error;
    // ASSERT cannot be used in a function that returns a value, so failure is reported above and
    // an empty picture returned, which the callers assert against.
    if (!window) return {};
    description = window->glDescription();
    gl::Pixels px;
    {
        // The inner block ends the engine, and the renderer in it, while the window is still open;
        // px is declared outside so the picture outlives both.
        Engine engine;
        auto& renderer = engine.AddModule<gl::ForwardRenderer>(*window, HORSE_SOURCE_DIR "/content");
        EXPECT_TRUE(renderer.ready()) << renderer.error();
        SceneObject* cam = engine.CreateObject("Camera");
        cam->tag(Camera::kMainCameraTag);
        cam->position({0, 2.5f, -5});
        cam->LookAt(lookAt);
        auto* camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.2f, 0.4f, 0.9f, 1);
        camera->fieldOfView = fov;
        SceneObject* sun = engine.CreateObject("Sun");
        sun->LookAt(glm::normalize(Vector3(0.5f, -2, 1)));
        sun->AddComponent<Light>();
        auto grey = std::make_unique<Material>();
        grey->color = Color(0.8f, 0.8f, 0.8f);
        Material* ground = engine.assets().Add("materials/Ground", std::move(grey));
        SceneObject* g = engine.CreateObject("Ground");
        g->AddComponent<MeshFilter>()->primitive = PrimitiveType::Plane;
        g->AddComponent<MeshRenderer>()->material(ground);
        auto red = std::make_unique<Material>();
        red->color = Color(0.9f, 0.2f, 0.1f);
        Material* paint = engine.assets().Add("materials/Bar", std::move(red));

        auto bar = Bar();
        SceneObject* o = engine.CreateObject("Bar");
        if (skinnedOnGpu) {
            // The objects repeat the bones' names and nesting from the file. The bar is posed by
            // moving these objects.
            SceneObject* lower = engine.CreateObject("Lower", o);
            SceneObject* upper = engine.CreateObject("Upper", lower);
            auto* r = o->AddComponent<SkinnedMeshRenderer>();
            r->material(paint);
            r->skinnedModel(bar);
            // The same bend as BentPalette. With upperAt left at its default, the bone's place in
            // the file, both branches draw the same shape.
            upper->localRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1)));
            upper->localPosition(upperAt);
        } else {
            // Works on a copy, since the model is shared and const; the loop reads the rest
            // positions from the original. upperAt plays no part in this branch.
            auto mesh = std::make_shared<Mesh>(*bar->levels[0]);
            const std::vector<Matrix4> palette = BentPalette(*bar);
            for (size_t v = 0; v < mesh->vertices.size(); ++v)
                mesh->vertices[v] = SkinnedModel::SkinVertex(*bar->levels[0], v, palette);
            // The vertices are already posed, so the bone data is dropped and the mesh is drawn as
            // a plain one. Normals and bounds copied from the rest pose no longer fit and are
            // worked out again.
            mesh->boneWeights.clear();
            mesh->boneIndices.clear();
            mesh->RecalculateNormals();
            mesh->RecalculateBounds();
            o->AddComponent<MeshFilter>()->mesh(mesh);
            o->AddComponent<MeshRenderer>()->material(paint);
        }
        for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
        px = renderer.ReadFrame();
    }
    return px;
}

// Averages the difference over every byte, alpha included, and counts in far the bytes, not
// pixels, that differ by more than 40. Both pictures must have the same size, as b is read at a's
// indices; an empty pair gives 0.
double MeanDifference(const gl::Pixels& a, const gl::Pixels& b, size_t& far) {
    double sum = 0;
    far = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        const int d = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
        sum += d;
        if (d > 40) ++far;
    }
    return sum / double(std::max<size_t>(1, a.rgba.size()));
}

// The bar bent on the GPU looks like the same bend worked out on the CPU, its
// shadow included, through desktop GL 3.3 and GLES 3.0 alike.
TEST(SkinnedModelDrawn, TheGpuPoseMatchesTheCpuPoseInBothGlPaths) {
    for (bool gles : {false, true}) {
        std::string gpuGl, cpuGl;
        const gl::Pixels gpu = DrawBar(gles, true, {-0.3f, 1, 0}, 40, gpuGl);
        const gl::Pixels cpu = DrawBar(gles, false, {-0.3f, 1, 0}, 40, cpuGl);
        ASSERT_FALSE(gpu.rgba.empty());
        ASSERT_EQ(gpu.rgba.size(), cpu.rgba.size());
        if (gles) {
            EXPECT_NE(gpuGl.find("OpenGL ES"), std::string::npos) << gpuGl;
        }
        size_t far = 0;
        // Normals differ a little (blended on the GPU, recomputed on the CPU).
        EXPECT_LT(MeanDifference(gpu, cpu, far), 1.5) << gpuGl;
        // Under one byte in a hundred: at 160 x 120 that is fewer than 768 of 76,800.
        EXPECT_LT(double(far) / double(gpu.rgba.size()), 0.01) << gpuGl;
        // The bent top reaches to x = -1 at y = 1: red there, not sky.
        const gl::Rgba8 tip = gpu.At(gpu.width * 58 / 100, gpu.height / 2);
        // The background is bluer than it is red and the ground is grey, so neither would pass for
        // the red bar.
        EXPECT_GT(int(tip.r), int(tip.b) + 30) << gpuGl << ": the bent arm is drawn";
    }
}

// With the upper bone carried 4 m aside and only it in view, the bar is
// still drawn: culling goes by the posed box, not the rest pose's.
TEST(SkinnedModelDrawn, CullingFollowsThePose) {
    std::string gl;
    // The view is 8 degrees wide and aimed at x = -4, while the bar at rest stays within 0.2 of x
    // = 0. The bent top ring ends up near x = -5.
    const gl::Pixels px = DrawBar(false, true, {-4, 1.6f, 0}, 8, gl, {-4, 1, 0});
    ASSERT_FALSE(px.rgba.empty());
    size_t red = 0;
    for (size_t i = 0; i + 3 < px.rgba.size(); i += 4)
        if (px.rgba[i] > px.rgba[i + 2] + 30) ++red;
    // A twentieth of the picture: 960 of 19,200 pixels.
    EXPECT_GT(red, px.rgba.size() / 4 / 20) << "the arm fills part of the view";
}

}  // namespace
}  // namespace render_test
