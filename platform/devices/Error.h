#pragma once

// The failure a device service reports: a code in the service's own numbering and a message.
// A default Error is "no error".
#include <string>

namespace devices {

struct Error {
    int code = 0;
    std::string message;

    explicit operator bool() const { return code != 0 || !message.empty(); }
    bool operator==(const Error& other) const = default;
};

} // namespace devices
