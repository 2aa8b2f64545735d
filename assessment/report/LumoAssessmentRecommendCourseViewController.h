#pragma once

// "推荐课程": the paged course list recommended for one level item, pages of 10.
#include "foundations/course/lists/LumoBaseThemeCourseViewController.h"

#include "platform/foundation/values/Value.h"

class LumoAssessmentRecommendCourseViewController : public LumoBaseThemeCourseViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoAssessmentRecommendCourseViewController, "LumoAssessmentRecommendCourseViewController",
        LumoBaseThemeCourseViewController)

    // The level item whose courses are listed.
    foundation::Value capabilityDefineId;

    LumoAssessmentRecommendCourseViewController() = default;
    static std::shared_ptr<LumoAssessmentRecommendCourseViewController> initWithCapabilityDefineId(
        const foundation::Value& capabilityDefineId);

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};
