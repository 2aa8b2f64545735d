#pragma once

// The signed-in user's id as local storage sees it. The session record installs the provider;
// until then (and when it gives nothing) there is no user.
#include <cstdint>
#include <functional>
#include <optional>

class LumoCurrentUser {
public:
    using Provider = std::function<std::optional<std::int64_t>()>;

    static void setProvider(Provider provider);
    static std::optional<std::int64_t> userId();
};
