// Helpers for registering the widgets' properties: picks the setter or the
// getter out of a property's overload pair.
#pragma once

namespace platform::ui::detail {

template <typename A, typename C>
constexpr auto Setter(void (C::*method)(A)) {
    return method;
}

template <typename R, typename C>
constexpr auto Getter(R (C::*method)() const) {
    return method;
}

}  // namespace platform::ui::detail
