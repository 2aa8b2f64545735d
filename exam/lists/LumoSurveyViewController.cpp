#include "exam/lists/LumoSurveyViewController.h"

#include "exam/lists/SurveyDetailViewController.h"
#include "foundations/exam/records/Exam.h"

#include "platform/kit/NavigationController.h"

#include <string>

void LumoSurveyViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    setPageNumber(std::stoll(pageNumberTextIsLoadMore(isLoadMore)));
    // No request is named for this list: the load ends at once, leaving the rows as they are.
    failureResultIsLoadMore(isLoadMore);
}

void LumoSurveyViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    parseContentOfJson(json, isLoadMore);
}

void LumoSurveyViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto exam = examAt(indexPath);
    auto* navigation = navigationController();
    if (!exam || !navigation)
        return;
    auto detail = std::make_shared<SurveyDetailViewController>();
    detail->surveyDetail = exam;
    navigation->pushViewController(detail, true);
}
