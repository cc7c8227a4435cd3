// InterstitialCap: the frequency cap both simulated networks share, as a
// mediation layer's would be. No interstitial in the first `firstAfter`
// seconds of the session, then at most one every `every` seconds, whichever
// network shows it; inside the cap a network answers "not ready", so the
// game's request shows nothing and play goes on. Times are the engine's
// real clock as the networks see it. Main thread only.
// Depends on: ads/AdSettings.
#pragma once

#include <algorithm>
#include <optional>

#include "platform/ads/AdSettings.h"

namespace platform {

class InterstitialCap {
  public:
    InterstitialCap(InterstitialCapSettings settings, double sessionStart)
        : settings_(settings), sessionStart_(sessionStart) {}

    bool Allows(double now) const { return now >= NextAllowed(); }
    // The earliest time the next interstitial may show.
    double NextAllowed() const {
        const double first = sessionStart_ + settings_.firstAfter;
        return lastShown_ ? std::max(first, *lastShown_ + settings_.every) : first;
    }
    void Shown(double now) { lastShown_ = now; }

    const InterstitialCapSettings& settings() const { return settings_; }

  private:
    InterstitialCapSettings settings_;
    double sessionStart_;
    std::optional<double> lastShown_;
};

}  // namespace platform
