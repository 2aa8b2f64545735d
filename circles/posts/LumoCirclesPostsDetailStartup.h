#pragma once

// Makes the post detail known by name: the class registry and the screen maker of
// "LumoCirclesDiscussDetailViewController" ({"subjectId", "viewType", "info", "topicInfo"}).
// Done at start-up; registerScreens may be called again (tests forget the makers between cases).
class LumoCirclesPostsDetailStartup {
public:
    static bool registerScreens();
};
