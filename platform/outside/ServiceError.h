#pragma once

// The failure an outside service's client reports: a code and a message of the service's own.
// A default ServiceError is "no error".
#include <string>

namespace outside {

struct ServiceError {
    int code = 0;
    std::string message;

    explicit operator bool() const { return code != 0; }
    bool operator==(const ServiceError&) const = default;
};

} // namespace outside
