// The render settings and temporary textures of one engine (internal to the
// render model: game code uses QualitySettings, RenderSettings and
// RenderTexture). Without a running engine a process-wide fallback is used.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Engine.h"

namespace platform {

class RenderTexturePool {
  public:
    RenderTexture* Get(int32_t width, int32_t height, int32_t depthBits);
    void Release(RenderTexture* texture);
    std::vector<RenderTexture*> All() const;

  private:
    std::vector<std::unique_ptr<RenderTexture>> textures_;
};

class RenderState : public EngineModule {
  public:
    int32_t qualityLevel = QualitySettings::kDefaultLevel;
    int32_t forcedLevel = -1;  // the command line's level, over the player's
    ShadowQuality shadows = ShadowQuality::All;
    Color ambient = RenderSettings::kDefaultAmbient;
    RenderTexturePool temporaries;

    // The running engine's state (added on first use).
    static RenderState& Current();
};

}  // namespace platform
