#include "platform/render/gl/PostFilter.h"

namespace platform::gl {
namespace {

// One triangle that covers the screen.
const char* kVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

const char* kFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 centre = texture(uSource, vUv).rgb;
    float lNW = Luma(texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lNE = Luma(texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lSW = Luma(texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lSE = Luma(texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float lC = Luma(centre);
    float lo = min(lC, min(min(lNW, lNE), min(lSW, lSE)));
    float hi = max(lC, max(max(lNW, lNE), max(lSW, lSE)));
    // Flat areas (most of the picture) keep their pixel.
    if (hi - lo < max(0.05, hi * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    // The edge runs across the steepest luma change; sample along it.
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uSource, vUv - dir * (1.0 / 6.0)).rgb +
                       texture(uSource, vUv + dir * (1.0 / 6.0)).rgb);
    vec3 far = 0.5 * near + 0.25 * (texture(uSource, vUv - dir * 0.5).rgb +
                                    texture(uSource, vUv + dir * 0.5).rgb);
    // The wide blend crosses into another surface when its luma leaves the range.
    float lFar = Luma(far);
    fragColor = vec4((lFar < lo || lFar > hi) ? near : far, 1.0);
})";

}  // namespace

PostFilter::~PostFilter() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PostFilter::Init(std::string& error) {
    if (!shader_.Build(kVs, kFs, error)) return false;
    glGenVertexArrays(1, &vao_);
    shader_.Use();
    shader_.Set("uSource", 0);
    return true;
}

void PostFilter::Smooth(GLuint source, int32_t width, int32_t height) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    shader_.Use();
    shader_.Set("uTexel", Vector2(1.0f / float(std::max(1, width)), 1.0f / float(std::max(1, height))));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace platform::gl
