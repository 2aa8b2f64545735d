/*
 * Drives a paper from the start request to the result screen around one position,
 * currentPageIndex_. Parsing a reply flattens the paper into vectors that share the question
 * index, and the rows, the header and the tap handling read them at that position. A tap stores
 * the choice with its finished submission dictionary and moves the position; the table follows
 * later through showStep(). The last question moves nothing and waits for the commit button, which
 * sends the stored dictionaries. stepping_ and submitting_ decide which taps count in between.
 */
#include "assessment/answering/LumoAssessmentDetailViewController.h"

#include "foundations/activity/ExamResultScreens.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionOptionInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "api/LumoAssessmentRequestManager.h"
#include "api/LumoSharedRequestForExam.h"
#include "api/LumoTransfer.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoProgressView.h"
#include "ui/views/UIImageFillColor.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr graphics::Color kAnsweringListBackground = graphics::Color::rgb(238, 238, 238);
constexpr graphics::Color kAnsweringTrackColor = graphics::Color::rgb(250, 250, 250);
constexpr graphics::Color kAnsweringProgressColor = graphics::Color::rgb(21, 191, 141);
constexpr graphics::Color kAnsweringBorderColor = graphics::Color::rgb(204, 204, 204);
constexpr double kAnsweringSideMargin = 15;
constexpr double kAnsweringLabelGap = 10;
constexpr double kAnsweringBarHeight = 15;
constexpr double kAnsweringButtonHeight = 44;
constexpr const char* kAnsweringQuestionRowFormat = "AssessmentDetailCell%ld";
constexpr const char* kAnsweringBottomRowFormat = "normalCell%ld";

std::string answeringText(std::string_view key) { return LumoLocalizedString::localized(key); }

std::string answeringRowIdentifier(const char* format, long index)
{
    // Large enough for both formats: the longer prefix has 20 characters and a 64-bit long at most
    // 20 more, so 41 bytes with the terminator.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, index);
    return buffer;
}

} // namespace

LumoAssessmentDetailViewController::~LumoAssessmentDetailViewController()
{
    // The callback is bound weakly and can no longer reach this screen, but the timer repeats
    // until it is invalidated.
    if (examTimer_)
        examTimer_->invalidate();
    cancelRequests();
}

std::shared_ptr<LumoAssessmentDetailViewController> LumoAssessmentDetailViewController::self()
{
    return std::static_pointer_cast<LumoAssessmentDetailViewController>(shared_from_this());
}

void LumoAssessmentDetailViewController::cancelRequests()
{
    std::lock_guard lock(transfersMutex_);
    // Each slot is emptied before its transfer is cancelled, so no transfer is cancelled twice
    // from here. cancel() runs with the mutex held and std::mutex is not recursive, so nothing it
    // calls on this thread may lock transfersMutex_ again.
    for (auto* transfer : {&startTransfer_, &submitTransfer_})
        if (const auto running = std::exchange(*transfer, nullptr))
            running->cancel();
}

// --- Set-up -----------------------------------------------------------------------------------

void LumoAssessmentDetailViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    setTitle(answeringText("测评详情"));
    selectStyleNone(true);
    createHeaderView();
    if (const auto& table = tableView()) {
        table->setBackgroundColor(kAnsweringListBackground);
        // Makes room for the header without moving the table's lower edge: a table at 0 with
        // height 603 becomes one at 49 with height 554.
        kit::Rect frame = table->frame();
        frame.origin.y += kHeaderHeight;
        frame.size.height -= kHeaderHeight;
        table->setFrame(frame);
    }
}

void LumoAssessmentDetailViewController::createHeaderView()
{
    const double width = kit::Screen::main().size().width;
    headerView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, kHeaderHeight});
    headerView_->setBackgroundColor(graphics::Color::white());

    pageLabel_ = std::make_shared<kit::Label>();
    pageLabel_->setFont(graphics::Font::system(12));
    pageLabel_->setNumberOfLines(1);
    pageLabel_->setText(answeringText("进度 0/0"));
    pageLabel_->sizeToFit();
    pageLabel_->setFrame({kAnsweringSideMargin, 0, pageLabel_->frame().width(), kHeaderHeight});
    headerView_->addSubview(pageLabel_);

    // This frame is provisional: resetPageLabelText() places the bar beside the text as soon as
    // both views exist, which is why that call comes after the bar has been created.
    testProgress_ = std::make_shared<LumoProgressView>(kit::Rect{0, 0, width - 100, kAnsweringBarHeight});
    testProgress_->setTrackImage(UIImageFillColor::imageWithFillColor(kAnsweringTrackColor));
    testProgress_->setProgressImage(UIImageFillColor::imageWithFillColor(kAnsweringProgressColor));
    testProgress_->layer().setMasksToBounds(true);
    testProgress_->setClipsToBounds(true);
    testProgress_->layer().setCornerRadius(7);
    headerView_->addSubview(testProgress_);
    resetPageLabelText();
    testProgress_->setProgress(0);

    view()->addSubview(headerView_);
}

// --- Loading ----------------------------------------------------------------------------------

void LumoAssessmentDetailViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value paper = examId;
    if (paper.isEmptyValue() || paper.stringValue().empty()) {
        // Nothing to start: fails like a refused start, without a request.
        failureResultIsLoadMore(isLoadMore);
        return;
    }
    auto transfer = LumoAssessmentRequestManager::getNewExam(paper, 1, pageSuccess(isLoadMore), pageFailure(isLoadMore));
    // The lock covers only the storing of the transfer. The request is made before it, so a
    // callback that runs during that call does not find the mutex held.
    std::lock_guard lock(transfersMutex_);
    startTransfer_ = std::move(transfer);
}

void LumoAssessmentDetailViewController::successResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // Only a reply whose `flag` is true starts the paper.
    if (!foundation::JsonReader(json)["flag"].boolValue()) {
        failureResultIsLoadMore(isLoadMore);
        return;
    }
    RefreshTableViewController::successResultWithJson(json, isLoadMore);
}

void LumoAssessmentDetailViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    if (!isLoadMore) {
        dataSources.clear();
        questionArray_.clear();
        entryOfQuestion_.clear();
    }
    const auto entries = ExamPaperQuestionInfo::listWithArray(foundation::JsonReader(json)["result"].json());
    // The returned vector lives as long as the loop, so its pointers can be moved out. Both
    // vectors grow together, which keeps entryOfQuestion_[i] the entry of questionArray_[i].
    for (auto& [question, entry] : questionsOfPaper(entries)) {
        questionArray_.push_back(std::move(question));
        entryOfQuestion_.push_back(std::move(entry));
    }
    dataSources.insert(dataSources.end(), entries.begin(), entries.end());
    // Position, choices and answers start afresh even when questions were appended. After the two
    // assign() calls all four per-question vectors have the same length, so an index checked
    // against questionCount() is valid in each of them. seconds_ is not reset.
    currentPageIndex_ = 0;
    chosen_.assign(questionArray_.size(), std::nullopt);
    answers_.assign(questionArray_.size(), std::nullopt);
    // The rows are cached by question index alone, so rows of the former question list would
    // otherwise be shown for the new one.
    questionCells_.clear();
    bottomCells_.clear();
    resetPageLabelText();
    if (!questionArray_.empty())
        startTimer();
}

// --- Rows -------------------------------------------------------------------------------------

long LumoAssessmentDetailViewController::numberOfRows(kit::TableView&, long)
{
    if (questionArray_.empty())
        return 0;
    // The navigation row from the second question on, and with a one-question paper for "提交".
    return currentPageIndex_ > 0 || questionCount() == 1 ? 2 : 1;
}

std::shared_ptr<kit::TableViewCell> LumoAssessmentDetailViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row == 0) {
        // The reference is to the map's slot, so the row created below is cached at once. Going
        // back to a question returns the same row object, with its option view as it was left.
        auto& cell = questionCells_[currentPageIndex_];
        if (!cell) {
            cell = LumoAssessmentDetailCell::initWithStyle(kit::TableViewCellStyle::Default,
                answeringRowIdentifier(kAnsweringQuestionRowFormat, currentPageIndex_),
                questionArray_.at(static_cast<std::size_t>(currentPageIndex_)));
            // The row holds its delegate weakly, so the screen owning its rows does not form a
            // cycle.
            cell->setDelegate(std::static_pointer_cast<LumoAssessmentDetailCellDelegate>(self()));
        }
        return cell;
    }
    // The buttons depend on the question's index and on the question count. The count changes only
    // in parseResultWithJson(), which clears this cache, so a cached row keeps the right buttons.
    auto& cell = bottomCells_[currentPageIndex_];
    if (!cell)
        cell = createBottomCellWithIdentifier(answeringRowIdentifier(kAnsweringBottomRowFormat, currentPageIndex_));
    return cell;
}

std::optional<double> LumoAssessmentDetailViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row != 0)
        return kBottomRowHeight;
    // Guards the array access below, as the list may ask for a height while there are no
    // questions.
    if (currentPageIndex_ < 0 || currentPageIndex_ >= questionCount())
        return 0.0;
    return LumoAssessmentDetailCell::getCellHeightWithQuestionModel(
        *questionArray_[static_cast<std::size_t>(currentPageIndex_)]);
}

std::shared_ptr<kit::TableViewCell> LumoAssessmentDetailViewController::createBottomCellWithIdentifier(
    const std::string& identifier)
{
    const double width = kit::Screen::main().size().width;
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, identifier);
    cell->setFrame({0, 0, width, kBottomRowHeight});
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kAnsweringListBackground);
    cell->contentView()->setBackgroundColor(kAnsweringListBackground);

    // On a screen 375 wide, the last of several questions gets two buttons of 167.5: back from 10
    // to 177.5 and commit from 197.5 to 365. That leaves 20 between them and 10 at each side.
    // Before the last question, back alone is 355 wide.
    const bool isLast = currentPageIndex_ + 1 == questionCount();
    const auto screen = self();
    if (currentPageIndex_ > 0) {
        auto back = std::make_shared<kit::Button>(
            kit::Rect{10, 10, isLast ? width / 2 - 20 : width - 20, kAnsweringButtonHeight});
        back->setBackgroundColor(graphics::Color::white());
        back->setTitle(answeringText("上一题"));
        back->setTitleColor(graphics::Color::black());
        back->layer().setCornerRadius(3);
        back->layer().setBorderWidth(0.3);
        back->layer().setBorderColor(kAnsweringBorderColor);
        back->addTarget(screen, &LumoAssessmentDetailViewController::backButtonClick, kit::ControlEvent::TouchUpInside);
        cell->contentView()->addSubview(back);
    }
    if (isLast) {
        // A one-question paper has no "上一题": its "提交" takes the whole row.
        const kit::Rect frame = currentPageIndex_ > 0 ? kit::Rect{width / 2 + 10, 10, width / 2 - 20, kAnsweringButtonHeight}
                                                      : kit::Rect{10, 10, width - 20, kAnsweringButtonHeight};
        auto commit = std::make_shared<kit::Button>(frame);
        commit->setTitle(answeringText("提交"));
        commit->layer().setCornerRadius(3);
        commit->setBackgroundColor(LumoKitStyle::themeColor());
        commit->addTarget(
            screen, &LumoAssessmentDetailViewController::commitButtonClick, kit::ControlEvent::TouchUpInside);
        cell->contentView()->addSubview(commit);
    }
    return cell;
}

// --- Answering ---------------------------------------------------------------------------------

std::optional<long> LumoAssessmentDetailViewController::chosenOption(long questionIndex) const
{
    if (questionIndex < 0 || questionIndex >= static_cast<long>(chosen_.size()))
        return std::nullopt;
    return chosen_[static_cast<std::size_t>(questionIndex)];
}

bool LumoAssessmentDetailViewController::hasSelectedLastPage() const
{
    // Looking at the last question is enough: the position moves forward only after a choice has
    // been stored, so a choice there means that each earlier question has its answer too.
    return !chosen_.empty() && chosen_.back().has_value();
}

foundation::Json LumoAssessmentDetailViewController::examAnswerInfos() const
{
    foundation::Json list = foundation::Json::array();
    for (const auto& answer : answers_)
        if (answer)
            list.push_back(*answer);
    return list;
}

void LumoAssessmentDetailViewController::detailCellSelectButtonClick(kit::Button& button)
{
    const long index = currentPageIndex_;
    if (index < 0 || index >= questionCount())
        return;
    // The sender is matched against the row cached for the current position, because the position
    // moves at once while the old row stays on screen until showStep().
    const auto shown = questionCells_.find(index);
    const bool onShownQuestion
        = shown != questionCells_.end() && shown->second && button.isDescendantOf(shown->second.get());
    // During a submission the answers are already in the request, so a choice accepted now would
    // be shown but not sent.
    if (stepping_ || submitting_ || !onShownQuestion) {
        // A tap in the pause before the next question (or on a row no longer shown) is no
        // answer: the row it came from shows its own question's choice again.
        for (const auto& [questionIndex, cell] : questionCells_)
            if (cell && button.isDescendantOf(cell.get()))
                cell->selectView()->markSelectedIndex(chosenOption(questionIndex));
        return;
    }
    const auto& question = questionArray_[static_cast<std::size_t>(index)];
    // Option buttons carry their index plus one as tag: tag 3 is option 2. A tag of 0 gives -1 and
    // is dropped below, as is an index beyond the question's options.
    const long selectNo = static_cast<long>(button.tag()) - 1;
    if (selectNo < 0 || static_cast<std::size_t>(selectNo) >= question->examQuestionOptionInfos.size())
        return;
    chosen_[static_cast<std::size_t>(index)] = selectNo;
    if (index < questionCount() - 1) {
        // Saved before the position moves, with the index read at the start, so the answer lands
        // on the question that was tapped.
        saveAnswer(index, selectNo);
        ++currentPageIndex_;
        resetPageLabelText();
        stepping_ = true;
        // Bound weakly: if the screen goes away within the pause, the step is dropped with it.
        foundation::RunLoop::main().postAfter(
            kStepDelay, foundation::bindWeak(std::weak_ptr(self()), [this] { showStep(); }));
        return;
    }
    // The last question: held until "提交"; the clock stands from here on.
    stopTimer();
    saveAnswer(index, selectNo);
}

void LumoAssessmentDetailViewController::showStep()
{
    // Cleared before the table is checked; otherwise a screen without a table would keep ignoring
    // option taps.
    stepping_ = false;
    const auto& table = tableView();
    if (!table)
        return;
    table->reloadData();
    // Row 0 must exist before it can be scrolled to. The scroll brings the new question's start
    // into view after a long one was read to its end.
    if (table->numberOfRows(0) > 0)
        table->scrollToRow({0, 0}, kit::TableViewScrollPosition::Top, false);
}

void LumoAssessmentDetailViewController::backButtonClick(kit::Control&)
{
    // A pending step does not block going back and is not cancelled. With a step from question 2
    // to 3 pending, going back returns the position to 2, and showStep() then simply reloads
    // question 2, because it reads the position when it runs.
    if (submitting_ || currentPageIndex_ <= 0)
        return;
    // The answers stay with their questions; a new choice replaces one.
    --currentPageIndex_;
    resetPageLabelText();
    if (const auto& table = tableView())
        table->reloadData();
}

std::shared_ptr<ExamPaperQuestionInfo> LumoAssessmentDetailViewController::entryOfQuestion(long questionIndex) const
{
    if (questionIndex < 0 || questionIndex >= static_cast<long>(entryOfQuestion_.size()))
        return nullptr;
    return entryOfQuestion_[static_cast<std::size_t>(questionIndex)];
}

void LumoAssessmentDetailViewController::saveAnswer(long questionIndex, long optionIndex)
{
    // seconds_ is the running total, not the time spent on this question: answers given at 12 s
    // and 20 s are stored with 12 and 20. Answering again overwrites the dictionary together with
    // its time. at() throws if the index is out of range.
    answers_.at(static_cast<std::size_t>(questionIndex)) = answerDictionary(entryOfQuestion(questionIndex),
        *questionArray_.at(static_cast<std::size_t>(questionIndex)), optionIndex, seconds_);
}

std::vector<LumoAssessmentDetailViewController::PaperQuestion> LumoAssessmentDetailViewController::questionsOfPaper(
    const std::vector<std::shared_ptr<ExamPaperQuestionInfo>>& entries)
{
    std::vector<PaperQuestion> questions;
    for (const auto& entry : entries) {
        const auto& suit = entry->examQuestionSuitInfo;
        // A suite with questions q1 and q2 in entry A, followed by entry B with its own question
        // q3, gives (q1, A), (q2, A), (q3, B). The entry's own question is used only when the
        // suite is absent or empty. The entries themselves must not be null.
        if (suit && suit->examQuestionInfos && !suit->examQuestionInfos->empty()) {
            // A null question is replaced by an empty one instead of being skipped, so the count
            // stays the paper's and callers can dereference each question.
            for (const auto& question : *suit->examQuestionInfos)
                questions.push_back({question ? question : std::make_shared<ExamQuestionInfo>(), entry});
        } else {
            questions.push_back(
                {entry->examQuestionInfo ? entry->examQuestionInfo : std::make_shared<ExamQuestionInfo>(), entry});
        }
    }
    return questions;
}

foundation::Json LumoAssessmentDetailViewController::answerDictionary(
    const std::shared_ptr<ExamPaperQuestionInfo>& entry, const ExamQuestionInfo& question, long optionIndex,
    long seconds)
{
    // at() throws for an index outside the options; the tap handler has checked the range before
    // it gets here.
    const auto& option = question.examQuestionOptionInfos.at(static_cast<std::size_t>(optionIndex));
    LumoExamContentAnswerInfo answer;
    // Without an entry, the result and group ids keep their defaults and the rest of the answer is
    // still filled in.
    if (entry) {
        answer.examResultId = entry->examResultId.numberValue();
        answer.groupId = entry->groupId.numberValue();
    }
    answer.probResult = question.id.stringValue();
    answer.probId = question.id.stringValue();
    // A null option still yields a one-element list, holding a default number.
    const foundation::Number optionId = option ? option->id.numberValue() : foundation::Number();
    answer.optionIds = std::vector<foundation::Number>{optionId};
    answer.optionResults = std::vector<foundation::Number>{optionId};
    answer.questionTypeId = static_cast<int>(question.type);
    answer.usedTime = foundation::Number(static_cast<long long>(seconds));
    return answer.dictionary();
}

// --- Submission ---------------------------------------------------------------------------------

void LumoAssessmentDetailViewController::commitButtonClick(kit::Control&)
{
    submitExamAnswer();
}

void LumoAssessmentDetailViewController::submitExamAnswer()
{
    if (submitting_)
        return;
    if (!hasSelectedLastPage()) {
        LumoCommonMethod::alertDisappearMessage(answeringText("请选择答案"));
        return;
    }
    // Set before the request is made, so a second tap returns at the top, and so that a reply
    // handler, which clears the flag, runs after it was set.
    submitting_ = true;
    hideOverlay();
    auto* navigation = navigationController();
    // The overlay goes over the navigation controller's view when there is one, else over the
    // screen's own view.
    if (const auto& host = navigation ? navigation->view() : view()) {
        overlay_ = kit::ProgressHUD::showAddedTo(*host, true);
        overlay_->setLabelText(answeringText("正在提交答案..."));
        overlay_->setRemoveFromSuperViewOnHide(true);
    }
    std::weak_ptr<LumoAssessmentDetailViewController> weak = self();
    auto transfer = LumoSharedRequestForExam::PostSubmitExamWithOperType(1,
        foundation::Value::fromJson(examAnswerInfos()), pageId,
        foundation::bindWeak(weak,
            [this](const foundation::Json& reply) {
                // A refused submission arrives as a normal reply, so the message has to come from
                // here, unlike for a network error.
                if (foundation::JsonReader(reply)["flag"].boolValue())
                    submissionSucceeded();
                else
                    submissionFailed(true);
            }),
        // The network core has shown its message.
        foundation::bindWeak(weak, [this](const net::Error&, bool) { submissionFailed(false); }));
    std::lock_guard lock(transfersMutex_);
    submitTransfer_ = std::move(transfer);
}

void LumoAssessmentDetailViewController::hideOverlay()
{
    // The member is emptied first, so a repeated call does nothing and the next submission starts
    // without an old overlay.
    if (const auto overlay = std::exchange(overlay_, nullptr))
        overlay->hide(true);
}

void LumoAssessmentDetailViewController::submissionFailed(bool showMessage)
{
    // The answers are left untouched, so the commit button can send the same set again.
    submitting_ = false;
    hideOverlay();
    if (showMessage)
        LumoCommonMethod::alertDisappearMessage(answeringText("提交失败"));
}

void LumoAssessmentDetailViewController::submissionSucceeded()
{
    submitting_ = false;
    hideOverlay();
    auto info = std::make_shared<ExamInfo>();
    info->type = ExamInfo::kAssessment;
    info->typeName = answeringText("测评");
    // The result screen gets both ids: the assessment as the exam's id and the paper separately.
    // Without a navigation controller the context is built but no screen opens.
    info->id = pageId;
    info->paperId = examId;
    ExamResultContext context;
    context.examInfo = std::move(info);
    context.lumoExamBackTypeTag = 8;
    if (auto* navigation = navigationController())
        navigation->pushViewController(ExamResultScreens::resultScreen(context), true);
}

// --- Progress and clock --------------------------------------------------------------------------

void LumoAssessmentDetailViewController::resetPageLabelText()
{
    if (!pageLabel_)
        return;
    // A paper without questions reads "进度 0/0".
    const long shown = questionArray_.empty() ? 0 : currentPageIndex_ + 1;
    pageLabel_->setText(LumoLocalizedString::localizedFormat(
        "进度 %i/%i", {std::to_string(shown), std::to_string(questionCount())}));
    // sizeToFit() finds the width the new text needs, and the frame then restores the full header
    // height. The bar takes the rest: on a screen 375 wide, a text 60 wide puts it at x = 15 + 60
    // + 10 = 85 with width 375 - 15 - 85 = 275, and y = (49 - 15) / 2 = 17.
    pageLabel_->sizeToFit();
    pageLabel_->setFrame({kAnsweringSideMargin, 0, pageLabel_->frame().width(), kHeaderHeight});
    if (testProgress_) {
        const double width = kit::Screen::main().size().width;
        const double x = pageLabel_->frame().maxX() + kAnsweringLabelGap;
        testProgress_->setFrame(
            {x, (kHeaderHeight - kAnsweringBarHeight) / 2, width - kAnsweringSideMargin - x, kAnsweringBarHeight});
        // The track spans the bar as placed beside the text.
        if (const auto& track = testProgress_->trackImageView())
            track->setFrame(testProgress_->bounds());
    }
    resetTestProgress();
}

void LumoAssessmentDetailViewController::resetTestProgress()
{
    if (!testProgress_)
        return;
    if (questionArray_.empty()) {
        testProgress_->setProgress(0);
        return;
    }
    // Counts the question being shown, not the answers given: the first of four reads 0.25, and
    // the last reads 1 before it has been answered. The empty paper has returned above, so the
    // divisor is at least 1.
    testProgress_->setProgress(static_cast<double>(currentPageIndex_ + 1) / static_cast<double>(questionCount()));
}

void LumoAssessmentDetailViewController::startTimer()
{
    // A repeated parse keeps the running timer, so seconds_ does not count double. Once the clock
    // has been stopped it does not start again.
    if (examTimer_ || clockStopped_)
        return;
    // Common modes: the clock goes on while a long question is dragged.
    examTimer_ = foundation::Timer::scheduled(1.0, true,
        foundation::bindWeak(std::weak_ptr(self()), [this](foundation::Timer&) { calculateExamTime(); }));
}

void LumoAssessmentDetailViewController::stopTimer()
{
    // Nothing clears this flag, so the time is frozen from the first answer to the last question.
    // Earlier questions answered anew after that all get the same seconds.
    clockStopped_ = true;
    if (const auto timer = std::exchange(examTimer_, nullptr))
        timer->invalidate();
}

// Counts ticks instead of comparing dates, so time in which the timer does not fire is not
// included.
void LumoAssessmentDetailViewController::calculateExamTime() { ++seconds_; }

// --- Leaving -------------------------------------------------------------------------------------

void LumoAssessmentDetailViewController::clickBackBarButtonItem(kit::Button&)
{
    if (submitting_)
        return;
    // Repeated taps on the back item keep the one alert that is already visible.
    if (leaveAlert_ && leaveAlert_->isVisible())
        return;
    auto alert = kit::AlertController::alert(
        answeringText("温馨提示"), answeringText("您确定要放弃本次测评？"), answeringText("取消"), {answeringText("确定")});
    alert->setTag(kLeaveAlertTag);
    // The screen owns the alert and the alert owns this callback, so a strong capture would keep
    // both alive.
    std::weak_ptr<LumoAssessmentDetailViewController> weak = self();
    alert->setCallback([weak](long index) {
        if (const auto screen = weak.lock())
            screen->alertViewClickedButtonAtIndex(kLeaveAlertTag, index);
    });
    leaveAlert_ = alert;
    alert->show();
}

void LumoAssessmentDetailViewController::alertViewClickedButtonAtIndex(int tag, long buttonIndex)
{
    // Taken out of the member before the checks, so the alert is released whichever button was
    // pressed, and the local copy can still tell its cancel index.
    const auto alert = std::exchange(leaveAlert_, nullptr);
    if (tag != kLeaveAlertTag || submitting_)
        return;
    const long cancelIndex = alert ? alert->cancelButtonIndex() : 0;
    if (buttonIndex == cancelIndex)
        return;
    // The answers go with the screen; nothing is stored or sent.
    stopTimer();
    // Popping may release the last other reference to this screen; this one keeps it alive until
    // the method has returned.
    const auto keep = self();
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}
