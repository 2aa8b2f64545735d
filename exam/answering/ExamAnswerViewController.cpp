/*
 * Runs one exam, practice or survey paper from loading to result: the questions are fetched,
 * turned into one view per question and shown one page at a time in a single-row table. Moving
 * forward commits a record and a score for the page, moving back withdraws them, so with no commit
 * in doubt the number of committed records equals the page index. A monotonic clock with pause and
 * stop marks drives the countdown and the time-up alerts. Submission has two stages, first the
 * paper and then a report to wherever it was opened from, and the flags submitting_, submitted_
 * and reportPending_ decide which stage a button press starts. The result screen opens once no
 * report is pending.
 */
#include "exam/answering/ExamAnswerViewController.h"

#include "exam/answering/ExamDirectoryViewController.h"
#include "exam/answering/UIViewControllerExamPopClass.h"
#include "foundations/activity/ExamResultScreens.h"
#include "foundations/activity/LumoItemCompletion.h"
#include "foundations/exam/questions/ExamQuestionView.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/ExamResultInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "api/LumoSharedRequest.h"
#include "api/LumoSharedRequestForActivity.h"
#include "api/LumoSharedRequestForExam.h"
#include "api/LumoSharedRequestForManageClass.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "foundations/activity/LumoActivityCodes.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "foundations/course/records/LumoCourseNotifications.h"
#include "media/players/LumoCourseControlView.h"
#include "ui/views/LumoProgressView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/process/Clock.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Registration is a side effect of initialising this constant, so it happens during static
// initialisation, without a call from elsewhere. viewDidLoad mentions the constant to make it
// count as used.
const bool examAnswerViewControllerRegistered = (foundation::registerClasses<ExamAnswerViewController>(), true);

// The table and the bottom bar are both placed from these three heights. On a screen 667 high the
// table starts at 60 and is 667 - 64 - 60 - 50 = 493 high, so it ends at 553, exactly where the
// bottom bar starts (667 - 64 - 50). Change one height and both views follow.
constexpr double kAnswerHeaderHeight = 60;
constexpr double kAnswerBottomHeight = 50;
constexpr double kAnswerBarsHeight = 64;
// Used as a localisation key, not as final text: the alerts pass it through answerText first.
constexpr const char* kAnswerTitle = "温馨提示";
constexpr const char* kAnswerSwitchClosed = "icon_Answers-close_";
constexpr const char* kAnswerSwitchOpen = "icon_Answers-Open_";

std::string answerText(std::string_view key) { return LumoLocalizedString::localized(key); }

std::string answerFormat(std::string_view key, std::string_view value)
{
    return LumoLocalizedString::localizedFormat(key, {value});
}

std::shared_ptr<kit::Button> answerBarButton(const kit::Rect& frame, const std::string& title)
{
    auto button = std::make_shared<kit::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(graphics::Color::rgb(51, 51, 51));
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(graphics::Color::rgb(204, 204, 204));
    button->layer().setCornerRadius(5);
    return button;
}

} // namespace

// The run loop and the notification center can outlive the screen, so both timers are cancelled
// and the observers dropped here. The observers were added with `this` as their owner, which is
// what removeObservers matches on. self() can't be used at this point, because the shared count
// has already reached zero.
ExamAnswerViewController::~ExamAnswerViewController()
{
    if (timer_)
        timer_->invalidate();
    if (typingRest_)
        typingRest_->invalidate();
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

// Works only while a shared_ptr owns the screen, so it must not be called from the constructor or
// the destructor. Callbacks that should not prolong the screen's life turn the result into a
// weak_ptr; the submission and report callbacks keep it strong.
std::shared_ptr<ExamAnswerViewController> ExamAnswerViewController::self()
{
    return std::static_pointer_cast<ExamAnswerViewController>(shared_from_this());
}

// Gives null before the questions arrive or when the index is out of range, so callers test the
// result. An entry inside the list may itself be null too, which the same test covers.
std::shared_ptr<ExamPaperQuestionInfo> ExamAnswerViewController::currentExamPaperQuestionInfo() const
{
    if (pageIndex_ < 0 || static_cast<std::size_t>(pageIndex_) >= examPaperQuestionInfos_.size())
        return nullptr;
    return examPaperQuestionInfos_[static_cast<std::size_t>(pageIndex_)];
}

std::shared_ptr<ExamQuestionInfo> ExamAnswerViewController::currentExamQuestionInfo() const
{
    const auto entry = currentExamPaperQuestionInfo();
    return entry ? entry->examQuestionInfo : nullptr;
}

// --- Loading ---------------------------------------------------------------------------------

void ExamAnswerViewController::viewDidLoad()
{
    (void)examAnswerViewControllerRegistered;
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    setTitle(answerFormat("%@详情", examInfo ? examInfo->typeName.str() : std::string()));
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {static_cast<long>(kDirectoryItemType)}, std::static_pointer_cast<LumoBarButtonItemDelegate>(self())));
    buildHeader();

    const kit::Size screenSize = kit::Screen::main().size();
    // Coordinates are relative to the screen's own view, which is taken to begin below the bars.
    // That is why the bars' height is taken off the table's height but not added to its y.
    if (const auto& table = tableView()) {
        table->setFrame({0, kAnswerHeaderHeight, screenSize.width,
            screenSize.height - kAnswerBarsHeight - kAnswerHeaderHeight - kAnswerBottomHeight});
        table->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
        table->setShowsVerticalScrollIndicator(false);
    }

    std::weak_ptr<ExamAnswerViewController> weak = self();
    // A tap anywhere ends text editing; the tap still reaches the option rows and fields.
    auto endEditingTap = std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
        if (auto screen = weak.lock())
            screen->view()->endEditing(true);
    });
    // Without this the recogniser would swallow the touch, and choosing an option would take a
    // second tap whenever a field was being edited.
    endEditingTap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(endEditingTap);
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(
        kit::Keyboard::WillShowNotification,
        [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->keyboardWillShow(notification);
        },
        {}, this);
    center.addObserver(
        kit::Keyboard::WillHideNotification,
        [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->keyboardWillHide(notification);
        },
        {}, this);
}

void ExamAnswerViewController::viewDidAppear(bool animated)
{
    RefreshTableViewController::viewDidAppear(animated);
    // A swipe would leave without the leave alert; the back item is the only way out.
    if (auto* navigation = navigationController())
        if (const auto& swipe = navigation->interactivePopGestureRecognizer())
            swipe->setEnabled(false);
}

// The swipe recogniser belongs to the navigation controller and is shared with its other screens,
// so what viewDidAppear switched off has to be restored on the way out. Returning here runs
// viewDidAppear again and disables it once more.
void ExamAnswerViewController::viewWillDisappear(bool animated)
{
    RefreshTableViewController::viewWillDisappear(animated);
    if (auto* navigation = navigationController())
        if (const auto& swipe = navigation->interactivePopGestureRecognizer())
            swipe->setEnabled(true);
}

// The bottom bar's height is not subtracted because the keyboard covers that bar. With a 667 high
// screen and a 216 high keyboard the table becomes 667 - 216 - 60 - 64 = 327 high, which ends
// right at the keyboard's top edge.
void ExamAnswerViewController::keyboardWillShowWithKeyboardHeight(double height, double)
{
    if (const auto& table = tableView())
        UIViewFrame::setHeight(*table, kit::Screen::main().size().height - height - kAnswerHeaderHeight - kAnswerBarsHeight);
}

// Restores the same height that viewDidLoad computed; the two formulas have to stay equal or the
// table would change size after the first edit.
void ExamAnswerViewController::keyboardWillHideWithDuration(double)
{
    if (const auto& table = tableView())
        UIViewFrame::setHeight(*table,
            kit::Screen::main().size().height - kAnswerHeaderHeight - kAnswerBarsHeight - kAnswerBottomHeight);
}

void ExamAnswerViewController::buildHeader()
{
    const double width = kit::Screen::main().size().width;
    headerView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, kAnswerHeaderHeight});
    headerView_->setBackgroundColor(graphics::Color::white());

    // The header is 60 high with a 10 high strip at its foot, so the usable part is centred on y =
    // 25. The 12 high label therefore starts at 19 and the 20 high progress bar at 15. The bar
    // starts at x = 85 and is width - 100 wide, leaving 15 free on the right.
    numLabel_ = std::make_shared<kit::Label>(kit::Rect{10, 25 - 6, 70, 12});
    numLabel_->setFont(graphics::Font::system(12));
    numLabel_->setTextColor(graphics::Color::black());
    numLabel_->setTextAlignment(kit::TextAlignment::Center);
    headerView_->addSubview(numLabel_);

    numProgressView_ = std::make_shared<LumoProgressView>(kit::Rect{70 + 15, 25 - 10, width - 100, 20});
    numProgressView_->setTrackImage(graphics::Image::filled(graphics::Color::rgb(250, 250, 250)));
    numProgressView_->setProgressImage(graphics::Image::filled(graphics::Color::rgb(22, 182, 130)));
    numProgressView_->setArceEdge(true);
    headerView_->addSubview(numProgressView_);

    auto strip = std::make_shared<kit::View>(kit::Rect{0, kAnswerHeaderHeight - 10, width, 10});
    strip->setBackgroundColor(graphics::Color::rgb(238, 238, 238));
    headerView_->addSubview(strip);
    view()->addSubview(headerView_);
}

void ExamAnswerViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The id is copied into the request closure, so the request does not depend on examInfo
    // staying unchanged. The page number handed to the closure is ignored, because the request
    // names a whole paper and not a page of it.
    const foundation::Value paperId = examInfo ? examInfo->id : foundation::Value();
    if (paperId.isEmptyValue() || paperId.stringValue().empty()) {
        // Nothing to start: fails like a refused start.
        failureResultIsLoadMore(isLoadMore);
        return;
    }
    queryPage(isLoadMore, [paperId](std::int64_t, PageSuccess success, PageFailure failure) {
        LumoSharedRequestForExam::QueryExaminationDetailWithExamId(
            paperId, LumoSharedRequestForExam::kExamDetailType, std::move(success), std::move(failure));
    });
}

void ExamAnswerViewController::successResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // Only a reply whose `flag` is true starts the paper; anything else fails like a refusal.
    if (!foundation::JsonReader(json)["flag"].boolValue()) {
        failureResultIsLoadMore(isLoadMore);
        return;
    }
    RefreshTableViewController::successResultWithJson(json, isLoadMore);
}

// Reached by a refused start, by a missing paper id and by failures the base class passes on. The
// work is posted to the main loop, so even a failure raised inside queryDataSourceIsLoadMore is
// handled after that call has returned. startFailed_ lets only the first failure schedule the
// exit, so repeated failures can't pop more than one time. Both closures hold the screen weakly,
// and if it has gone by then nothing happens.
void ExamAnswerViewController::failureResultIsLoadMore(bool isLoadMore)
{
    RefreshTableViewController::failureResultIsLoadMore(isLoadMore);
    std::weak_ptr<ExamAnswerViewController> weak = self();
    foundation::RunLoop::main().post([weak] {
        const auto screen = weak.lock();
        if (!screen || screen->startFailed_)
            return;
        screen->startFailed_ = true;
        foundation::RunLoop::main().postAfter(kStartFailureDelay, [weak] {
            if (const auto alive = weak.lock())
                alive->popByClass();
        });
    });
}

void ExamAnswerViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    const foundation::JsonReader answer(json);
    if (!answer["flag"].boolValue())
        return;
    // The totals are rebuilt from zero on each parse. totalScore_ is the sum of the questions' own
    // scores, for instance 5 + 5 + 10 = 20; the paper's stated total is a separate value, and
    // calculatedScoreIsNext hands both to the scoring rule.
    examPaperQuestionInfos_ = ExamPaperQuestionInfo::listWithArray(answer["result"].json());
    totalScore_ = 0;
    for (const auto& entry : examPaperQuestionInfos_)
        if (entry && entry->examQuestionInfo)
            totalScore_ += static_cast<double>(entry->examQuestionInfo->score.numberValue().floatValue());
    pageIndex_ = 0;
    if (!examPaperQuestionInfos_.empty()) {
        // The bar has to be built first: resetCountdownString and resetNumberLabel write to labels
        // and buttons created there, and skip whatever is still null. An empty list skips this
        // whole block, so no clock starts and no observers are added.
        buildBottomBar();
        startClock();
        resetCountdownString();
        formatTaskQuestionViews();
        resetNumberLabel();
        observeAnswering();
    }
    // Comes last because the table's row count and heights are read from questionViews_, which
    // must be filled before the list is handed on.
    dealWithDataSource(examPaperQuestionInfos_, isLoadMore);
}

void ExamAnswerViewController::buildBottomBar()
{
    const kit::Size screen = kit::Screen::main().size();
    const double width = screen.width;
    bottomView_ = std::make_shared<kit::View>(
        kit::Rect{0, screen.height - kAnswerBarsHeight - kAnswerBottomHeight, width, kAnswerBottomHeight});
    bottomView_->setBackgroundColor(graphics::Color::white());
    auto line = std::make_shared<kit::ImageView>(kit::Rect{0, 0, width, 0.5});
    line->setImage(LumoBundleImage::named("btn_line_qian_"));
    bottomView_->addSubview(line);

    const auto screenSelf = self();
    preButton_ = answerBarButton({20, (kAnswerBottomHeight - 35) / 2, 80, 35}, answerText("上一题"));
    preButton_->addTarget(screenSelf, &ExamAnswerViewController::clickPreButton, kit::ControlEvent::TouchUpInside);
    bottomView_->addSubview(preButton_);
    nextButton_ = answerBarButton({width - 20 - 80, (kAnswerBottomHeight - 35) / 2, 80, 35}, answerText("下一题"));
    nextButton_->addTarget(screenSelf, &ExamAnswerViewController::clickNextButton, kit::ControlEvent::TouchUpInside);
    bottomView_->addSubview(nextButton_);

    const unsigned long type = examInfo ? examInfo->type : 0;
    // Only an exam with a time limit gets a visible countdown. A practice paper gets the answer
    // switch in the same place, and its limit, if it has one, still runs through reckonByTime
    // without a label. Other types leave the middle empty, so timeLabel_ and answerButton_ may
    // each be null.
    if (type == ExamInfo::kExam && examInfo->totalTime.doubleValue() > 0) {
        bgImage_ = std::make_shared<kit::ImageView>(kit::Rect{(width - 100) / 2, 8, 100, 35});
        timeLabel_ = std::make_shared<kit::Label>(kit::Rect{20, 7, 60, 21});
        timeLabel_->setFont(graphics::Font::system(18));
        timeLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
        timeLabel_->setTextAlignment(kit::TextAlignment::Center);
        bgImage_->addSubview(timeLabel_);
        bottomView_->addSubview(bgImage_);
    } else if (type == ExamInfo::kPractice) {
        answerButton_ = std::make_shared<kit::Button>(kit::Rect{(width - 60) / 2, 0, 60, 50});
        answerButton_->addTarget(
            screenSelf, &ExamAnswerViewController::clickAnswerButton, kit::ControlEvent::TouchUpInside);
        auto eye = std::make_shared<kit::ImageView>(kit::Rect{10, 0, 40, 26});
        // clickAnswerButton looks this image up by tag 1 to swap the icon, so the tag must stay
        // unique inside the button.
        eye->setTag(1);
        eye->setImage(LumoBundleImage::named(kAnswerSwitchClosed));
        answerButton_->addSubview(eye);
        auto label = std::make_shared<kit::Label>(kit::Rect{0, 26, 60, 21});
        label->setTag(2);
        label->setFont(graphics::Font::system(14));
        label->setTextColor(graphics::Color::black());
        label->setTextAlignment(kit::TextAlignment::Center);
        label->setText(answerText("查看答案"));
        answerButton_->addSubview(label);
        bottomView_->addSubview(answerButton_);
    }
    view()->addSubview(bottomView_);
}

// Builds a view for one question and wires the screen up as its delegate, which is what makes
// option taps and finished edits reach storePageOnShow. With `given` null it is a first build;
// with `given` set, the positions, and for written and fill-in questions the text, are carried
// over from the view being replaced. Views made elsewhere would miss the delegates and so would
// not be saved while being answered.
std::shared_ptr<ExamQuestionView> ExamAnswerViewController::makeQuestionView(
    const std::shared_ptr<ExamPaperQuestionInfo>& entry, int mode, const ExamPageAnswer* given)
{
    ExamQuestionView::Answer answer;
    if (given) {
        answer = ExamQuestionAnswer::withPositions(given->positions);
        if (given->questionType == ExamQuestionInfo::kWritten || given->questionType == ExamQuestionInfo::kFillIn)
            answer->probResult = ExamAnswerRules::textAnswer(*given);
    }
    // Only the first build reads the paper's cached answers; the switch carries its own.
    auto questionView = ExamQuestionView::initWithQuestionInfo(
        entry ? entry->examQuestionInfo : nullptr, given ? answer : ExamQuestionView::Answer(), mode,
        given || mode != ExamQuestionView::kAnsweringMode ? nullptr : examInfo);
    questionView->setDelegate(std::static_pointer_cast<ExamQuestionViewDelegate>(self()));
    if (const auto& radio = questionView->radioButtonView())
        radio->setDelegate(std::weak_ptr<RadioButtonViewDelegate>(std::static_pointer_cast<RadioButtonViewDelegate>(self())));
    return questionView;
}

void ExamAnswerViewController::formatTaskQuestionViews()
{
    // The table is created before any view, since the first build of a view may read cached
    // answers and later taps write to it. The loop adds a view even for a null entry, which keeps
    // questionViews_ and examPaperQuestionInfos_ the same length; paging and stopAudioOfPage use
    // one index for both.
    if (examInfo)
        LumoExamContentAnswerInfo::createAnswerTable(examInfo->id);
    questionViews_.clear();
    for (const auto& entry : examPaperQuestionInfos_)
        questionViews_.push_back(makeQuestionView(entry, ExamQuestionView::kAnsweringMode, nullptr));
}

void ExamAnswerViewController::observeAnswering()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    std::weak_ptr<ExamAnswerViewController> weak = self();
    // Changes while typing only restart a short timer, so a burst of keystrokes leads to one
    // write. Leaving a field or leaving the app stores at once, because the timer might not get to
    // run.
    const auto typing = [weak](const foundation::Notification&) {
        if (auto screen = weak.lock())
            screen->scheduleTypingRest();
    };
    const auto store = [weak](const foundation::Notification&) {
        if (auto screen = weak.lock())
            screen->storePageOnShow();
    };
    center.addObserver(kit::TextField::TextDidChangeNotification, typing, {}, this);
    center.addObserver(kit::TextView::TextDidChangeNotification, typing, {}, this);
    center.addObserver(kit::TextField::TextDidEndEditingNotification, store, {}, this);
    center.addObserver(kit::TextView::TextDidEndEditingNotification, store, {}, this);
    center.addObserver(kit::Application::WillResignActiveNotification, store, {}, this);
}

// --- The table -------------------------------------------------------------------------------

long ExamAnswerViewController::numberOfRows(kit::TableView&, long)
{
    // The table has a single row that holds the whole current page; turning a page changes
    // pageIndex_ and reloads that row.
    return questionViews_.empty() ? 0 : 1;
}

std::shared_ptr<kit::TableViewCell> ExamAnswerViewController::cellForRow(kit::TableView&, const kit::IndexPath&)
{
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (pageIndex_ >= 0 && static_cast<std::size_t>(pageIndex_) < questionViews_.size()) {
        if (const auto& page = questionViews_[static_cast<std::size_t>(pageIndex_)]->view())
            cell->contentView()->addSubview(page);
    }
    return cell;
}

std::optional<double> ExamAnswerViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    if (pageIndex_ < 0 || static_cast<std::size_t>(pageIndex_) >= questionViews_.size())
        return 0.0;
    return static_cast<double>(questionViews_[static_cast<std::size_t>(pageIndex_)]->viewHeight());
}

void ExamAnswerViewController::reloadPage()
{
    const auto& table = tableView();
    if (!table)
        return;
    // The reload comes before the scroll so that row 0 already belongs to the new page. The test
    // on questionViews_ matches numberOfRows: with no views there is no row 0 to scroll to.
    table->reloadData();
    if (!questionViews_.empty())
        table->scrollToRow({0, 0}, kit::TableViewScrollPosition::Top, false);
}

void ExamAnswerViewController::resetNumberLabel()
{
    const std::size_t count = examPaperQuestionInfos_.size();
    if (numLabel_) {
        char text[64];
        // The index counts from zero and the label from one: index 0 of 10 questions shows "1 /
        // 10" and sets the progress to 0.1. The count is tested before the division because it can
        // be zero.
        std::snprintf(text, sizeof text, "%li / %lu", pageIndex_ + 1, static_cast<unsigned long>(count));
        numLabel_->setText(answerText("进度") + " " + text);
    }
    if (numProgressView_ && count > 0)
        numProgressView_->setProgress(static_cast<double>(pageIndex_ + 1) / static_cast<double>(count));
    if (nextButton_) {
        // The same button moves on and submits. It reads as submit on the last page, and also
        // after the paper has been accepted, when pressing it sends the report or reopens the
        // result.
        const bool last = static_cast<std::size_t>(pageIndex_ + 1) >= count;
        nextButton_->setTitle(answerText(last || submitted_ ? "提交" : "下一题"));
    }
}

// --- Paging ----------------------------------------------------------------------------------

void ExamAnswerViewController::clickNextButton(kit::Control&)
{
    if (submitting_ || questionViews_.empty())
        return;
    if (submitted_) {
        // The paper is in; only its report is left to send.
        sendReport();
        return;
    }
    stopAudioOfPage(pageIndex_);
    const ExamPageAnswer answer = pageAnswer();
    // The rule looks at the answer, the paper type and the question, and returns a message key if
    // the page may not be left yet. This happens before any commit, so a refused page leaves the
    // records and the score untouched.
    if (const auto refused = ExamAnswerRules::refusal(answer, examInfo ? examInfo->type : 0,
            currentExamQuestionInfo().get())) {
        LumoCommonMethod::alertDisappearMessage(answerText(*refused));
        return;
    }
    // A page on show is committed at most once.
    if (examAnswerInfos_.size() > static_cast<std::size_t>(pageIndex_))
        calculatedScoreIsNext(1);
    // On page index 2 an uncommitted page means 2 records. If there are already 3, an earlier
    // commit of this page was never withdrawn, so the step above takes it back before this one
    // pushes the current answer. Either way 3 records remain, and the index then moves to 3 to
    // match.
    calculatedScoreIsNext(2);
    if (static_cast<std::size_t>(pageIndex_ + 1) < examPaperQuestionInfos_.size()) {
        ++pageIndex_;
        resetNumberLabel();
        reloadPage();
        return;
    }
    // On the last page the commit stays in place while the question is open. Confirming submits it
    // as it is; cancelling withdraws it in alertViewClickedButtonAtIndex, so the page can be
    // edited and committed afresh.
    showAlert(kConfirmTag, answerText(kAnswerTitle), answerText("确认提交？"), {answerText("确定"), answerText("取消")});
}

// Goes back one page and withdraws the commit of the page it lands on. From index 3 with 3 records
// the index becomes 2, and as 3 > 2 the last record, which is that of page 2, is removed. The
// index has to drop before the comparison, and the audio call uses pageIndex_ + 1 because it means
// the page just left.
void ExamAnswerViewController::clickPreButton(kit::Control&)
{
    if (submitting_ || submitted_ || pageIndex_ <= 0)
        return;
    --pageIndex_;
    resetNumberLabel();
    reloadPage();
    stopAudioOfPage(pageIndex_ + 1);
    if (examAnswerInfos_.size() > static_cast<std::size_t>(pageIndex_))
        calculatedScoreIsNext(1);
}

void ExamAnswerViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != kDirectoryItemType || questionViews_.empty())
        return;
    // Only choice questions with at least one option ticked are collected, as zero-based page
    // indices. Written and fill-in questions are left out even when they hold text. The list is
    // kept in selectedQuestions_ before it is moved into the directory screen.
    std::vector<long> answered;
    for (std::size_t i = 0; i < questionViews_.size(); ++i) {
        const auto& questionView = questionViews_[i];
        const unsigned long questionType = questionView->questionInfoType();
        const bool choice = questionType == ExamQuestionInfo::kSingle || questionType == ExamQuestionInfo::kMultiple
            || questionType == ExamQuestionInfo::kJudge;
        if (choice && questionView->radioButtonView() && !questionView->radioButtonView()->getCheckRadios().empty())
            answered.push_back(static_cast<long>(i));
    }
    selectedQuestions_ = answered;
    auto directory = std::make_shared<ExamDirectoryViewController>();
    directory->setQustionInfos(examPaperQuestionInfos_);
    directory->setSelectedQuestions(std::move(answered));
    if (auto* navigation = navigationController())
        navigation->pushViewController(directory, true);
    stopAudioOfPage(pageIndex_);
}

// Asks before leaving, with wording that depends on the paper type; the actual exit is in the
// alert handler. The clock is not paused meanwhile, so time can run out under this alert, and the
// time-up alert then takes its place. While a submission is running the press is ignored.
void ExamAnswerViewController::clickBackBarButtonItem(kit::Button&)
{
    if (submitting_)
        return;
    const unsigned long type = examInfo ? examInfo->type : 0;
    const std::string typeName = examInfo ? examInfo->typeName.str() : std::string();
    std::string message;
    if (type == ExamInfo::kPractice)
        message = answerFormat("当前%@还未完成，将无任何分数哦", typeName);
    else if (type == ExamInfo::kSurvey)
        message = answerFormat("当前%@还未完成，退出将自动放弃哦，确定退出？", typeName);
    else
        message = answerFormat("您还未完成%@，退出将无法获得分数，确定要退出？", typeName);
    showAlert(kLeaveTag, answerText(kAnswerTitle), message, {answerText("确定退出"), answerText("取消")});
}

void ExamAnswerViewController::clickAnswerButton(kit::Control&)
{
    if (submitting_ || pageIndex_ < 0 || static_cast<std::size_t>(pageIndex_) >= questionViews_.size())
        return;
    // A reference into the list, so assigning to it replaces the page's view in place. pageAnswer
    // reads that same view, so it has to run before either assignment, or the user's input would
    // be lost. Whether answers are showing is read from the view's own mode, not from a separate
    // flag.
    auto& slot = questionViews_[static_cast<std::size_t>(pageIndex_)];
    const ExamPageAnswer given = pageAnswer();
    const auto entry = currentExamPaperQuestionInfo();
    const bool showsAnswers = slot->questionViewType() == ExamQuestionView::kAnalysisMode;
    auto eye = answerButton_ ? std::dynamic_pointer_cast<kit::ImageView>(
                                   answerButton_->viewWithTag(1) ? answerButton_->viewWithTag(1)->shared_from_this()
                                                                 : nullptr)
                             : nullptr;
    if (!showsAnswers) {
        slot = makeQuestionView(entry, ExamQuestionView::kAnalysisMode, &given);
        if (eye)
            eye->setImage(LumoBundleImage::named(kAnswerSwitchOpen));
    } else {
        // Back to answering: the options, the text and the blanks as they were.
        slot = makeQuestionView(entry, ExamQuestionView::kAnsweringMode, &given);
        if (const auto& radio = slot->radioButtonView())
            for (long position : given.positions)
                radio->setRadioSelected(true, position);
        if (const auto& text = slot->TextView())
            text->setText(given.text);
        if (const auto& blanks = slot->blankView()) {
            blanks->enumerateTextFieldStorageUseBlock(
                [&given](const std::vector<std::shared_ptr<LumoExamTextField>>& fields, const std::vector<std::string>&) {
                    // Bounded by both lengths, so fields beyond the saved texts stay as they are
                    // and surplus texts are ignored.
                    for (std::size_t i = 0; i < fields.size() && i < given.blanks.size(); ++i)
                        fields[i]->setText(given.blanks[i]);
                });
        }
        if (eye)
            eye->setImage(LumoBundleImage::named(kAnswerSwitchClosed));
    }
    reloadPage();
}

// --- Alerts ----------------------------------------------------------------------------------

void ExamAnswerViewController::showAlert(
    int tag, const std::string& title, const std::string& message, std::vector<std::string> buttons)
{
    // At most one alert is tracked at a time, so an open one is closed first. That matters when
    // time runs out while the confirm or leave question is showing. The tag is captured in the
    // callback and tells the handler which question the button index belongs to.
    dismissOpenAlert();
    auto alert = kit::AlertController::make(title, message, kit::AlertController::Style::Alert);
    for (auto& button : buttons)
        alert->addButton(std::move(button));
    alert->setTag(tag);
    std::weak_ptr<ExamAnswerViewController> weak = self();
    alert->setCallback([weak, tag](long index) {
        if (auto screen = weak.lock())
            screen->alertViewClickedButtonAtIndex(tag, index);
    });
    openAlert_ = alert;
    alert->show();
}

void ExamAnswerViewController::dismissOpenAlert()
{
    // openAlert_ is emptied before the dismissal, so code that runs during it no longer finds the
    // old alert. The index passed is that of the last button: 1 for a question with two buttons,
    // which means cancel for the confirm and leave alerts, and 0 for an alert with one.
    if (const auto alert = std::exchange(openAlert_, nullptr); alert && alert->isVisible())
        alert->dismiss(alert->numberOfButtons() - 1, false);
}

// Index 0 is the affirmative button in each of these alerts. Answers that arrive while a
// submission is running are dropped, so a late tap can't start a second one or leave the screen in
// the middle of it.
void ExamAnswerViewController::alertViewClickedButtonAtIndex(int tag, long buttonIndex)
{
    openAlert_.reset();
    if (submitting_)
        return;
    switch (tag) {
    case kConfirmTag:
        if (buttonIndex == 0)
            postAnswer();
        else if (examAnswerInfos_.size() > static_cast<std::size_t>(pageIndex_))
            calculatedScoreIsNext(1);
        break;
    case kLeaveTag:
        if (buttonIndex == 0) {
            // A paused clock makes reckonByTime return early, so a timer tick during the exit
            // can't raise the time-up alert on a screen that is leaving.
            pauseClock();
            popByClass();
        }
        break;
    case kPracticeTimeUpTag:
        if (buttonIndex == 0)
            postAnswer();
        else
            giveUp();
        break;
    case kExamTimeUpTag:
        if (buttonIndex == 0)
            postAnswer();
        break;
    default:
        break;
    }
}

void ExamAnswerViewController::giveUp()
{
    isAnswerVC = false;
    stopClockForGood();
    // Popping may release the navigation controller's reference to this screen. The local
    // shared_ptr keeps the object alive until postAudioStop has used `this`. popByClass does the
    // same for the same reason.
    const auto keep = self();
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
    postAudioStop();
}

void ExamAnswerViewController::popByClass()
{
    const auto keep = self();
    UIViewControllerExamPopClass::popClassExamBackTypeTag(*this, lumoExamBackTypeTag);
    postAudioStop();
}

// --- The clock -------------------------------------------------------------------------------

void ExamAnswerViewController::startClock()
{
    // Forgets all earlier pause and stop marks and starts measuring from now. The timer fires each
    // second only to refresh the label and check the limit; the time itself comes from the
    // monotonic clock, so late or missed ticks lose nothing. Its closure is weak, so a running
    // timer doesn't keep the screen alive.
    loadedAt_ = foundation::Clock::monotonic();
    pausedSince_.reset();
    stoppedAt_.reset();
    pausedTotal_ = 0;
    if (timer_)
        timer_->invalidate();
    std::weak_ptr<ExamAnswerViewController> weak = self();
    timer_ = foundation::Timer::scheduled(1.0, true, [weak](foundation::Timer&) {
        if (auto screen = weak.lock())
            screen->reckonByTime();
    });
}

// Whole seconds spent on the paper, without pauses. The end point is the stop mark if set, else
// the start of a running pause, else now. Loaded at 100, with 10 seconds of earlier pauses and
// paused again at 160, it gives 160 - 100 - 10 = 50 for as long as the pause lasts. The small
// addition before rounding down lets 59.9999999 count as 60, so floating-point error doesn't delay
// a second.
long ExamAnswerViewController::usedSeconds() const
{
    if (!loadedAt_)
        return 0;
    const double end = stoppedAt_ ? *stoppedAt_ : pausedSince_ ? *pausedSince_ : foundation::Clock::monotonic();
    const double elapsed = end - *loadedAt_ - pausedTotal_;
    return elapsed <= 0 ? 0 : static_cast<long>(std::floor(elapsed + 1e-6));
}

// A second call during a pause keeps the first mark, so nested pauses don't lose time. After a
// final stop, or before loading, it does nothing.
void ExamAnswerViewController::pauseClock()
{
    if (!pausedSince_ && !stoppedAt_ && loadedAt_)
        pausedSince_ = foundation::Clock::monotonic();
}

void ExamAnswerViewController::resumeClock()
{
    if (!pausedSince_)
        return;
    // The finished pause is added to the total, for example 5 seconds for a pause from 160 to 165.
    // The mark must be cleared before reckonByTime, which returns at once while a pause is set;
    // the immediate call refreshes the label without waiting for the next tick.
    pausedTotal_ += foundation::Clock::monotonic() - *pausedSince_;
    pausedSince_.reset();
    if (!stoppedAt_)
        reckonByTime();
}

void ExamAnswerViewController::stopClockForGood()
{
    // If the clock is paused, the stop is dated back to the start of the pause. A submission sent
    // at second 50 that takes 3 seconds to be answered is therefore recorded as 50 seconds and not
    // 53. Later calls keep the first stop, so submitting after time-up doesn't extend the used
    // time.
    if (!stoppedAt_ && loadedAt_)
        stoppedAt_ = pausedSince_ ? *pausedSince_ : foundation::Clock::monotonic();
    if (timer_)
        timer_->invalidate();
}

void ExamAnswerViewController::reckonByTime()
{
    if (stoppedAt_ || pausedSince_)
        return;
    resetCountdownString();
    // The limit is compared directly with usedSeconds, so it is in seconds; zero or a missing
    // paper means no limit. timedOut_ keeps timeUp from running twice.
    const long long totalTime = examInfo ? examInfo->totalTime.integerValue() : 0;
    if (totalTime > 0 && usedSeconds() >= totalTime && !timedOut_)
        timeUp();
}

void ExamAnswerViewController::resetCountdownString()
{
    if (!timeLabel_ || !examInfo)
        return;
    // Clamped at zero so an overrun never shows a negative time. 125 seconds left gives "02:05";
    // minutes are not carried into hours, so 3600 gives "60:00".
    const long long remaining = std::max<long long>(0, examInfo->totalTime.integerValue() - usedSeconds());
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", remaining / 60, remaining % 60);
    timeLabel_->setText(text);
}

void ExamAnswerViewController::timeUp()
{
    // The flag stays set for good: submissionFailed reads it to ask again instead of letting the
    // clock run on. The clock is stopped before the label is refreshed, so the time shown is the
    // final one. Types other than exam and practice stop here without an alert.
    timedOut_ = true;
    stopClockForGood();
    resetCountdownString();
    const unsigned long type = examInfo ? examInfo->type : 0;
    if (type != ExamInfo::kExam && type != ExamInfo::kPractice)
        return;
    showTimeUpAlert();
}

void ExamAnswerViewController::showTimeUpAlert()
{
    if (!examInfo)
        return;
    // An exam offers only submission. A practice paper has a second button that leads to giveUp,
    // which leaves without sending anything. The method is called again after a submission that
    // failed past the limit, so it must not depend on being shown just once.
    if (examInfo->type == ExamInfo::kExam) {
        showAlert(kExamTimeUpTag, answerText(kAnswerTitle), answerText("时间到啦，看看你的得分吧"), {answerText("确定")});
    } else if (examInfo->type == ExamInfo::kPractice) {
        const std::string typeName = examInfo->typeName.str();
        showAlert(kPracticeTimeUpTag, answerText(kAnswerTitle), answerFormat("%@时间已结束，确认最终提交？", typeName),
            {answerText("确定提交"), answerFormat("重新%@", typeName)});
    }
}

// --- Audio -----------------------------------------------------------------------------------

void ExamAnswerViewController::stopAudioOfPage(long index)
{
    // The range check lets callers pass a neighbouring page without testing it first. Questions
    // without a media url are skipped; for the others playback stops and goes back to the start,
    // so the page begins from zero when it is shown again.
    if (index < 0 || static_cast<std::size_t>(index) >= questionViews_.size())
        return;
    const auto& entry = examPaperQuestionInfos_[static_cast<std::size_t>(index)];
    if (!entry || !entry->examQuestionInfo || entry->examQuestionInfo->url.empty())
        return;
    if (const auto& control = questionViews_[static_cast<std::size_t>(index)]->controlView()) {
        control->setIsPlaying(false);
        control->setCurrentTime(0);
    }
}

void ExamAnswerViewController::postAudioStop()
{
    foundation::NotificationCenter::defaultCenter().post(
        LumoCourseControlView::kStopNotification, foundation::NotificationObject::fromSender(this));
}

// --- Reading, committing and scoring -----------------------------------------------------------

ExamPageAnswer ExamAnswerViewController::pageAnswer() const
{
    // Reads the answer from the live view, not from a stored copy, so it is always that of the
    // page on show. An index out of range gives an empty answer.
    ExamPageAnswer answer;
    if (pageIndex_ < 0 || static_cast<std::size_t>(pageIndex_) >= questionViews_.size())
        return answer;
    const auto& questionView = questionViews_[static_cast<std::size_t>(pageIndex_)];
    const auto question = currentExamQuestionInfo();
    answer.questionType = questionView->questionInfoType();
    if (const auto& radio = questionView->radioButtonView()) {
        answer.positions = radio->getCheckRadios();
        if (question) {
            // Ticked positions are zero-based places in the option list and are turned into option
            // ids here. With options 11, 12 and 13, positions 0 and 2 give 11 and 13. Positions
            // out of range and null options are skipped, so optionIds can be shorter than
            // positions.
            for (long position : answer.positions) {
                if (position >= 0 && static_cast<std::size_t>(position) < question->examQuestionOptionInfos.size()) {
                    const auto& option = question->examQuestionOptionInfos[static_cast<std::size_t>(position)];
                    if (option)
                        answer.optionIds.push_back(option->id.numberValue());
                }
            }
        }
    }
    if (const auto& text = questionView->TextView())
        answer.text = text->text();
    if (const auto& blanks = questionView->blankView()) {
        blanks->enumerateTextFieldStorageUseBlock(
            [&answer](const std::vector<std::shared_ptr<LumoExamTextField>>&, const std::vector<std::string>& texts) {
                answer.blanks = texts;
            });
    }
    return answer;
}

// Builds the record that is sent for the page on show, and as a side effect writes it to the
// paper's local answer table. storePageOnShow calls it for that write alone and passes null for
// `right`, since no marking is needed then.
foundation::Json ExamAnswerViewController::answerRecord(const ExamPageAnswer& answer, bool* right) const
{
    const auto entry = currentExamPaperQuestionInfo();
    LumoExamContentAnswerInfo record;
    record.examResultId = entry ? entry->examResultId.numberValue() : foundation::Number();
    // This is the time spent on the whole paper so far, not on this question. It is at least 1, so
    // an answer given within the first second is not recorded with zero.
    record.usedTime = foundation::Number(static_cast<long long>(std::max<long>(1, usedSeconds())));
    record.probId = entry ? entry->problemId.stringValue() : std::string();
    record.groupId = entry ? entry->groupId.numberValue() : foundation::Number();
    record.probResult = ExamAnswerRules::textAnswer(answer);
    record.optionIds = answer.optionIds;
    record.optionResults = answer.optionIds;
    record.questionTypeId = static_cast<int>(answer.questionType);
    if (examInfo)
        LumoExamContentAnswerInfo::storeAnswer(record, examInfo->id);
    if (right)
        *right = entry && entry->examQuestionInfo && ExamAnswerRules::isRight(*entry->examQuestionInfo, answer);
    return record.dictionary();
}

// Direction 2 commits the page on show and any other value withdraws the latest commit. Both lists
// grow and shrink together: a wrong answer also pushes a score, namely 0, so back() is valid
// whenever a record exists. A correct 5-point answer takes currentScore_ from 10 to 15, and
// withdrawing it brings back 10. Since a withdrawal always takes the last record, commits have to
// be undone in reverse page order.
void ExamAnswerViewController::calculatedScoreIsNext(int direction)
{
    if (direction == 2) {
        bool right = false;
        examAnswerInfos_.push_back(answerRecord(pageAnswer(), &right));
        const auto question = currentExamQuestionInfo();
        const double score
            = right && question ? static_cast<double>(question->score.numberValue().floatValue()) : 0.0;
        committedScores_.push_back(score);
        currentScore_ += score;
    } else {
        if (examAnswerInfos_.empty())
            return;
        examAnswerInfos_.pop_back();
        currentScore_ -= committedScores_.back();
        committedScores_.pop_back();
    }
    // Worked out again after both directions, because the rule depends on the running score that
    // has just changed.
    localTotalScore_ = ExamAnswerRules::localTotalScore(
        currentScore_, totalScore_, examInfo ? examInfo->totalScore.integerValue() : 0, localTotalScore_);
}

void ExamAnswerViewController::storePageOnShow()
{
    // Once the paper is accepted its answer table is dropped, so a late end-editing notice or a
    // typing timer that is still pending must not write to it any more.
    if (submitted_ || questionViews_.empty() || !examInfo)
        return;
    (void)answerRecord(pageAnswer(), nullptr);
}

// Each change cancels the pending timer and starts a new one, so the page is stored only after
// typing has rested for kTypingRest. The timer runs once and holds the screen weakly.
void ExamAnswerViewController::scheduleTypingRest()
{
    if (typingRest_)
        typingRest_->invalidate();
    std::weak_ptr<ExamAnswerViewController> weak = self();
    typingRest_ = foundation::Timer::scheduled(kTypingRest, false, [weak](foundation::Timer&) {
        if (auto screen = weak.lock())
            screen->storePageOnShow();
    });
}

void ExamAnswerViewController::didClickRadioButton(kit::Button&) { storePageOnShow(); }

void ExamAnswerViewController::didEndEditingTextField(kit::View&, long) { storePageOnShow(); }

// --- Submission --------------------------------------------------------------------------------

void ExamAnswerViewController::showOverlay()
{
    // Any earlier overlay is hidden first, since overlay_ can track only one and a second would
    // leave the first on screen. The overlay goes on the navigation controller's view where there
    // is one, and otherwise on the screen's own.
    hideOverlay();
    auto* navigation = navigationController();
    const auto& host = navigation ? navigation->view() : view();
    if (!host)
        return;
    overlay_ = kit::ProgressHUD::showAddedTo(*host, true);
    overlay_->setLabelText(answerText(kSubmittingText));
    overlay_->setMargin(10);
    overlay_->setRemoveFromSuperViewOnHide(true);
}

void ExamAnswerViewController::hideOverlay()
{
    if (const auto overlay = std::exchange(overlay_, nullptr))
        overlay->hide(true);
}

// Shared by the confirm alert and both time-up alerts. A paper that was already accepted is not
// sent again; only its report is. submitting_ is set before anything else so that further presses
// are ignored until an answer or an error arrives.
void ExamAnswerViewController::postAnswer()
{
    if (submitting_ || questionViews_.empty())
        return;
    if (submitted_) {
        sendReport();
        return;
    }
    submitting_ = true;
    // Paused before the page is committed, so the record's used time is that of the press. At
    // time-up on page index 4 there are 4 records and the page is committed as the fifth; coming
    // from the confirm alert it is already in, the counts differ and nothing is added.
    pauseClock();
    // The page on show goes in once: after time-up (or a withdrawn commit) it is committed here.
    if (examAnswerInfos_.size() == static_cast<std::size_t>(pageIndex_))
        calculatedScoreIsNext(2);
    postAudioStop();
    showOverlay();
    submitPaper();
}

void ExamAnswerViewController::submitPaper()
{
    // The list follows page order, because commits are pushed while paging forward. It ends with
    // the page on show: if time runs out on the fifth of ten pages, five records are sent and the
    // later pages are not among them.
    foundation::Json list = foundation::Json::array();
    for (const auto& answer : examAnswerInfos_)
        list.push_back(answer);
    const auto entry = currentExamPaperQuestionInfo();
    const auto screen = self();
    // The callbacks keep the screen until they have run.
    LumoSharedRequestForExam::PostSubmitExamWithOperType(
        1, foundation::Value::fromJson(list), entry ? entry->examResultId : foundation::Value(),
        [screen](const foundation::Json& reply) {
            if (foundation::JsonReader(reply)["flag"].boolValue())
                screen->submissionSucceeded();
            else
                screen->submissionFailed(true);
        },
        [screen](const net::Error&, bool) { screen->submissionFailed(false); });
}

// Puts the screen back to the state before the press. A reply that refuses the paper shows a
// message, while a network error comes in with false and shows none here. submitting_ is cleared
// first, because the alert handler ignores every button while it is set, and the time-up alert may
// be shown again below.
void ExamAnswerViewController::submissionFailed(bool showMessage)
{
    submitting_ = false;
    hideOverlay();
    if (showMessage)
        LumoCommonMethod::alertDisappearMessage(answerText(kSubmitFailedText));
    // Only the commit made for this submission (the page on show) is withdrawn.
    if (examAnswerInfos_.size() == static_cast<std::size_t>(pageIndex_ + 1))
        calculatedScoreIsNext(1);
    if (timedOut_) {
        showTimeUpAlert();
        return;
    }
    // Within the time limit the paper goes on, and the wait for the reply is counted as a pause
    // and not as time used. After time-up this line is not reached, as the clock has stopped for
    // good.
    resumeClock();
}

void ExamAnswerViewController::submissionSucceeded()
{
    // Set before the answer table is dropped, so storePageOnShow no longer writes. The clock is
    // stopped before usedSeconds is read, which fixes the time in the result at the moment of the
    // press.
    submitted_ = true;
    stopClockForGood();
    auto result = std::make_shared<ExamResultInfo>();
    result->usedTime = foundation::Number(static_cast<long long>(usedSeconds()));
    // Passing is decided here from the locally kept score against the paper's pass mark, not from
    // the reply. A score equal to the mark passes: 60 against 60 is enough. Without paper details
    // the mark is 0.
    result->isPassed = static_cast<double>(localTotalScore_)
        >= static_cast<double>(examInfo ? examInfo->passScore.numberValue().floatValue() : 0.0f);
    result->score = foundation::Number(static_cast<long long>(localTotalScore_));
    if (examInfo) {
        result->analFlag = foundation::Number(static_cast<long long>(examInfo->analFlag));
        result->analSymbol = foundation::Number(static_cast<long long>(examInfo->analSymbol));
        result->analScore = foundation::Number(static_cast<long long>(examInfo->analScore));
        LumoExamContentAnswerInfo::dropAnswerTable(examInfo->id);
    }
    if (const auto entry = currentExamPaperQuestionInfo())
        result->id = entry->examResultId;
    submittedResult_ = std::move(result);
    // Marks the second stage as open. submitting_ has to be cleared before sendReport, which
    // returns at once while it is set; resetNumberLabel comes after submitted_ so that the button
    // now reads as submit.
    reportPending_ = true;
    submitting_ = false;
    hideOverlay();
    resetNumberLabel();
    sendReport();
}

// The second stage, started after acceptance and again by the submit button. It does nothing
// without an accepted result. If the report has already gone through, it just opens the result
// again, so nothing is reported twice. Otherwise the first matching destination is used: activity,
// then task item, then class history. Going straight to the result is left for origins that match
// none.
void ExamAnswerViewController::sendReport()
{
    if (submitting_ || !submittedResult_)
        return;
    if (!reportPending_) {
        openResult();
        return;
    }
    const auto reports
        = LumoItemCompletion::reportsFor(LumoItemCompletion::Finished::PaperSubmitted, activityCompleteInfo.get());
    const foundation::Value resultId = submittedResult_->id;
    const bool passed = submittedResult_->isPassed;
    const auto screen = self();
    // Wraps the steps for a successful report around an optional notification. The flags are
    // cleared first, then the notification goes out, so listeners have been told before the result
    // screen is pushed. The strong `screen` keeps the object alive until the reply comes.
    const auto done = [screen](std::function<void()> notify) {
        return [screen, notify = std::move(notify)](const foundation::Json&) {
            screen->reportPending_ = false;
            screen->submitting_ = false;
            if (notify)
                notify();
            screen->hideOverlay();
            screen->openResult();
        };
    };
    // Leaves reportPending_ set, which is what lets the submit button send the same report again.
    const auto failed = [screen](const net::Error&, bool) { screen->reportFailed(true); };

    if (reports.activityFinished) {
        if (!activityManaInfo || activityManaInfo->activityId.isNothing()) {
            // Nothing to report to.
            reportPending_ = false;
            openResult();
            return;
        }
        submitting_ = true;
        showOverlay();
        // Tag and activity id are copied, because the notification code runs only after the reply
        // and must use the values the report was sent with.
        const unsigned long tag = lumoExamBackTypeTag;
        const foundation::Number activityId = activityManaInfo->activityId;
        LumoSharedRequestForActivity::PostFinishActivityWithEnterObjId(
            activityCompleteInfo ? foundation::Value(activityCompleteInfo->activityId_NotResult) : foundation::Value(),
            foundation::Value(activityId), resultId, static_cast<long long>(tag), passed,
            done([tag, activityId] {
                if (tag == static_cast<unsigned long>(LumoActivityCodes::kEnterCourse))
                    foundation::NotificationCenter::defaultCenter().post(NotificationCourseDetailsRefresh);
                if ((tag == static_cast<unsigned long>(LumoActivityCodes::kEnterActivityList)
                        || tag == static_cast<unsigned long>(LumoActivityCodes::kEnterBanner))
                    && activityId.hasValue())
                    foundation::NotificationCenter::defaultCenter().post(
                        NotificationCourseActivityRefresh, {}, foundation::Json{{"activityId", activityId.toJson()}});
            }),
            failed);
        return;
    }
    // The task item and the class history post their notifications before the result opens.
    const auto reported = [screen] {
        screen->reportPending_ = false;
        screen->submitting_ = false;
        screen->hideOverlay();
        screen->openResult();
    };
    if (reports.taskItemDone) {
        submitting_ = true;
        showOverlay();
        // Unlike the activity branch, no notification is passed along here. `reported` only clears
        // the flags and opens the result, and it takes no reply argument.
        LumoItemCompletion::finishTaskItem(*activityCompleteInfo, reported, failed);
        return;
    }
    if (reports.classHistory) {
        submitting_ = true;
        showOverlay();
        LumoItemCompletion::writeClassHistory(*activityCompleteInfo, reported, failed);
        return;
    }
    // An origin that reports nowhere.
    reportPending_ = false;
    openResult();
}

// submitted_ and reportPending_ are left alone on purpose of the flow: the paper stays accepted,
// and the next press on submit goes through clickNextButton straight to sendReport instead of
// sending the answers again.
void ExamAnswerViewController::reportFailed(bool showMessage)
{
    submitting_ = false;
    hideOverlay();
    if (showMessage)
        LumoCommonMethod::alertDisappearMessage(answerText(kSubmitFailedText));
}

// Hands the result screen the paper, the result and the details of where the paper was opened
// from. It can be called more than once, as pressing submit after coming back opens a new result
// screen. Without a navigation controller, or if no screen is made for this context, nothing
// happens.
void ExamAnswerViewController::openResult()
{
    ExamResultContext context;
    context.examInfo = examInfo;
    context.examResultInfo = submittedResult_;
    context.lumoExamBackTypeTag = lumoExamBackTypeTag;
    context.activityCompleteInfo = activityCompleteInfo;
    context.activityManaInfo = activityManaInfo;
    auto screen = ExamResultScreens::resultScreen(context);
    if (auto* navigation = navigationController(); navigation && screen)
        navigation->pushViewController(screen, true);
}
