#pragma once

// A media time as a value over a time scale (value / timescale seconds). A time scale of 0
// marks an invalid time, which reads as 0 seconds.
#include <cmath>
#include <cstdint>

namespace devices {

struct MediaTime {
    std::int64_t value = 0;
    std::int32_t timescale = 0;

    // Seconds rounded to the nearest step of the time scale.
    static MediaTime fromSeconds(double seconds, std::int32_t timescale)
    {
        if (timescale <= 0) return {};
        return {static_cast<std::int64_t>(std::llround(seconds * timescale)), timescale};
    }
    bool isValid() const { return timescale > 0; }
    double seconds() const { return timescale > 0 ? static_cast<double>(value) / timescale : 0; }
    bool operator==(const MediaTime&) const = default;
};

} // namespace devices
