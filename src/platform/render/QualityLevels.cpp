// The quality levels' table, on its own: the command line's --quality reads
// it in the horsegame executable, which links no renderer.
#include "platform/render/RenderSettings.h"

namespace platform {

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> list = {
        // Multisampling costs a software rasteriser (and a phone's fill rate)
        // far more than one smoothing pass, so High smooths edges after drawing.
        // Low draws a model's coarser level sooner: it is the level for speed,
        // and a skinned vertex costs a software rasteriser several plain ones.
        {"Low", 0.75f, 1, 512, 25, false, false, 4.0f},
        {"Medium", 1.0f, 1, 1024, 50, true, false},
        {"High", 1.0f, 1, 2048, 80, true, true},
    };
    return list;
}

}  // namespace platform
