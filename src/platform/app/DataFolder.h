// The data folder lives in core/ (below every module that writes the
// player's files); this header keeps the application-level name working.
#pragma once

#include "platform/core/DataFolder.h"
