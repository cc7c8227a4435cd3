// JumpSlider: marks the run's timing slider so scenes and tools can find it;
// it has no behaviour of its own.
#pragma once

#include "platform/scene/Component.h"

class JumpSlider : public platform::Component {};
