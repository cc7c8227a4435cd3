// Gathering a frame from the engine: cameras, mesh renderers with their
// materials, the directional light, particles, and the UI canvases.
#pragma once

#include "platform/render/gl/ForwardRenderer.h"

namespace platform::gl {

void GatherEngineScene(Engine& engine, ForwardRenderer& renderer, FrameScene& out);
// The live particles of every active particle system, as billboards.
void GatherParticles(Engine& engine, ForwardRenderer& renderer, SceneList& out);
void DrawEngineUi(Engine& engine, ForwardRenderer& renderer, int32_t width, int32_t height);
// Decodes and uploads the textures of the scenes still dormant behind a
// loading screen (material textures and sprites of their active objects),
// for about budgetSeconds of real time and at least one texture, so the new
// scene's first frame finds them ready. Returns how many it loaded.
int32_t WarmDormantTextures(Engine& engine, ForwardRenderer& renderer, double budgetSeconds);

}  // namespace platform::gl
