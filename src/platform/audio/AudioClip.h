// AudioClip: a sound, named by its file under content/sounds. Registered as
// the data asset type "Audio::AudioClip" with the field "file".
//
// This is the part of the audio module's clip that the UI code needs while
// the module itself is built elsewhere: it holds no samples and decodes
// nothing. The audio module's AudioClip replaces it as it is.
#pragma once

#include <string>

#include "platform/content/DataAsset.h"

namespace platform {

class AudioClip : public DataAsset {
  public:
    std::string file;  // under content/sounds ("click.wav")
};

}  // namespace platform
