/*
 * Hands addresses to the platform to open; RateUs builds the store address first and then takes
 * the same path through LoadURL.
 */
#include "utils/OpenURL.h"

#include "platform/app/Application.h"
#include "platform/core/TypeRegistry.h"

void OpenURL::LoadURL(std::string url) {
    platform::Application::OpenURL(url);
}

std::string OpenURL::RateAddress() {
    const std::string store = platform::Application::storeDetailsAddress();
    // An address that already has a query gets "&id=" appended, one without gets "?id=", so the
    // query stays well formed.
    const char joiner = store.find('?') == std::string::npos ? '?' : '&';
    return store + joiner + "id=" + platform::Application::identifier();
}

void OpenURL::RateUs() {
    LoadURL(RateAddress());
}

void RegisterOpenURL(platform::TypeRegistry& registry) {
    platform::RegisterType<OpenURL>(registry, "OpenURL")
        .Base<platform::Component>()
        .Operation("LoadURL", &OpenURL::LoadURL)
        .Operation("RateUs", &OpenURL::RateUs)
        .Done();
}
