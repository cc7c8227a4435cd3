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

// Five reads: the pixel and its four neighbours. Same size (SMOOTH alone),
// they are read whole (texelFetch): filtered lookups cost a software
// rasteriser about twice as much, and this pass touches every pixel.
// Upscaling (UPSCALE), they are filtered lookups one source texel apart, and
// the contrast-adaptive sharpen weighs the neighbours negatively by how much
// room the local range leaves before clipping: flat detail is sharpened most,
// strong edges least. With SMOOTH as well, pixels on a strong luma step lean
// towards the neighbours' mean instead. Every path of a shader is paid for
// there, so each variant keeps to one path and few reads.
const char* kFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform sampler2D uOverlay;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
#ifdef UPSCALE
    vec2 texel = 1.0 / vec2(textureSize(uSource, 0));
    vec3 c = texture(uSource, vUv).rgb;
    vec3 n = texture(uSource, vUv + vec2(0.0, texel.y)).rgb;
    vec3 s = texture(uSource, vUv - vec2(0.0, texel.y)).rgb;
    vec3 e = texture(uSource, vUv + vec2(texel.x, 0.0)).rgb;
    vec3 w = texture(uSource, vUv - vec2(texel.x, 0.0)).rgb;
#else
    ivec2 last = textureSize(uSource, 0) - 1;
    ivec2 q = min(ivec2(gl_FragCoord.xy), last);
    vec3 c = texelFetch(uSource, q, 0).rgb;
    vec3 n = texelFetch(uSource, min(q + ivec2(0, 1), last), 0).rgb;
    vec3 s = texelFetch(uSource, max(q - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uSource, min(q + ivec2(1, 0), last), 0).rgb;
    vec3 w = texelFetch(uSource, max(q - ivec2(1, 0), ivec2(0)), 0).rgb;
#endif
    vec3 outColour = c;
#ifdef UPSCALE
    vec3 lo3 = min(c, min(min(n, s), min(e, w)));
    vec3 hi3 = max(c, max(max(n, s), max(e, w)));
    vec3 amount = sqrt(clamp(min(lo3, 1.0 - hi3) / max(hi3, vec3(1.0 / 255.0)), 0.0, 1.0));
    // -1/8 .. -1/5 of each neighbour: the strength the view's loss of detail asks for.
    vec3 weight = amount * -0.17;
    outColour = clamp((c + (n + s + e + w) * weight) / (1.0 + 4.0 * weight), 0.0, 1.0);
#endif
#ifdef SMOOTH
    float lC = Luma(c);
    vec4 l = vec4(Luma(n), Luma(s), Luma(e), Luma(w));
    float lo = min(lC, min(min(l.x, l.y), min(l.z, l.w)));
    float hi = max(lC, max(max(l.x, l.y), max(l.z, l.w)));
    float edge = smoothstep(0.04, 0.16, hi - lo);
    outColour = mix(outColour, (n + s + e + w) * 0.25, edge * 0.8);
#endif
    ivec2 o = min(ivec2(gl_FragCoord.xy), textureSize(uOverlay, 0) - 1);
    vec4 ui = texelFetch(uOverlay, o, 0);
    fragColor = vec4(ui.rgb + (1.0 - ui.a) * outColour, 1.0);
})";

std::string WithDefines(bool upscale, bool smooth) {
    std::string s(kFs);
    std::string lines;
    if (upscale) lines += "#define UPSCALE\n";
    if (smooth) lines += "#define SMOOTH\n";
    return s.insert(s.find('\n') + 1, lines);
}

}  // namespace

PostFilter::~PostFilter() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PostFilter::Init(std::string& error) {
    for (int upscale = 0; upscale < 2; ++upscale)
        for (int smooth = 0; smooth < 2; ++smooth) {
            if (!upscale && !smooth) continue;
            ShaderProgram& p = programs_[upscale][smooth];
            if (!p.Build(kVs, WithDefines(upscale, smooth).c_str(), error)) return false;
            p.Use();
            p.Set("uSource", 0);
            p.Set("uOverlay", 1);
        }
    const uint8_t transparent[4] = {0, 0, 0, 0};
    clear_.Create(1, 1, transparent, false);
    glGenVertexArrays(1, &vao_);
    return true;
}

void PostFilter::Draw(GLuint source, bool smooth, bool upscale, GLuint overlay) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    programs_[upscale ? 1 : 0][smooth || !upscale ? 1 : 0].Use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, overlay ? overlay : clear_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace platform::gl
