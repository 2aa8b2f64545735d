#pragma once

// "我参与的": the assessments the user has taken part in (list type 1); a card opens the user's
// report of that assessment, made by class name.
#include "assessment/home/LumoAssessmentListPageViewController.h"

class LumoMyJoinAssessmentListViewController : public LumoAssessmentListPageViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoMyJoinAssessmentListViewController, "LumoMyJoinAssessmentListViewController",
        LumoAssessmentListPageViewController)

    static constexpr unsigned long long kListType = 1;
    static constexpr const char* kReportClassName = "LumoNewAssessmentResultReportViewController";

    LumoMyJoinAssessmentListViewController() = default;

    unsigned long long assessmentListType() const override { return kListType; }
    void openAssessment(const std::shared_ptr<LumoAssessmentHomeListInfo>& record) override;
};
