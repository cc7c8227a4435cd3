// VideoShowResult: how a VideoNetwork show ended (Failed 0, Skipped 1,
// Finished 2), as the SDK reports it to the ad facade's finish notification.
#pragma once

#include "platform/ads/VideoNetwork.h"

using VideoShowResult = platform::VideoShowResult;
