// The shader program cache: a first build writes the driver's binary, a
// later build (a second start) links from it, and a file that is damaged,
// cut short, made by another driver or from other sources is passed over
// with a log line, the program compiled and the file written again. Every
// program is drawn with, so a cache that hands back a broken program fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/app/Window.h"
#include "platform/core/Log.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/ProgramCache.h"

namespace platform::gl {
namespace {

namespace fs = std::filesystem;

// A full-screen triangle from the vertex index, in the colour asked for.
constexpr const char* kVs = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
})";
constexpr const char* kFs = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; })";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ProgramCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowSettings s;
        s.headless = true;
        s.width = 8;
        s.height = 8;
        std::string error;
        window = Window::Open(s, &error);
        ASSERT_TRUE(window) << error;
        if (!ProgramCache::Supported()) GTEST_SKIP() << "the driver keeps no program binaries";
        folder = (fs::temp_directory_path() / ("program-cache-" + std::to_string(getpid()))).string();
        fs::remove_all(folder);
        ProgramCache::SetFolder(folder + "/shader-cache");
        ProgramCache::ResetStats();
        glGenVertexArrays(1, &vao);
        target.Create(4, 4, 1, 0);
    }
    void TearDown() override {
        if (vao) glDeleteVertexArrays(1, &vao);
        ProgramCache::SetFolder("");
        if (!folder.empty()) fs::remove_all(folder);
    }
    // Builds the program and draws with it: the colour it gives.
    Rgba8 BuildAndDraw(const char* fs, Vector4 color = {1, 0.5f, 0, 1}) {
        ShaderProgram program;
        std::string error;
        EXPECT_TRUE(program.Build(kVs, fs, error)) << error;
        target.Bind();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        program.Use();
        program.Set("uColor", color);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        return target.Read().At(1, 1);
    }
    std::string File(const char* fs = kFs) const { return ProgramCache::FileFor(kVs, fs); }

    std::unique_ptr<Window> window;
    std::string folder;
    GLuint vao = 0;
    RenderTarget target;
    const Rgba8 orange{255, 128, 0, 255};
};

TEST_F(ProgramCacheTest, FirstBuildWritesTheFileAndTheNextLinksFromIt) {
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(BuildAndDraw(kFs), orange);
    EXPECT_EQ(ProgramCache::stats().compiled, 1);
    EXPECT_EQ(ProgramCache::stats().written, 1);
    ASSERT_TRUE(fs::exists(File()));
    const std::string first = ReadAll(File());

    EXPECT_EQ(BuildAndDraw(kFs, {0, 0, 1, 1}), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(ProgramCache::stats().loaded, 1);
    EXPECT_EQ(ProgramCache::stats().compiled, 1) << "the second build compiled again";
    EXPECT_EQ(ReadAll(File()), first) << "a file that was used is left as it is";

    // Other sources have a file of their own; the first stays.
    const char* otherFs = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor.bgra; })";
    EXPECT_NE(File(otherFs), File());
    EXPECT_EQ(BuildAndDraw(otherFs), (Rgba8{0, 128, 255, 255}));
    EXPECT_EQ(ProgramCache::stats().written, 2);
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(ProgramCacheTest, BadFilesAreIgnoredWithALogLineAndWrittenAgain) {
    BuildAndDraw(kFs);
    const std::string good = ReadAll(File());
    ASSERT_GT(good.size(), 64u);
    const std::string driver = ProgramCache::DriverDescription();
    const size_t driverAt = good.find(driver);
    ASSERT_NE(driverAt, std::string::npos);
    const size_t binaryAt = good.size() - good.size() / 4;

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    flipped[binaryAt] = char(flipped[binaryAt] ^ 0x5a);
    std::string otherDriver = good;
    otherDriver[driverAt] = otherDriver[driverAt] == 'X' ? 'Y' : 'X';
    std::string longer = good + "tail";
    std::string badMagic = good;
    badMagic[0] = 'x';
    const Case cases[] = {
        {"empty", ""},
        {"truncated in the header", good.substr(0, 10)},
        {"truncated in the binary", good.substr(0, good.size() / 2)},
        {"one byte of the binary changed", flipped},
        {"made by another driver", otherDriver},
        {"bytes after the program", longer},
        {"not a cache file", badMagic},
        {"text", "this is not a program binary at all\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(File(), c.bytes);
        ProgramCache::ResetStats();
        LogCapture log;
        EXPECT_EQ(BuildAndDraw(kFs), orange);
        EXPECT_EQ(ProgramCache::stats().rejected, 1);
        EXPECT_EQ(ProgramCache::stats().loaded, 0);
        EXPECT_EQ(ProgramCache::stats().written, 1);
        EXPECT_TRUE(log.Contains(File())) << "the log line names the file";
        // Rewritten: the next build links from it.
        ProgramCache::ResetStats();
        EXPECT_EQ(BuildAndDraw(kFs), orange);
        EXPECT_EQ(ProgramCache::stats().loaded, 1);
    }
}

TEST_F(ProgramCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheCache) {
    // The cache folder's place is taken by a file: nothing can be written there.
    fs::create_directories(folder);
    WriteAll(folder + "/shader-cache", "a file, not a folder");
    LogCapture log;
    EXPECT_EQ(BuildAndDraw(kFs), orange);
    EXPECT_EQ(BuildAndDraw(kFs), orange);
    EXPECT_EQ(ProgramCache::stats().written, 0);
    EXPECT_EQ(ProgramCache::stats().compiled, 2);
    EXPECT_TRUE(log.Contains("not written"));
}

TEST(ProgramCacheOff, WithoutAFolderNothingIsWritten) {
    WindowSettings s;
    s.headless = true;
    s.width = 8;
    s.height = 8;
    std::string error;
    auto window = Window::Open(s, &error);
    ASSERT_TRUE(window) << error;
    ProgramCache::SetFolder("");
    ProgramCache::ResetStats();
    ShaderProgram program;
    ASSERT_TRUE(program.Build(kVs, kFs, error)) << error;
    EXPECT_EQ(ProgramCache::stats().compiled, 0);
    EXPECT_EQ(ProgramCache::stats().written, 0);
    EXPECT_EQ(ProgramCache::FileFor(kVs, kFs), "");
}

}  // namespace
}  // namespace platform::gl
