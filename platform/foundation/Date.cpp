#include "platform/foundation/Date.h"

#include "platform/foundation/Clock.h"

#include <cmath>

namespace foundation {

Date Date::now() { return Date(Clock::now()); }

std::int64_t Date::milliseconds() const
{
    // A date made from whole milliseconds reads them back exactly despite binary fractions.
    double ms = seconds_ * 1000.0;
    double nearest = std::round(ms);
    if (std::fabs(ms - nearest) < 1e-4)
        return static_cast<std::int64_t>(nearest);
    return static_cast<std::int64_t>(std::trunc(ms));
}

} // namespace foundation
