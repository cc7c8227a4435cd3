#include "platform/audio/AudioClip.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

static const bool registered = RegisterType<AudioClip>("Audio::AudioClip")
                                   .Base<DataAsset>()
                                   .Field("file", &AudioClip::file)
                                   .Done();

}  // namespace platform
