// The quality levels' table, on its own: the command line's --quality reads
// it in the horsegame executable, which links no renderer.
#include "platform/render/RenderSettings.h"

namespace platform {

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> list = {
        // Multisampling costs a software rasteriser (and a phone's fill rate)
        // far more than one smoothing pass, so High smooths edges as the 3D
        // view is copied into the frame.
        // Low is the level for speed, and every level draws the 3D view at the
        // window's full size (the dynamic resolution aside): a scaled copy
        // costs a full screen of fragments. Low saves in the shading instead:
        // one shadow lookup, no highlights, a model's coarser level sooner (a
        // skinned vertex costs a software rasteriser several plain ones).
        {"Low", 1, 512, 25, false, false, 4.0f, false},
        {"Medium", 1, 1024, 50, true, false},
        {"High", 1, 2048, 80, true, true},
    };
    return list;
}

}  // namespace platform
