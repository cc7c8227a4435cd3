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

// Five texels: the pixel and its four neighbours, read whole (texelFetch):
// filtered lookups cost a software rasteriser about twice as much, and this
// pass touches every pixel. Where their luma spreads, the pixel leans towards
// the neighbours' mean, so stair steps soften while flat areas and gentle
// gradients keep their detail. Every path of a shader is paid for there, so
// the filter keeps to one path and few reads.
const char* kFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 last = textureSize(uSource, 0) - 1;
    ivec2 q = min(ivec2(vUv * vec2(last + 1)), last);
    vec3 c = texelFetch(uSource, q, 0).rgb;
    vec3 n = texelFetch(uSource, min(q + ivec2(0, 1), last), 0).rgb;
    vec3 s = texelFetch(uSource, max(q - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uSource, min(q + ivec2(1, 0), last), 0).rgb;
    vec3 w = texelFetch(uSource, max(q - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lC = Luma(c);
    vec4 l = vec4(Luma(n), Luma(s), Luma(e), Luma(w));
    float lo = min(lC, min(min(l.x, l.y), min(l.z, l.w)));
    float hi = max(lC, max(max(l.x, l.y), max(l.z, l.w)));
    float edge = smoothstep(0.04, 0.16, hi - lo);
    fragColor = vec4(mix(c, (n + s + e + w) * 0.25, edge * 0.8), 1.0);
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

void PostFilter::Smooth(GLuint source) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    shader_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace platform::gl
