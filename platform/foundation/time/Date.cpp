#include "platform/foundation/time/Date.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/text/Conversions.h"

#include <cmath>

namespace foundation {

Date Date::now() { return Date(Clock::now()); }

std::int64_t Date::milliseconds() const
{
    // A date made from whole milliseconds reads them back exactly despite binary fractions.
    // Dates beyond the 64-bit range saturate; a date that is not a number reads as 0.
    double ms = seconds_ * 1000.0;
    double nearest = std::round(ms);
    if (std::fabs(ms - nearest) < 1e-4)
        return truncatedInteger(nearest);
    return truncatedInteger(ms);
}

} // namespace foundation
