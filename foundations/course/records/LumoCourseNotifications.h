#pragma once

// Names of the notifications the course screens post and observe; those of a finished item come
// from the flow's own list.
//
// NotificationSendReaded: a course was newly marked read (object: the screen that marked it);
// lists and the course page reload so its title turns grey.
#include "foundations/activity/LumoFlowNotifications.h"

inline constexpr const char* NotificationSendReaded = "NotificationSendReaded";
