// Frame pacing: frame N starts only once frame N-2 is finished, checked with
// fences of the test's own around heavy frames, and every frame the
// renderer draws (shown or not) ends at the window's pacer.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/gl/FramePacer.h"

namespace render_test {
namespace {

// A fragment shader slow enough on a software rasteriser that an unpaced
// queue would run several frames ahead.
constexpr const char* kVs = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
})";
constexpr const char* kFs = R"(#version 330 core
uniform float uSeed;
out vec4 fragColor;
void main() {
    float v = uSeed + gl_FragCoord.x * 0.001;
    for (int i = 0; i < 200; ++i) v = fract(sin(v * 12.9898 + float(i)) * 43758.5453);
    fragColor = vec4(v, v, v, 1.0);
})";

bool Signalled(GLsync fence) {
    GLint status = 0;
    glGetSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
    return status == GL_SIGNALED;
}

TEST_F(HeadlessRender, PacedFramesWaitForTheFrameTwoBack) {
    Open(64, 64);
    ShaderProgram slow;
    std::string error;
    ASSERT_TRUE(slow.Build(kVs, kFs, error)) << error;
    RenderTarget target;
    target.Create(256, 256, 1, 0);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);

    FramePacer pacer;  // the default bound: one frame may still be drawing
    ASSERT_EQ(pacer.maxInFlight(), 1);
    std::vector<GLsync> frames;
    constexpr int kFrames = 8;
    for (int n = 0; n < kFrames; ++n) {
        target.Bind();
        slow.Use();
        slow.Set("uSeed", float(n));
        glBindVertexArray(vao);
        for (int pass = 0; pass < 2; ++pass) glDrawArrays(GL_TRIANGLES, 0, 3);
        frames.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
        pacer.EndFrame();
        EXPECT_LE(pacer.framesInFlight(), 1) << "after frame " << n;
        if (n >= 1) {
            EXPECT_TRUE(Signalled(frames[size_t(n - 1)]))
                << "frame " << n - 1 << " unfinished as frame " << n + 1 << " starts";
        }
    }
    EXPECT_EQ(pacer.framesEnded(), uint64_t(kFrames));
    glFinish();
    for (GLsync f : frames) glDeleteSync(f);
    glDeleteVertexArrays(1, &vao);
}

TEST_F(HeadlessRender, EveryRenderedFrameEndsAtThePacer) {
    Open(96, 64);
    const uint64_t before = window->pacer().framesEnded();
    for (int i = 0; i < 5; ++i) engine->Step(1.0f / 60);
    EXPECT_EQ(window->pacer().framesEnded(), before + 5);
    // Frames whose picture nothing reads still draw render textures.
    renderer->drawsScreen(false);
    for (int i = 0; i < 3; ++i) engine->Step(1.0f / 60);
    EXPECT_EQ(window->pacer().framesEnded(), before + 8);
    EXPECT_LE(window->pacer().framesInFlight(), window->pacer().maxInFlight());
}

}  // namespace
}  // namespace render_test
