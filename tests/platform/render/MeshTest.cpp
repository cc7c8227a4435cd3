// Primitive meshes (sizes, outward winding, closed surfaces) and the OBJ loader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/app/ContentFolder.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "support/Near.h"

using namespace platform;

namespace {

// Checks mesh data by its geometry instead of by stored vertex lists. The built-in shapes are
// measured by bounds, normals, winding and enclosed volume, and the OBJ parser is fed text in
// memory, good and bad. The last test goes through real files in a temporary content folder, to
// see how a mesh filter picks, shares and fails to find its mesh.
constexpr float kPi = 3.14159265f;

using testing_support::ExpectNear;

// Signed volume by the divergence theorem: positive only when every face of a
// closed surface winds outward, and short when faces are missing.
float SignedVolume(const Mesh& m) {
    double v = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]],
                      c = m.vertices[m.indices[t + 2]];
        // Each triangle spans a tetrahedron with the origin, whose signed volume is a sixth of
        // this product. Over a closed surface the parts outside the shape cancel, so the origin
        // may lie anywhere.
        v += double(glm::dot(a, glm::cross(b, c))) / 6.0;
    }
    return float(v);
}

TEST(Primitives, SizesWindingAndVolumes) {
    struct Case {
        PrimitiveType type;
        Vector3 min, max;
        float volume;  // 0 for open surfaces
    };
    // The bounds fix the dimensions used in the volumes. The capsule is 2 high with radius 0.5, so
    // it is a cylinder of height 1 (0.785) plus two half spheres (0.524), about 1.309 together.
    const Case cases[] = {
        {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0f},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 4.0f / 3 * kPi * 0.125f},
        {PrimitiveType::Capsule,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         kPi * 0.25f * 1 + 4.0f / 3 * kPi * 0.125f},
        {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.25f * 2},
        {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}, 0},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0},
    };
    for (const Case& c : cases) {
        const auto mesh = Mesh::Primitive(c.type);
        SCOPED_TRACE(mesh->name);
        std::string error;
        ASSERT_TRUE(mesh->Validate(&error)) << error;
        // Must stop the test on failure, since the next line reads the first submesh.
        ASSERT_EQ(mesh->subMeshes.size(), 1u);
        EXPECT_EQ(mesh->subMeshes[0].indexCount, mesh->indices.size());
        ExpectNear(mesh->boundsMin, c.min, 1e-3f);
        ExpectNear(mesh->boundsMax, c.max, 1e-3f);
        for (const Vector3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1, 1e-4f);

        // Every real triangle winds around its corners' normals.
        size_t wrong = 0;
        for (size_t t = 0; t < mesh->indices.size(); t += 3) {
            const uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], d = mesh->indices[t + 2];
            const Vector3 face = glm::cross(mesh->vertices[b] - mesh->vertices[a],
                                            mesh->vertices[d] - mesh->vertices[a]);
            // A triangle with no area has no direction, so its winding can't be judged.
            if (glm::length(face) < 1e-9f) continue;  // a pole
            // Corner normals on a curved surface differ from the face's own direction, so only the
            // sign against their sum is tested. A zero product counts as wrong too.
            if (glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[d]) <= 0)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0u);
        if (c.volume > 0) {
            // Flat facets only approximate a round surface, hence the 3% margin: for the sphere,
            // 0.524 give or take 0.016. Plane and Quad are skipped because an open surface
            // encloses nothing.
            EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.volume * 0.03f);
        }
    }
    // Compares the pointers: repeated calls hand out one shared mesh, so a change made through one
    // holder would reach the others.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere), Mesh::Primitive(PrimitiveType::Sphere));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->normals[0], Vector3(0, 1, 0));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals[0], Vector3(0, 0, -1));
}

TEST(ObjLoader, ReadsFacesMaterialsAndMirrorsIntoTheEngineFrame) {
    // A unit square of two quads (one per material) and a triangle using negative indices.
    const char* text =
        "# two-material fixture\n"
        "mtllib fixture.mtl\n"
        "o Square\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 2 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 0 1\n"
        "usemtl skin\n"
        "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
        "usemtl hair\r\n"
        "f 2//1 5//1 6//1 3//1\n"
        "f -6 -5 -4\n";
    std::string error;
    auto mesh = Mesh::ParseObj(text, error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_TRUE(mesh->Validate(&error)) << error;
    ASSERT_EQ(mesh->subMeshes.size(), 2u);
    EXPECT_EQ(mesh->subMeshes[0].name, "skin");
    // One quad becomes two triangles, so six indices.
    EXPECT_EQ(mesh->subMeshes[0].indexCount, 6u);
    // This usemtl line ends in a carriage return and a newline, so the match also shows that the
    // return is kept out of the name.
    EXPECT_EQ(mesh->subMeshes[1].name, "hair");
    // Six indices from the quad and three from the last face, which stays under the material in
    // force. With six vertices read, its corners -6, -5 and -4 count back to vertices 1, 2 and 3.
    EXPECT_EQ(mesh->subMeshes[1].indexCount, 9u);
    // The file's x runs from 0 to 2, so negating it gives -2 to 0.
    ExpectNear(mesh->boundsMin, {-2, 0, 0});  // x mirrored
    ExpectNear(mesh->boundsMax, {0, 1, 0});
    // The file's counter-clockwise faces keep facing along their normals.
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const auto& v = mesh->vertices;
        const auto& i = mesh->indices;
        // Mirroring a single axis reverses the winding, so this holds only if the loader also
        // turns the corner order round. The file's normal (0, 0, 1) has no x part and stays as it
        // is.
        const Vector3 face = glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
        EXPECT_GT(glm::dot(face, mesh->normals[i[t]]), 0) << "triangle " << t / 3;
    }
    // The last face gave no normals: they are computed, unit length.
    for (const Vector3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1, 1e-4f);
}

TEST(ObjLoader, BadFilesNameTheLineAndTheProblem) {
    // Lines count from 1, and a corner may name only what stands above it, hence "so far". OBJ
    // indices start at 1, which makes 0 as invalid as 9 here. 1e999 is too big for a
    // floating-point number and is reported like text, while a file without faces gets a message
    // with no line number.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
        {"v 0 0\n", "line 1: 'v' needs three numbers"},
        {"v 0 zero 0\n", "line 1: 'v' has a value that is not a number"},
        {"v 0 0 1e999\n", "line 1: 'v' has a value that is not a number"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n",
         "line 4: corner '9' names no vertex of the 3 so far"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n",
         "line 4: corner '0' names no vertex of the 3 so far"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/4 2 3\n",
         "line 4: corner '1/4' names no texture coordinate of the 0 so far"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//x 2 3\n",
         "line 4: corner '1//x' names no normal of the 0 so far"},
        {"v 0 0 0\nbanana 1\n", "line 2: unknown statement 'banana'"},
        {"v 0 0 0\nv 1 0 0\n", "the file has no faces"},
        {"", "the file has no faces"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(Mesh::ParseObj(c.text, error), nullptr) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(ObjLoader, MeshFilterLoadsFilesOnceAndReportsMissingOnes) {
    const auto dir = std::filesystem::temp_directory_path() / "horse-mesh-test";
    std::filesystem::create_directories(dir / "meshes");
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before anything loads it.
    std::ofstream(dir / "meshes" / "tri.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    // Has to come before the first file lookup. The filter then names "tri.obj" alone, and the
    // file is found in the meshes folder below this one.
    ContentFolder::SetOverride(dir.string());

    Engine engine;
    MeshFilter* filter = engine.CreateObject("M")->AddComponent<MeshFilter>();
    // With no file set, the filter falls back to the shared cube.
    EXPECT_EQ(filter->mesh(), Mesh::Primitive(PrimitiveType::Cube));
    filter->meshFile = "tri.obj";
    auto tri = filter->mesh();
    ASSERT_TRUE(tri);
    EXPECT_EQ(tri->triangleCount(), 1u);
    EXPECT_EQ(Mesh::Load("tri.obj"), tri);  // shared, loaded once

    // Capturing starts after the good load, just ahead of the lookup that is meant to fail.
    LogCapture log;
    filter->meshFile = "missing.obj";
    // A missing file gives null and not the cube, so callers must be ready for a filter without a
    // mesh.
    EXPECT_EQ(filter->mesh(), nullptr);
    EXPECT_TRUE(log.Contains("missing.obj"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    // The override is set through a static call and would outlast this test, leaving later ones
    // pointed at a deleted folder.
    ContentFolder::SetOverride("");
    std::filesystem::remove_all(dir);
}

}  // namespace
