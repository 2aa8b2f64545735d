#pragma once

// The topic screen of a circle, pushed from a circle list with the circle's name as title: the
// organisation's newest and hottest topics under two segments, and a "发帖" button that opens
// the topic editor preset to the circle (`groupId`, `categoryId`). Set the three properties
// before the screen is pushed; made by class name too, with {"groupId", "categoryId",
// "titleName"}.
#include "circles/groups/LumoCirclesTopicPager.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"

class LumoCirclesDiscussSubjectsListViewController : public LumoCirclesTopicPager {
    LUMO_OBJECT_WITH_BASE(
        LumoCirclesDiscussSubjectsListViewController, "LumoCirclesDiscussSubjectsListViewController", LumoCirclesTopicPager)
public:
    static constexpr double kBarHeight = 44;
    static constexpr const char* kPostTitle = "发帖";
    static constexpr const char* kTopicEditorClassName = "LumoCirclesPostSubjectViewController";

    LumoCirclesDiscussSubjectsListViewController();

    foundation::Number groupId;
    foundation::Number categoryId;
    foundation::Text titleName;

    void viewDidLoad() override;
    // Opens the topic editor for the circle.
    void postSubjects();
};
BOOST_DESCRIBE_STRUCT(LumoCirclesDiscussSubjectsListViewController, (), (groupId, categoryId, titleName))
