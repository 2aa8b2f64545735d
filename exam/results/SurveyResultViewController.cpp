/*
 * Fetches the questions of one arrangement, turns each into a ready-made card, and asks separately
 * for the participant count, whose answer installs the table header. Parsing fills the question
 * and card vectors in step, and the table methods then serve rows straight from the cards. The
 * count is requested only after a non-empty question list, so an empty result ends in an alert
 * whose button leaves the screen. The opener's inputs have to be set before the view loads,
 * because the title and the lottery entry are built from them at that point.
 */
#include "exam/results/SurveyResultViewController.h"

#include "exam/answering/UIViewControllerExamPopClass.h"
#include "exam/results/LumoSurveyResultHeaderView.h"
#include "foundations/exam/questions/SurveyResultCell.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/ExamResultInfo.h"

#include "api/LumoSharedRequestForExam.h"
#include "api/LumoSharedRequestForManageClass.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoLocalizedString.h"
#include "foundations/activity/LumoActivityCodes.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "foundations/points/LumoLotteryManager.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableViewCell.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The comma expression runs the registration during static initialisation and then gives the
// constant its value.
const bool surveyResultScreenRegistered = (foundation::registerClasses<SurveyResultViewController>(), true);

constexpr double kSurveyResultGrey = 238;

// Both tests count: a value that is present but reads as empty text is treated as missing too.
bool surveyHasValue(const foundation::Value& value)
{
    return !value.isEmptyValue() && !value.stringValue().empty();
}

} // namespace

// Needs the screen to be owned by a shared_ptr already, so it cannot be called from the
// constructor.
std::shared_ptr<SurveyResultViewController> SurveyResultViewController::self()
{
    return std::static_pointer_cast<SurveyResultViewController>(shared_from_this());
}

void SurveyResultViewController::keep(LumoSharedRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

// Takes only the paper and the activity item. The arrangement id and the origin code are not part
// of this step and have to be set separately.
void SurveyResultViewController::takeFlow(const LumoFlowHandOver& handOver)
{
    examInfo = handOver.examInfo;
    activityManagerItemInfo = handOver.activityManaInfo;
}

void SurveyResultViewController::viewDidLoad()
{
    (void)surveyResultScreenRegistered;
    RefreshTableViewController::viewDidLoad();
    // Without a paper the type word is empty and the title is just the word for result.
    setTitle(LumoLocalizedString::localizedFormat("%@结果", {examInfo ? examInfo->typeName.str() : std::string()}));
    selectStyleNone(true);
    if (const auto& table = tableView())
        table->setBackgroundColor(graphics::Color::rgb(kSurveyResultGrey, kSurveyResultGrey, kSurveyResultGrey));

    // The lottery entry uses the id of the activity item, not this screen's own activityId. The
    // kind goes along as its text code, index 10 giving "HD".
    if (activityManagerItemInfo) {
        const foundation::Value activity(activityManagerItemInfo->activityId);
        if (surveyHasValue(activity))
            keep(LumoLotteryManager::showLotteryButton(
                self(), LumoCommonMethod::IntegerTransformString(LumoActivityCodes::kKindActivity), activity));
    }
}

void SurveyResultViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    if (!surveyHasValue(activityId)) {
        // Nothing to show: an empty list, no request and no message.
        failureResultIsLoadMore(isLoadMore);
        return;
    }
    keep(LumoSharedRequestForExam::GetExamPaperQuestionInfosWithActicityId(
        activityId, pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

void SurveyResultViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A fresh load empties both vectors together, which keeps questions and cards index-aligned.
    // This happens before the answer is checked, so an empty answer leaves no old rows behind.
    if (!isLoadMore) {
        paperQustionInfos_.clear();
        sectionInfos_.clear();
    }
    const foundation::JsonReader answer(json);
    const foundation::Json list = answer["result"].json();
    // A missing result, one that is not an array and an empty array all end here, before any
    // participant request.
    if (!list.is_array() || list.empty()) {
        auto alert = kit::AlertController::make(LumoLocalizedString::localized("结果分析中..."),
            LumoLocalizedString::localized("稍后再来"), kit::AlertController::Style::Alert);
        alert->addButton(LumoLocalizedString::localized("知道了"));
        alert->setTag(kEmptyResultAlertTag);
        // The screen holds the alert through openAlert_, so a callback with a strong hold on the
        // screen would make the two keep each other alive. The weak binding avoids that cycle.
        alert->setCallback(foundation::bindWeak(self(), [this](long index) {
            alertViewClickedButtonAtIndex(kEmptyResultAlertTag, index);
        }));
        openAlert_ = alert;
        alert->show();
        return;
    }

    const auto delegate = std::static_pointer_cast<LumoCourseControlViewDelegate>(self());
    long position = 0;
    for (const auto& entry : ExamPaperQuestionInfo::listWithArray(list)) {
        const auto& question = entry->examQuestionInfo;
        // The number is written into the question itself, before the card is made from the same
        // object. position counts from 0, so the first question "A" becomes "1、A".
        if (question)
            question->content = LumoLocalizedString::localizedFormat(
                "%i、%@", {std::to_string(position + 1), question->content.str()});
        paperQustionInfos_.push_back(entry);
        auto cell = SurveyResultCell::initWithExamQuestionInfo(question);
        if (cell->controlView) {
            cell->controlView->setIndex(position);
            cell->controlView->setDelegate(delegate);
        }
        sectionInfos_.push_back(std::move(cell));
        ++position;
    }
    // The count travels in its own request, so the rows do not wait for the header.
    requestParticipants();
    dealWithDataSource(paperQustionInfos_, isLoadMore);
}

void SurveyResultViewController::requestParticipants()
{
    keep(LumoSharedRequestForManageClass::GetManageClassExamResultInfoWithExamId(activityId, true,
        foundation::bindWeak(self(), [this](const foundation::Json& answer) { showParticipants(answer); }),
        [](const net::Error&, bool) {
            // The list shows without a header.
        }));
}

// Reads the count from the first result only. No results give "0", and a first entry that yields
// no record gives an empty string, which the header also shows as "0".
void SurveyResultViewController::showParticipants(const foundation::Json& answer)
{
    const foundation::Json results = foundation::JsonReader(answer)["result"].json();
    std::string count = "0";
    if (results.is_array() && !results.empty()) {
        const auto first = ExamResultInfo::initWithDictionary(results.front());
        count = first ? first->finishedUserCount.stringValue() : std::string();
    }
    const auto& table = tableView();
    if (!table)
        return;
    // The header places its parts once, so it gets its full width and height here; a new answer
    // brings a new header instead of changing the old one.
    table->setTableHeaderView(LumoSurveyResultHeaderView::initWithFrame({0, 0, table->frame().width(), kHeaderHeight},
        count, examInfo ? examInfo->typeName.str() : std::string()));
}

// Taking the smaller size means a row is counted only when it has both a question and a card.
long SurveyResultViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(std::min(paperQustionInfos_.size(), sectionInfos_.size()));
}

std::shared_ptr<kit::TableViewCell> SurveyResultViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= sectionInfos_.size())
        return nullptr;
    // Each row returns the card made while parsing instead of a recycled cell. This lets the tap
    // handler reach every play bar through sectionInfos_, including those of rows scrolled out of
    // view.
    return sectionInfos_[static_cast<std::size_t>(indexPath.row)];
}

std::optional<double> SurveyResultViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= sectionInfos_.size())
        return 0.0;
    return sectionInfos_[static_cast<std::size_t>(indexPath.row)]->cellHeight();
}

void SurveyResultViewController::clickWithCourseControlView(LumoCourseControlView& controlView, long)
{
    // The tapped bar toggles, then every playing bar stops; the bar itself then starts playing
    // when it was not playing before the tap. At most one clip plays.
    controlView.setIsPlaying(!controlView.isPlaying());
    for (const auto& cell : sectionInfos_)
        if (cell && cell->controlView && cell->controlView->isPlaying())
            cell->controlView->setIsPlaying(false);
}

void SurveyResultViewController::clickBackBarButtonItem(kit::Button&)
{
    // Posted before the screen is asked to leave. The route back depends on the origin code,
    // unlike the alert's exit.
    foundation::NotificationCenter::defaultCenter().post(kRefreshNotification);
    UIViewControllerExamPopClass::popClassExamBackTypeTag(*this, lumoExamBackTypeTag);
}

// The button index is ignored, and the alert is released whatever the tag. Leaving this way goes
// back a single screen and posts no refresh notification.
void SurveyResultViewController::alertViewClickedButtonAtIndex(int tag, long)
{
    openAlert_.reset();
    if (tag != kEmptyResultAlertTag)
        return;
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}
