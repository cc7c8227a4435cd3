// The content folder lives in core/ (below every module that reads files);
// this header keeps the application-level name working.
#pragma once

#include "platform/core/ContentFolder.h"
