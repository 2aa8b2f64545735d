#pragma once

// The list of the user's own surveys: pages of 10 paper records under `content`; a tapped row
// opens the survey result screen.
#include "exam/lists/LumoExaminationViewController.h"

class SurveyMyselfViewController : public LumoExaminationViewController {
public:
    LUMO_OBJECT_WITH_BASE(SurveyMyselfViewController, "SurveyMyselfViewController", LumoExaminationViewController)

    SurveyMyselfViewController() = default;

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
};
