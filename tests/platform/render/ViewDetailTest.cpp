// What the main pass leaves out or simplifies: items wholly outside the view
// are not drawn (yet still cast their shadows into it), and the shared curved
// primitives are drawn with fewer segments where they are small on screen,
// without changing what the player sees.
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace render_test {
namespace {

class ViewDetail : public HeadlessRender {
  protected:
    void SetUp() override {
        Open(160, 120);
        QualitySettings::SetQualityLevel(1);
        QualitySettings::shadows(ShadowQuality::All);
        renderer->sceneSource([this](Engine&, ForwardRenderer&, FrameScene& f) {
            f.cameras.push_back({view});
            f.scene.items = items;
            f.scene.bones = bones;
            f.scene.light.present = light;
            f.scene.light.direction = glm::normalize(Vector3(1, -1, 0));
            f.scene.ambient = Color(0.3f, 0.3f, 0.3f);
        });
    }
    Pixels Frame() {
        engine->Step(1.0f / 60);
        return renderer->ReadFrame();
    }
    int32_t MainDraws() const {
        const FrameReport& r = renderer->lastFrame();
        return r.drawCalls - r.shadowDrawCalls - r.uiDrawCalls;
    }
    int32_t MainTriangles() const {
        const FrameReport& r = renderer->lastFrame();
        return r.triangles - r.shadowTriangles;
    }
    static DrawItem Item(const Mesh& mesh, const Vector3& at, const Vector3& scale, Color color) {
        DrawItem item;
        item.mesh = &mesh;
        item.model = glm::scale(glm::translate(Matrix4(1), at), scale);
        item.color = color;
        return item;
    }
    static bool Red(Rgba8 p) { return p.r > 2 * p.g + 10; }
    Vector2Int At(const Vector3& world) const { return ScreenPoint(view, world, {160, 120}); }

    ViewSetup view;
    std::vector<DrawItem> items;
    std::vector<Matrix4> bones;
    bool light = true;
    Mesh cube = Mesh::Box();
    Mesh plane = Mesh::Plane();
};

// Looking straight down from 10 units the ground shows x in about -5.5..5.5
// and z in -4.1..4.1.
TEST_F(ViewDetail, ItemsOutsideTheViewAreLeftOutButStillCastShadows) {
    view.view = glm::lookAt(Vector3(0, 10, 0), Vector3(0), Vector3(0, 0, 1));
    view.projection = glm::perspective(glm::radians(45.0f), 160.0f / 120.0f, 0.1f, 50.0f);
    view.position = Vector3(0, 10, 0);
    const Color red(0.9f, 0.2f, 0.2f), blue(0.2f, 0.3f, 0.9f);
    const DrawItem ground = Item(plane, Vector3(0), Vector3(2, 1, 2), Color(0.8f, 0.8f, 0.8f));
    const DrawItem inView = Item(cube, Vector3(3, 0.5f, -2), Vector3(1), blue);
    const DrawItem onTheEdge = Item(cube, Vector3(0, 0.75f, 4), Vector3(1.5f), red);
    // A tower left of the view whose shadow (the light falls one across per
    // one down) reaches from x = -9 to -1 over the ground.
    const DrawItem tower = Item(cube, Vector3(-9, 4, 0), Vector3(1, 8, 1), red);
    const DrawItem behind = Item(cube, Vector3(0, 12, 0), Vector3(1), red);
    const DrawItem aside = Item(cube, Vector3(12, 0.5f, 0), Vector3(1), red);

    items = {ground, inView, onTheEdge};
    light = false;
    const Pixels plain = Frame();
    EXPECT_EQ(MainDraws(), 3);
    const Vector2Int edge = At(Vector3(0, 1.5f, 3.35f));
    ASSERT_GE(edge.y, 0);
    EXPECT_TRUE(Red(plain.At(edge.x, edge.y))) << "the box cut by the view's edge is drawn";
    items = {ground, inView, onTheEdge, behind, aside, tower};
    const Pixels withHidden = Frame();
    EXPECT_EQ(MainDraws(), 3) << "behind, aside and the tower are out of view";
    EXPECT_TRUE(plain.rgba == withHidden.rgba);

    light = true;
    Frame();
    const Pixels lit = Frame();
    const Vector2Int shade = At(Vector3(-2, 0, 0)), open = At(Vector3(-2, 0, 3));
    EXPECT_LT(Brightness(lit.At(shade.x, shade.y)) + 40, Brightness(lit.At(open.x, open.y)))
        << "the unseen tower's shadow falls into the view";

    // A mesh made by hand without its bounds worked out has no sphere to
    // test: drawn wherever its origin is.
    Mesh raw;
    raw.vertices = {{11, 0.2f, -1}, {13, 0.2f, -1}, {13, 0.2f, 1}, {11, 0.2f, 1}};
    raw.normals.assign(4, Vector3(0, 1, 0));
    raw.uv.assign(4, Vector2(0));
    raw.indices = {0, 2, 1, 0, 3, 2};
    raw.EnsureSubMesh();
    items.push_back(Item(raw, Vector3(-12, 0, 0), Vector3(1), red));
    const Pixels byHand = Frame();
    const Vector2Int middle = At(Vector3(0, 0.2f, 0));
    EXPECT_TRUE(Red(byHand.At(middle.x, middle.y)));
    items.pop_back();

    // Brought into view, a left-out item is drawn in the same frame.
    items.back().model = glm::translate(Matrix4(1), Vector3(-3, 0.5f, 0));
    const Pixels moved = Frame();
    EXPECT_EQ(MainDraws(), 4);
    const Vector2Int top = At(Vector3(-3, 1, 0));
    EXPECT_TRUE(Red(moved.At(top.x, top.y)));
}

TEST(PrimitiveDetail, CoarserDetailsKeepTheShapeWithFewerTriangles) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule,
                               PrimitiveType::Cylinder}) {
        const auto full = Mesh::Primitive(type);
        EXPECT_EQ(Mesh::Primitive(type, 0), full);
        size_t last = full->triangleCount();
        for (int32_t d = 1; d < Mesh::kPrimitiveDetails; ++d) {
            const auto coarse = Mesh::Primitive(type, d);
            EXPECT_LT(coarse->triangleCount(), last) << full->name << " detail " << d;
            last = coarse->triangleCount();
            EXPECT_EQ(coarse->boundsMin, full->boundsMin) << full->name;
            EXPECT_EQ(coarse->boundsMax, full->boundsMax) << full->name;
            EXPECT_EQ(coarse->name, full->name);
        }
        EXPECT_EQ(Mesh::Primitive(type, 99), Mesh::Primitive(type, Mesh::kPrimitiveDetails - 1));
        EXPECT_EQ(Mesh::Primitive(type, -1), full);
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube, 2), Mesh::Primitive(PrimitiveType::Cube));
}

// The shared sphere next to a private copy of the same full sphere, which the
// renderer does not know as a primitive: near, both draw every triangle and
// look the same; far and small, the shared one costs fewer triangles and its
// outline still matches to within stray edge pixels.
TEST_F(ViewDetail, SmallSharedPrimitivesAreDrawnCoarserWithTheSameOutline) {
    view.view = glm::lookAt(Vector3(0, 0, -10), Vector3(0), Vector3(0, 1, 0));
    view.projection = glm::perspective(glm::radians(30.0f), 160.0f / 120.0f, 0.1f, 100.0f);
    view.position = Vector3(0, 0, -10);
    view.background = Color(0, 0, 0, 1);
    light = false;
    const auto shared = Mesh::Primitive(PrimitiveType::Sphere);
    const Mesh own = Mesh::Sphere();
    ASSERT_NE(own.id(), shared->id());
    const Color white(1, 1, 1);
    // One sphere at a time in the same place, large (radius ~ 45 pixels) and
    // small (~ 9 pixels).
    for (float size : {4.0f, 0.8f}) {
        items = {Item(*shared, Vector3(0), Vector3(size), white)};
        const Pixels a = Frame();
        const int32_t sharedTriangles = MainTriangles();
        items = {Item(own, Vector3(0), Vector3(size), white)};
        const Pixels b = Frame();
        const int32_t ownTriangles = MainTriangles();
        int32_t differ = 0, covered = 0;
        for (int32_t y = 0; y < a.height; ++y)
            for (int32_t x = 0; x < a.width; ++x) {
                const Rgba8 p = a.At(x, y), q = b.At(x, y);
                if (Brightness(q) > 30) ++covered;
                if (std::abs(Brightness(p) - Brightness(q)) > 24) ++differ;
            }
        ASSERT_GT(covered, 100) << "size " << size;
        if (size > 1) {
            EXPECT_EQ(sharedTriangles, ownTriangles);
            EXPECT_TRUE(a.rgba == b.rgba);
        } else {
            EXPECT_LT(sharedTriangles * 3, ownTriangles);
            EXPECT_LE(differ * 20, covered) << differ << " of " << covered << " pixels";
        }
    }
}

// A skinned model casts its shadow from its coarser level, whatever level the
// main pass draws: the map cannot show the difference, and a moving horse is
// cast again every frame.
TEST_F(ViewDetail, ASkinnedModelCastsFromItsCoarserLevel) {
    view.view = glm::lookAt(Vector3(0, 10, 0), Vector3(0), Vector3(0, 0, 1));
    view.projection = glm::perspective(glm::radians(45.0f), 160.0f / 120.0f, 0.1f, 50.0f);
    view.position = Vector3(0, 10, 0);
    const Mesh fine = Mesh::Sphere(0.5f, 32, 24);
    DrawItem skinned = Item(fine, Vector3(0, 1, 0), Vector3(3), Color(0.9f, 0.2f, 0.2f));
    skinned.boneCount = 1;
    skinned.boundsMin = Vector3(-0.5f);
    skinned.boundsMax = Vector3(0.5f);
    skinned.farMesh = &cube;
    skinned.farPixels = 1;  // large on screen: the main pass keeps the fine level
    bones = {Matrix4(1)};
    items = {skinned};
    Frame();
    const FrameReport& r = renderer->lastFrame();
    EXPECT_EQ(r.shadowTriangles, int32_t(cube.triangleCount()));
    EXPECT_EQ(MainTriangles(), int32_t(fine.triangleCount()));
}

}  // namespace
}  // namespace render_test
