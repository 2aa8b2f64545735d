#pragma once

// Names of the notifications a finished item posts to where it was opened from.
//
// NotificationRefreshTaskDetailState: a task item was reported done (userInfo {taskItemId}).
// NotificationRefreshManageClassDetail: a training-class item's history changed.
// NotificationCourseActivityRefresh: an activity of the activity list was finished.
// NotificationCourseDetailsRefresh: an activity of a course's details was finished, or a web
// viewer opened from it went away; the course details reload their activities (no object).
inline constexpr const char* NotificationRefreshTaskDetailState = "NotificationRefreshTaskDetailState";
inline constexpr const char* NotificationRefreshManageClassDetail = "NotificationRefreshManageClassDetail";
inline constexpr const char* NotificationCourseActivityRefresh = "NotificationCourseActivityRefresh";
inline constexpr const char* NotificationCourseDetailsRefresh = "NotificationCourseDetailsRefresh";
