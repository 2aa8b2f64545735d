#pragma once

// Names of the notifications the course screens post and observe.
//
// NotificationSendReaded: a course was newly marked read (object: the screen that marked it);
// lists and the course page reload so its title turns grey.
// NotificationRefreshTaskDetailState: a task item was reported done (userInfo {taskItemId}).
// NotificationRefreshManageClassDetail: a training-class item's history changed.
// NotificationCourseActivityRefresh: an activity of the activity list was finished through a course.
inline constexpr const char* NotificationSendReaded = "NotificationSendReaded";
inline constexpr const char* NotificationRefreshTaskDetailState = "NotificationRefreshTaskDetailState";
inline constexpr const char* NotificationRefreshManageClassDetail = "NotificationRefreshManageClassDetail";
inline constexpr const char* NotificationCourseActivityRefresh = "NotificationCourseActivityRefresh";
// NotificationCourseDetailsRefresh: a web viewer opened from a course's activity went away; the
// course details reload their activities (no object).
inline constexpr const char* NotificationCourseDetailsRefresh = "NotificationCourseDetailsRefresh";
