/*
 * Drives the report screen: it requests the report, keeps the parsed record as the first entry of
 * `dataSources`, and derives the table's sections from it. `rowOfSection` decides what each
 * section shows, and `numberOfSections`, `makeRow` and through it the row heights all rely on that
 * one decision. Cells are made anew for each request, both to display and to measure them. The
 * screen is also the detail row's delegate and turns its events into navigation.
 */
#include "assessment/report/LumoNewAssessmentResultReportViewController.h"

#include "assessment/answering/LumoAssessmentDetailViewController.h"
#include "assessment/report/LumoAssessmentRecommendCourseViewController.h"
#include "assessment/report/LumoNewAssessmentGraphicAnalysisCell.h"
#include "assessment/report/LumoNewAssessmentResultCell.h"
#include "assessment/report/LumoNewAssessmentResultDetailCell.h"

#include "api/LumoNewAssessmentRequestManager.h"
#include "app/common/LumoCommonMethod.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/NavigationController.h"

#include <utility>

LumoNewAssessmentResultReportViewController::~LumoNewAssessmentResultReportViewController()
{
    // The transfer is taken out under the lock but cancelled after it is released, so nothing that
    // `cancel()` sets off runs while the mutex is held.
    std::shared_ptr<LumoTransfer> transfer;
    {
        std::lock_guard lock(transferMutex_);
        transfer = std::move(transfer_);
    }
    if (transfer)
        transfer->cancel();
}

std::shared_ptr<LumoNewAssessmentResultInfo> LumoNewAssessmentResultReportViewController::resultInfo() const
{
    // Null when nothing is loaded or the first entry is of another type. The table methods read
    // null as no report and show no sections.
    return dataSources.empty() ? nullptr : std::dynamic_pointer_cast<LumoNewAssessmentResultInfo>(dataSources.front());
}

void LumoNewAssessmentResultReportViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    setTitle("测评报告");
    selectStyleNone(true);
}

void LumoNewAssessmentResultReportViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The handlers hold the screen weakly, so a pending request does not keep it alive, and an
    // answer that arrives after it has gone is ignored.
    const std::weak_ptr<LumoNewAssessmentResultReportViewController> weak =
        std::static_pointer_cast<LumoNewAssessmentResultReportViewController>(shared_from_this());
    auto transfer = LumoNewAssessmentRequestManager::GeUserReportWithId(assessmentId,
        foundation::bindWeak(weak, [weak, isLoadMore](const foundation::Json& answer) {
            if (const auto screen = weak.lock())
                screen->successResultWithJson(answer, isLoadMore);
        }),
        foundation::bindWeak(weak, [weak, isLoadMore](const net::Error&, bool) {
            if (const auto screen = weak.lock())
                screen->failureResultIsLoadMore(isLoadMore);
        }));
    // The request is started before locking; the mutex guards only the handle, which the
    // destructor takes under the same lock.
    std::lock_guard lock(transferMutex_);
    transfer_ = std::move(transfer);
}

void LumoNewAssessmentResultReportViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A fresh load replaces the list, while loading more appends to it. The screen still shows the
    // first entry only.
    if (!isLoadMore)
        dataSources.clear();
    // An answer that is not an object, or has no `result`, becomes a null value here and is
    // handled below like an empty report.
    const foundation::Json result = json.is_object() && json.contains("result") ? json["result"] : foundation::Json();
    if (!result.is_object() || result.empty()) {
        // With no report to show, the user gets a passing message and is taken back to the exam
        // results screen; no record is added.
        LumoCommonMethod::alertDisappearMessage(kAnalysingMessage);
        backViewControllerWithName(kExamResultClassName);
    } else {
        dataSources.push_back(LumoNewAssessmentResultInfo::initWithDictionary(result));
    }
    setShowsPushToRefresh(false);
    dealWithDataSource(dataSources, isLoadMore);
}

LumoNewAssessmentResultReportViewController::Row LumoNewAssessmentResultReportViewController::rowOfSection(
    long section) const
{
    // The summary is first whatever the kind, so this case needs no record.
    if (section == 0)
        return Row::Summary;
    const auto info = resultInfo();
    const long long kind = info ? info->comType : 0;
    const auto exam = info ? info->assessmentExamResultInfo : nullptr;
    const std::size_t models = exam ? exam->modelResultInfos.size() : 0;
    // Kind 2 has a diagram whatever its number of models, kind 1 only from 3 models on. So kind 1
    // with 3 models shows summary, diagram, detail, and with 2 models the detail moves up to
    // section 1.
    const bool diagram = kind == 2 || (kind == 1 && models >= 3);
    return section == 1 && diagram ? Row::Diagram : Row::Detail;
}

long LumoNewAssessmentResultReportViewController::numberOfSections(kit::TableView&)
{
    const auto info = resultInfo();
    if (!info)
        return 0;
    // Summary and detail, with the diagram between them when there is one. A kind other than
    // 1 or 2 has no diagram and shows its detail once.
    return rowOfSection(1) == Row::Diagram ? 3 : 2;
}

long LumoNewAssessmentResultReportViewController::numberOfRows(kit::TableView&, long)
{
    return resultInfo() ? 1 : 0;
}

std::shared_ptr<kit::TableViewCell> LumoNewAssessmentResultReportViewController::makeRow(long section)
{
    const auto info = resultInfo();
    switch (rowOfSection(section)) {
    case Row::Summary:
        return LumoNewAssessmentResultCell::initWithResultInfo(info);
    case Row::Diagram:
        return LumoNewAssessmentGraphicAnalysisCell::initWithExamResultInfo(
            info ? info->assessmentExamResultInfo : nullptr, info ? static_cast<unsigned long>(info->comType) : 0);
    case Row::Detail:
        break;
    }
    // Placed after the switch so that the function returns a cell on every path.
    auto detail = LumoNewAssessmentResultDetailCell::initResultInfo(info);
    // Shares the screen's reference count while pointing at its delegate base. The cell stores it
    // weakly, so the row does not keep the screen alive.
    detail->delegate = std::shared_ptr<LumoNewAssessmentResultDetailCellDelegate>(
        std::static_pointer_cast<LumoNewAssessmentResultReportViewController>(shared_from_this()),
        static_cast<LumoNewAssessmentResultDetailCellDelegate*>(this));
    return detail;
}

std::shared_ptr<kit::TableViewCell> LumoNewAssessmentResultReportViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    return makeRow(indexPath.section);
}

std::optional<double> LumoNewAssessmentResultReportViewController::heightForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // Rows are not kept: the height is that of a row built the same way.
    return makeRow(indexPath.section)->frame().height();
}

std::optional<double> LumoNewAssessmentResultReportViewController::heightForFooter(kit::TableView&, long section)
{
    // Sections 0 and 1 are followed by a gap. With a diagram the detail is section 2 and has none;
    // without one the detail is section 1 and gets it.
    return section < 2 ? kSectionGap : 0;
}

void LumoNewAssessmentResultReportViewController::clickBackBarButtonItem(kit::Button&)
{
    // Goes back to the assessment home screen and not simply to the previous one, skipping any
    // screens between.
    backViewControllerWithName(kAssessmentHomeClassName);
}

void LumoNewAssessmentResultReportViewController::backViewControllerWithName(std::string_view className)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    const auto stack = navigation->viewControllers();
    if (stack.empty())
        return;
    const std::size_t index = LumoCommonMethod::getViewControllerIndexWithName(className, stack);
    // An index outside the stack means that the class was not found, and the first screen is used
    // instead. The raw pointer is taken from the local `stack`, which lasts until the call
    // returns.
    navigation->popToViewController(stack.at(index < stack.size() ? index : 0).get(), true);
}

void LumoNewAssessmentResultReportViewController::didClickResetEvaluation()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // The new answering screen gets the same ids as this report and is pushed on top of it, so the
    // report stays in the stack beneath.
    auto answering = std::make_shared<LumoAssessmentDetailViewController>();
    answering->pageId = assessmentId;
    answering->examId = examId;
    navigation->pushViewController(answering, true);
}

void LumoNewAssessmentResultReportViewController::didClickRecommendCourseWtihLevelItemId(
    const foundation::Value& levelItemId)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // The id arrives unchanged from the tapped card by way of the detail row, and serves here as
    // the capability id to look up courses for.
    navigation->pushViewController(LumoAssessmentRecommendCourseViewController::initWithCapabilityDefineId(levelItemId), true);
}
