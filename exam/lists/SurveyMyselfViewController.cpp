#include "exam/lists/SurveyMyselfViewController.h"

#include "exam/results/SurveyResultViewController.h"

#include "platform/kit/NavigationController.h"

#include <string>

void SurveyMyselfViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    setPageNumber(std::stoll(pageNumberTextIsLoadMore(isLoadMore)));
    // No request is named for this list: the load ends at once, leaving the rows as they are.
    failureResultIsLoadMore(isLoadMore);
}

void SurveyMyselfViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    parseContentOfJson(json, isLoadMore);
}

void SurveyMyselfViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    auto* navigation = navigationController();
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(exams.size()) || !navigation)
        return;
    // Pushed without a paper or arrangement: the result screen then loads nothing.
    navigation->pushViewController(std::make_shared<SurveyResultViewController>(), true);
}
