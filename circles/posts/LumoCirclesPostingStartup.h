#pragma once

// Makes circle posting known by name: the class registry and the screen makers of
// "LumoCirclesPostSubjectViewController" ({enterType, viewType, groupId, groupId_, groupStr,
// publishType, categoryId, classId}), "LumoCirclesTopicEditViewController" ({subjectInfo,
// enterType}), "LumoCirclesVoteTableViewController" ({enterType, publishType, groupId_}) and
// "LumoCirclesCollectionCourseViewController" ({infos, intSelectCount}). Done at start-up;
// registerScreens may be called again (tests forget the makers between cases).
class LumoCirclesPostingStartup {
public:
    static bool registerScreens();
};
