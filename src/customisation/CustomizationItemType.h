// CustomizationItemType: the two kinds of items of the customisation
// catalogue: a colour for the horse's tack, or a tack model it wears.
#pragma once

#include <cstdint>

namespace Game {

enum class CustomizationItemType : int32_t { Color = 0, Rim = 1 };

}  // namespace Game
