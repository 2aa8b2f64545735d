#pragma once

// The list of surveys: pages of 10 paper records under `content`; a tapped row opens the survey
// detail of that record.
#include "exam/lists/LumoExaminationViewController.h"

class LumoSurveyViewController : public LumoExaminationViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoSurveyViewController, "LumoSurveyViewController", LumoExaminationViewController)

    LumoSurveyViewController() = default;

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
};
