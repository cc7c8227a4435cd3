// Files that content names (textures, sounds, meshes) stay inside the content
// folder and are regular files, checked when content is validated and again
// when the file is read; and a file may not plan more objects than the budget,
// however its prefabs fan out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/app/ContentFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// A content folder with a good texture beside a FIFO, a folder and a device
// link under names that look like textures.
class ContentFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("content_files_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "textures/dir.png");
        fs::create_directories(root / "assets");
        std::ofstream(root / "textures/ok.png") << "png";
        ASSERT_EQ(mkfifo((root / "textures/fifo.png").c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", root / "textures/zero.png");
    }
    void TearDown() override { fs::remove_all(root); }

    // A scene whose one object shows the texture.
    static std::string ImageScene(const std::string& texture) {
        return R"({"objects": [{"name": "A", "components": [{"type": "UI::Image",
                   "fields": {"sprite": {"texture": ")" +
               texture + R"("}}}]}]})";
    }

    fs::path root;
};

TEST_F(ContentFiles, ValidationNamesEachBadFileWithItsLocation) {
    Engine engine;
    ContentLoader& loader = ContentLoader::Install(engine, root.string());
    const struct {
        const char* texture;
        const char* message;
    } cases[] = {
        {"../../../../../../../../etc/passwd", "must not contain '.' or '..'"},
        {"/dev/zero", "must be relative to the content folder"},
        {"textures\\\\ok.png", "must use '/' between folders"},
        {"textures/fifo.png", "not a regular file"},
        {"textures/zero.png", "not a regular file"},
        {"textures/dir.png", "a folder, not a file"},
        {"textures/missing.png", "no such file in the content folder"},
    };
    for (auto& c : cases) {
        const auto errors = loader.ValidateSceneText(ImageScene(c.texture), "scenes/T.json");
        ASSERT_EQ(errors.size(), 1u) << c.texture << "\n" << FormatErrors(errors);
        EXPECT_EQ(errors[0].file, "scenes/T.json");
        EXPECT_EQ(errors[0].location, "/objects/0/components/0/fields/sprite/texture");
        EXPECT_NE(errors[0].message.find("field 'texture' of UI::Sprite: bad content file"),
                  std::string::npos)
            << errors[0].ToString();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
    }
    EXPECT_TRUE(loader.ValidateSceneText(ImageScene("textures/ok.png"), "scenes/T.json").empty());
    EXPECT_TRUE(loader.ValidateSceneText(ImageScene(""), "scenes/T.json").empty());

    // Data assets are checked against their own folder (sounds/, meshes/, textures/).
    std::ofstream(root / "assets/Hum.json")
        << R"({"type": "Audio::AudioClip", "fields": {"file": "../textures/ok.png"}})";
    std::ofstream(root / "assets/Skin.json")
        << R"({"type": "Render::Material", "fields": {"texture": "ok.png"}})";
    const auto hum = loader.ValidateAsset("Hum");
    ASSERT_EQ(hum.size(), 1u) << FormatErrors(hum);
    EXPECT_EQ(hum[0].location, "/fields/file");
    EXPECT_NE(hum[0].message.find("(sounds/../textures/ok.png)"), std::string::npos)
        << hum[0].ToString();
    EXPECT_TRUE(loader.ValidateAsset("Skin").empty()) << FormatErrors(loader.ValidateAsset("Skin"));
}

TEST_F(ContentFiles, ReadersRefuseWhatValidationWouldAndNeverBlock) {
    ContentFolder::SetOverride(root.string());
    LogCapture log;
    for (const char* file : {"../textures/ok.png", "/dev/zero", "../textures/fifo.png"}) {
        AudioClip clip;
        clip.name("Hum");
        clip.file = file;
        EXPECT_FALSE(clip.Load()) << file;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("bad sound path '/dev/zero'"));
    for (const char* mesh : {"../../../../etc/passwd", "/dev/zero", "../textures/fifo.png"})
        EXPECT_EQ(Mesh::Load(mesh), nullptr) << mesh;
    EXPECT_TRUE(log.Contains("Mesh: bad mesh path '/dev/zero'"));
    // Inside the folder, a FIFO is refused at once rather than waited on.
    fs::create_directories(root / "meshes");
    ASSERT_EQ(mkfifo((root / "meshes/pipe.obj").c_str(), 0600), 0);
    EXPECT_EQ(Mesh::Load("pipe.obj"), nullptr);
    EXPECT_TRUE(log.Contains("not a regular file"));
    ContentFolder::SetOverride("");
}

// prefabs/f0.json places f1 twice, f1 places f2 twice, ... : 2^levels objects.
std::shared_ptr<MemorySource> FanOut(int levels) {
    auto files = std::make_shared<MemorySource>();
    for (int i = 0; i < levels; ++i) {
        const std::string next = "f" + std::to_string(i + 1);
        files->Set("prefabs/f" + std::to_string(i) + ".json",
                   R"({"name": "N", "children": [{"prefab": ")" + next + R"("}, {"prefab": ")" +
                       next + R"("}]})");
    }
    files->Set("prefabs/f" + std::to_string(levels) + ".json", R"({"name": "Leaf"})");
    return files;
}

TEST(ContentBudget, AFanOutOfPrefabsIsRefusedWhilePlanning) {
    {
        // 2^11 objects: within the budget.
        Engine engine;
        ContentLoader& loader = ContentLoader::Install(engine, FanOut(10));
        EXPECT_TRUE(
            loader.ValidateSceneText(R"({"objects": [{"prefab": "f0"}]})", "scenes/T.json").empty());
    }
    // 2^19 objects (the check stops at the budget, so this stays small).
    Engine engine;
    ContentLoader& loader = ContentLoader::Install(engine, FanOut(18));
    const auto errors =
        loader.ValidateSceneText(R"({"objects": [{"prefab": "f0"}]})", "scenes/T.json");
    ASSERT_FALSE(errors.empty());
    bool budget = false;
    for (auto& e : errors)
        budget |= e.message.find("would create more than 100000 objects") != std::string::npos;
    EXPECT_TRUE(budget) << FormatErrors(errors);
    Scene scene(0, "T");
    std::vector<ContentError> built;
    EXPECT_FALSE(loader.BuildSceneFromText(R"({"objects": [{"prefab": "f0"}]})", "scenes/T.json",
                                           scene, built));
    EXPECT_EQ(scene.rootCount(), 0u);
}

}  // namespace
