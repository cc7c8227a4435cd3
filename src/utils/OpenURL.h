// OpenURL: opens web addresses from buttons: any address (LoadURL), or this
// game's page in the app store (RateUs, for a "rate us" button).
#pragma once

#include <string>

#include "platform/scene/Component.h"

class OpenURL : public platform::Component {
  public:
    void LoadURL(std::string url);
    void RateUs();

    // The store's details address with its query key id set to the game's identifier.
    static std::string RateAddress();
};
