#pragma once

// The courses whose title matches a typed text, as the plain paged course list (pages of 10 from
// search/searchCourseLs, the text sent as typed, an empty one too). Without a text nothing is
// sent and the list shows its empty state.
//
// In picking mode (courseCellType 1) "确定" hands the shared lists of chosen and removed
// courses back: to the last topic post editor in the stack (coursesType 1), the last topic
// detail (2), or the first screen of the stack (other values, or when the target is not in the
// stack). Their `courseInfos` and `courseInfosRemove` properties are set where the target's
// class declares them, NotificationRefreshCollectionView is posted with both lists as course
// dictionaries, and the stack pops back to the target.
#include "foundations/course/lists/LumoBaseCourseViewController.h"

#include "platform/foundation/values/Text.h"

#include <memory>

class LumoSearchCourseViewController : public LumoBaseCourseViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoSearchCourseViewController, "LumoSearchCourseViewController",
        LumoBaseCourseViewController)

    static std::shared_ptr<LumoSearchCourseViewController> initWithSearchText(const foundation::Text& searchText);

    foundation::Text searchText;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // "确定" in picking mode (LumoSearchViewController::confirmChoice); nothing otherwise.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
};
