// BrixKeys: the caller keys of the settings entries. The mixed case is part of
// the stored format; values already on a device are found only under these.
#pragma once

#include <string>

class BrixKeys {
  public:
    static inline std::string ENABLE_SHADOWS_KEY = "useSHadOWS";     // bool
    static inline std::string GRAPHICS_LEVEL_KEY = "graphicsLEveL";  // int
    static inline std::string CONTROLS_TYPE_KEY = "controlsType";    // int
    static inline std::string ENABLE_SOUND_KEY = "useSOunD";         // bool
    static inline std::string ENABLE_MUSIC_KEY = "usEMUsIc";         // bool
    // The 3D view's resolution: 0 Auto, then 100 %, 85 %, 70 %, 50 %.
    static inline std::string RESOLUTION_KEY = "viEWResOLUtioN";     // int
    static inline std::string BATTERY_SAVING_KEY = "baTTerYSAvinG";  // bool
};
