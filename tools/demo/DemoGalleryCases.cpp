// The gallery's discussion cases, which only open each other: the organisation's more-cases list
// made by class name, as a case's "历史案例" item makes it, then its newest case tapped: the case
// with its winning comments above all its comments.
#include "tools/demo/DemoGallery.h"

#include "tools/demo/DemoService.h"

#include "circles/groups/cases/LumoCirclesCasesDetailViewController.h"
#include "circles/groups/cases/LumoCirclesMoreCasesCell.h"
#include "circles/groups/cases/LumoCirclesMoreCasesViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/testing/Driver.h"

#include <memory>

namespace {

constexpr const char* kCaseListPath = "discussCase/list";
constexpr const char* kCaseCommentsPath = "discussCase/commentsOfCase";
constexpr const char* kCaseTitle = "第12期：受限空间作业中毒事故";
constexpr long long kCaseNumber = 12;

} // namespace

void DemoGallery::showMoreCases()
{
    if (!study_)
        return failStep("no study tab");
    study_->popToRootViewController(false);
    settle();
    auto list = std::dynamic_pointer_cast<LumoCirclesMoreCasesViewController>(
        LumoScreenMakers::makeScreen("LumoCirclesMoreCasesViewController", foundation::Json::object()));
    if (!list)
        return failStep("no case list by name");
    const std::size_t asked = service_->count(kCaseListPath);
    list->setHidesBottomBarWhenPushed(true);
    study_->pushViewController(list, false);
    if (!waitForRequest(kCaseListPath, asked + 1, 10))
        return;
    if (!waitFor([&list] { return !list->caseDictionaries().empty() && !list->activityIndicatorView()->isAnimating(); }, 10))
        return failStep("the cases did not show");
    rest();
    notes_ = "Made by class name with no arguments: the organisation's cases, newest first.";
}

void DemoGallery::openCase()
{
    const std::size_t asked = service_->count(kCaseCommentsPath);
    // A row shows the case's picture and its issue under it.
    if (!kit::testing::tapText(LumoCirclesMoreCasesCell::termText(kCaseNumber)))
        return failStep("no case row to open");
    if (!waitForRequest(kCaseCommentsPath, asked + 1, 10))
        return;
    const bool shown = waitFor([this] {
        auto detail = std::dynamic_pointer_cast<LumoCirclesCasesDetailViewController>(study_->topViewController());
        return detail && detail->headInfo() && !detail->winOfCommentInfos()->empty() && !detail->commentInfos()->empty();
    }, 10);
    if (!shown)
        return failStep("the case and its comments did not show");
    // The header's picture and the commenters' avatars.
    rest();
    notes_ = std::string("Opened by tapping the row of “") + kCaseTitle + "” in the case list.";
}
