// Data assets and their database live in scene/, beside the engine that owns
// them; content files fill them, and this header keeps the content-level
// name working.
#pragma once

#include "platform/scene/DataAsset.h"
