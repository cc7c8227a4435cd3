// Game::BannerType: the two banner kinds, the small AdMob standard banner and
// the big 200 x 200 one (SmallBannerAd and BannerAdBehaviour show them).
#pragma once

#include <cstdint>

namespace Game {

enum class BannerType : int32_t { Small = 0, Big = 1 };

}  // namespace Game
