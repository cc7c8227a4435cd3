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

// Five taps: the pixel and four bilinear taps half a texel off on the
// diagonals (each the mean of a 2 x 2 block). Where their luma spreads, the
// pixel leans towards their mean, so stair steps soften and flat areas and
// gentle gradients keep their detail. A software rasteriser runs every branch
// of a shader, so the filter keeps to one path and few taps.
const char* kFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    vec3 nw = texture(uSource, vUv + vec2(-0.5, 0.5) * uTexel).rgb;
    vec3 ne = texture(uSource, vUv + vec2(0.5, 0.5) * uTexel).rgb;
    vec3 sw = texture(uSource, vUv + vec2(-0.5, -0.5) * uTexel).rgb;
    vec3 se = texture(uSource, vUv + vec2(0.5, -0.5) * uTexel).rgb;
    float lC = Luma(c);
    vec4 l = vec4(Luma(nw), Luma(ne), Luma(sw), Luma(se));
    float lo = min(lC, min(min(l.x, l.y), min(l.z, l.w)));
    float hi = max(lC, max(max(l.x, l.y), max(l.z, l.w)));
    float edge = smoothstep(0.04, 0.16, hi - lo);
    fragColor = vec4(mix(c, (nw + ne + sw + se) * 0.25, edge * 0.8), 1.0);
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
    shader_.Set("uTexel",
                Vector2(1.0f / float(std::max(1, width)), 1.0f / float(std::max(1, height))));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace platform::gl
