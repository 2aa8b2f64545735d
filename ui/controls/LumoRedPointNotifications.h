#pragma once

// The names of the red-point notifications. Each carries a dictionary {objType: page code,
// objId: object id} as its object:
// - NotificationCreateRedPoint: a push record of the page code was stored; segments of that
//   page show a red point while such a record exists.
// - NotificationRemoveSegmentVCRedPoint: the page was opened; its segments drop their point.
// - NotificationRemoveRedPoint: posted after the one above; the tab bar recounts its badges.
namespace LumoRedPointNotifications {
inline constexpr const char* NotificationCreateRedPoint = "NotificationCreateRedPoint";
inline constexpr const char* NotificationRemoveSegmentVCRedPoint = "NotificationRemoveSegmentVCRedPoint";
inline constexpr const char* NotificationRemoveRedPoint = "NotificationRemoveRedPoint";
} // namespace LumoRedPointNotifications
