#pragma once

// "所有测评": every assessment open to the user (list type 2); a card opens the assessment's
// introduction.
#include "assessment/home/LumoAssessmentListPageViewController.h"

class LumoAllAssessmentListViewController : public LumoAssessmentListPageViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoAllAssessmentListViewController, "LumoAllAssessmentListViewController",
        LumoAssessmentListPageViewController)

    static constexpr unsigned long long kListType = 2;

    LumoAllAssessmentListViewController() = default;

    unsigned long long assessmentListType() const override { return kListType; }
    void openAssessment(const std::shared_ptr<LumoAssessmentHomeListInfo>& record) override;
};
