#pragma once

// The collected-course picker: the user's collected courses (personalCenter/myFavoritedCourses,
// pages of 10) under a header "共收藏了 n 门课程", with a tick per row; at most three courses in
// all, counting those the opener has attached already. "确定" pops the screen and hands the
// chosen and the removed courses to infoDataCallBlock. Made by name with `infos` (the attached
// courses) and `intSelectCount`.
#include "foundations/course/lists/LumoBaseCourseViewController.h"

#include "api/LumoNetworkRequest.h"

#include "platform/foundation/values/Number.h"

#include <functional>

class LumoLineView;

class LumoCirclesCollectionCourseViewController : public LumoBaseCourseViewController {
    LUMO_OBJECT_WITH_BASE(LumoCirclesCollectionCourseViewController, "LumoCirclesCollectionCourseViewController",
        LumoBaseCourseViewController)
public:
    using InfoDataCallBlock = std::function<void(const CourseList& chosen, const CourseList& removed)>;
    static constexpr double kHeaderHeight = 30;
    static constexpr double kHeaderLeft = 16;

    // Made with the mediator's arguments: `infos` (course dictionaries) and `intSelectCount`.
    static std::shared_ptr<LumoCirclesCollectionCourseViewController> initWithArguments(const foundation::Json& arguments);

    LumoCirclesCollectionCourseViewController();
    ~LumoCirclesCollectionCourseViewController() override;

    InfoDataCallBlock infoDataCallBlock;
    foundation::Number allcount;
    const std::shared_ptr<kit::View>& headerView() const { return headerView_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void CreateheaderView();

private:
    std::shared_ptr<kit::View> headerView_;
    LumoNetworkRequest::Transfer transfer_;
};
