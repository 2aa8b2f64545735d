#pragma once

// Texts of millisecond timestamps for lists and details: fixed patterns read in China's time
// zone whatever the device's, the relative text of a moment (5分钟前, 2天后), the seconds left
// until a moment, and durations as hours, minutes and seconds (1时2分5秒). Timestamps given
// as values are read by their numeric reading (a number or its decimal text; nothing reads 0).
// "Now" is the process clock. Safe on any thread.
#include "platform/foundation/values/Value.h"

#include <cstdint>
#include <string>
#include <string_view>

class LumoSandglass {
public:
    // The zone every pattern of this class is read in.
    static constexpr const char* kTimeZone = "Asia/Shanghai";
    static constexpr const char* kDefaultFormat = "MM月dd日HH:mm:ss";

    // Now in milliseconds, fraction dropped.
    static std::int64_t timestamp();
    // The whole seconds of the millisecond value, in the pattern, in China's zone.
    static std::string dataWithTimestamp(const foundation::Value& timestamp, std::string_view format);
    // The same in "MM月dd日HH:mm:ss".
    static std::string dataWithTimestamp(const foundation::Value& timestamp);
    static std::string dataWithTime(const foundation::Value& time, std::string_view format);
    // Now in the pattern, in China's zone.
    static std::string dataWithFormat(std::string_view format);

    // How long ago or ahead the moment is, in the largest unit that fits, truncated: "1分钟前"
    // for 90 seconds ago, "10分钟后" for 10 minutes ahead; the empty text for 0 or nothing.
    // A moment in the past, even less than a second ago, reads "前"; only the future reads "后".
    static std::string passedTimeWithTimestamp(const foundation::Value& timestamp);
    // Whole seconds from now until the moment (negative when past, truncated toward zero);
    // 0 for nothing.
    static long long someTimeLeftWithTimestamp(const foundation::Value& timestamp);
    // Seconds as "1时2分5秒", parts of 0 left out; the empty text for 0 or less.
    static std::string timeStringWithSeconds(const foundation::Value& seconds);

    // A millisecond moment an instance keeps for its owner (0 until set). It is not "now": the
    // clock never changes it and no operation of the class reads it. The getter cannot share the
    // class operation's name.
    std::int64_t storedTimestamp() const { return timestamp_; }
    void setTimestamp(std::int64_t milliseconds) { timestamp_ = milliseconds; }

private:
    std::int64_t timestamp_ = 0;
};
