#pragma once

// The demo data's dates, filled from the walk's clock as each answer leaves the demo service, so
// whatever day the demo runs on its newest items are minutes or days old, its events lie ahead
// and a class's sign-ins fall inside its dates. A date is a mark in an answer's text:
//   {{time:EXPR}}     the moment as milliseconds since 1970 (a JSON number: when the mark stands
//                     in quotes, "{{time:-2h}}", the quotes go with it);
//   {{date:EXPR}}     its day as the client writes one, "12月20日";
//   {{weekday:EXPR}}  its weekday, "周六";
//   {{year:EXPR}}     its year, "2026".
// EXPR is "now" or offsets from now, each a sign, a number and a unit (d days, h hours, m
// minutes), as in "-3d", "-1d-2h" or "+30m"; offsets in days may be followed by a time of day,
// "-3d 09:30", which names that day's 09:30. Days and times of day are China's (UTC+8), as the
// client reads every date. Safe on any thread.
#include <optional>
#include <string>
#include <string_view>

namespace DemoServiceDates {

// The zone of the demo's days and times of day, by its identifier.
inline constexpr const char* kZone = "Asia/Shanghai";

// The text with every date mark filled for the moment `now` (seconds since 1970); the marks of
// a faulty text stay as they are.
std::string fill(std::string text, double now);
// The first faulty date mark of the text with the reason ("{{time:-3x}}: unknown unit x"), or
// nothing when every mark can be filled.
std::optional<std::string> fault(std::string_view text);
// The moment of an expression (milliseconds since 1970), or nothing when it is faulty.
std::optional<long long> moment(std::string_view expression, double now, std::string* why = nullptr);

} // namespace DemoServiceDates
