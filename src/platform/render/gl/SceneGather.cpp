#include "platform/render/gl/SceneGather.h"

namespace platform::gl {

void GatherEngineScene(Engine&, FrameScene&) {}

void DrawEngineUi(Engine&, ForwardRenderer&, int32_t, int32_t) {}

}  // namespace platform::gl
