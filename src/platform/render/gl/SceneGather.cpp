#include "platform/render/gl/SceneGather.h"

#include "platform/render/gl/ParticleSystem.h"

namespace platform::gl {

void GatherParticles(Engine& engine, ForwardRenderer& renderer, SceneList& out) {
    for (ParticleSystem* ps : engine.FindAll<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled()) continue;
        const GLuint texture = ps->texture.empty() ? 0 : renderer.textures().FromFile(ps->texture);
        for (const auto& p : ps->particles())
            out.billboards.push_back({p.position, ps->SizeOf(p), ps->ColorOf(p), texture});
    }
}

void GatherEngineScene(Engine& engine, ForwardRenderer& renderer, FrameScene& out) {
    GatherParticles(engine, renderer, out.scene);
}

void DrawEngineUi(Engine&, ForwardRenderer&, int32_t, int32_t) {}

}  // namespace platform::gl
