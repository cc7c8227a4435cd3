// AdSettings: how the simulated ad networks behave, read from
// content/settings/ads.json: how long a load takes, how often it is filled,
// how long a rewarded video plays, what a shown ad does, and which ids each
// network knows (a request with an unknown id is never filled, as with a real
// network). A file that cannot be used is refused whole with a message naming
// the file and the key; the networks then keep the built-in values.
//
//   {"admob": {"appId": "...", "units": ["..."], "loadDelay": 1, "fillRate": 1,
//              "videoLength": 5, "show": "player"},
//    "videoNetwork": {"gameId": "...", "defaultPlacement": "video",
//              "placements": ["video", "rewardedVideo"], "loadDelay": 1,
//              "fillRate": 1, "retryDelay": 10, "videoLength": 5, "show": "player"},
//    "interstitialCap": {"firstAfter": 60, "every": 120},
//    "seed": 0}
//
// The interstitial cap is one for both networks, as a mediation layer's
// would be: no interstitial in the first `firstAfter` seconds of a session,
// then at most one every `every` seconds, whichever network shows it.
//
// Depends on: nlohmann-json, fmt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the next shown ad does: "player" waits for the player (a rewarded
// video finishes when its time is up and is skipped when closed early; an
// interstitial ends when closed); "finish", "skip" and "fail" end it so at
// once; "empty" leaves the network with nothing to show until another
// outcome is chosen.
enum class AdShowOutcome : int32_t { Player = 0, Finish = 1, Skip = 2, Fail = 3, Empty = 4 };

const char* AdShowOutcomeName(AdShowOutcome outcome);
// False for a name that is none of the above.
bool ParseAdShowOutcome(std::string_view name, AdShowOutcome& out);

struct SimulatedNetworkSettings {
    std::string appId;             // application or game id; empty accepts any
    std::vector<std::string> ids;  // ad units or placements; empty accepts any
    double loadDelay = 1;          // real seconds from a request to its answer
    double fillRate = 1;           // chance that a load is filled, 0..1
    double videoLength = 5;        // real seconds a rewarded video plays
    double retryDelay = 10;        // real seconds before a failed placement loads again
    AdShowOutcome show = AdShowOutcome::Player;
};

// Real seconds; 0 for either means no limit of that kind.
struct InterstitialCapSettings {
    double firstAfter = 0;  // none before this long after the session starts
    double every = 0;       // at least this long between two interstitials
};

struct AdSettings {
    SimulatedNetworkSettings admob;
    SimulatedNetworkSettings videoNetwork{"", {"video", "rewardedVideo"}};
    std::string defaultPlacement = "video";
    InterstitialCapSettings interstitialCap;
    uint32_t seed = 0;  // 0: a different draw every run

    static constexpr const char* kFile = "settings/ads.json";
    // A larger file is refused unread (the shipped one is a few hundred bytes).
    static constexpr size_t kMaxBytes = size_t(1) << 20;

    // On failure `error` says what is wrong and `out` is unchanged.
    static bool Parse(std::string_view text, AdSettings& out, std::string& error);
    static bool Load(const std::string& path, AdSettings& out, std::string& error);
};

}  // namespace platform
