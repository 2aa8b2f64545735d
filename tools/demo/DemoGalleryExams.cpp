// The gallery's exams, reached as a user reaches them: the course page's "活动" shortcut, the row of
// an exam-kind activity in the list, its detail's "参与活动", then the exam's introduction; every
// page answered (one question of each type), the directory, the confirmation and the submission
// to the demo service; then a survey and a practice from their rows, the same way.
#include "tools/demo/DemoGallery.h"

#include "tools/demo/DemoCoursePage.h"
#include "tools/demo/DemoService.h"

#include "exam/answering/ExamAnswerViewController.h"
#include "exam/answering/ExamDetailViewController.h"
#include "exam/results/AnalysisViewController.h"
#include "exam/results/ExamResultViewController.h"
#include "exam/results/LumoExamJudgeViewController.h"
#include "exam/results/SurveyResultViewController.h"
#include "foundations/exam/questions/ExamQuestionView.h"
#include "foundations/exam/questions/LumoExamTextField.h"

#include "activity/LumoActivityDetailHeaderView.h"
#include "activity/LumoActivityDetailViewController.h"
#include "activity/LumoActivityModelViewController.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Plays exam, survey and practice through simulated taps and judges each step by what it leaves
// behind: a request counted by the demo service, a controller on top of study_'s stack, or a text
// on screen. openExamActivity starts from the study tab's root; the other steps carry on from the
// screen the step before them left, so they need their order: introduction, start, pages,
// submission, results. Where a tap causes a request, its count is read before the tap and the wait
// is for one more. Failures go to failStep, and several steps leave a summary in notes_.
constexpr const char* kExamActivityPath = "exam/findExamActivityById";
constexpr const char* kExamActivityListPath = "activityManage/getAllActivity";
constexpr const char* kExamActivityDetailPath = "activityManage/getActivityDetail";
constexpr const char* kExamActivityPassedPath = "activityManage/getUserActivityWhetherPassed";
constexpr const char* kExamActivityShortcut = "活动";
constexpr const char* kExamStartPath = "exam/startNewExam";
constexpr const char* kExamSubmitPath = "exam/submitExamWithQuestions";
// Content ids: they are compared with a row's activityObjId, not with the activityId the list uses
// for the row itself.
constexpr long long kDemoExamId = 8001;
constexpr long long kDemoPracticeId = 8002;
constexpr long long kDemoSurveyId = 8003;
constexpr const char* kExamReportPath = "activityManage/finishActivity";
constexpr const char* kExamLatestPath = "exam/findLatestQuestionsByActivityId";
constexpr const char* kExamResultsPath = "exam/findExamResultVos";

// The answering screen on top of the study tab; null when another screen is there.
std::shared_ptr<ExamAnswerViewController> examAnswerOnTop(LumoBaseNavigationController& study)
{
    // Casting a null pointer gives null too, so callers need one check. The shared pointer keeps
    // the screen alive after it leaves the top, which submitExam uses to read the score once the
    // result has opened.
    return std::dynamic_pointer_cast<ExamAnswerViewController>(study.topViewController());
}

// Taps the option row of the text on the page on show.
bool tapExamOption(const std::string& text)
{
    // The text belongs to a label, but the tap has to land on the row holding it, so the walk goes
    // up from the label to the nearest Button. A text that isn't found gives no label, the loop
    // never runs and the answer is false.
    kit::View* label = kit::testing::findText(text);
    for (kit::View* view = label; view; view = view->superview())
        if (auto* row = dynamic_cast<kit::Button*>(view))
            return kit::testing::tap(*row);
    return false;
}

// The "全部" list under the activity shortcut on top of the study tab, once it has loaded; else null.
LumoActivityModelViewController* examActivityListOnTop(LumoBaseNavigationController& study)
{
    // Shortcut screen, its current child, then that child's first list: each cast guards the next,
    // so another screen on top ends in null instead of a bad access.
    auto* shortcut = dynamic_cast<LumoActivityManageViewController*>(study.topViewController().get());
    auto* lists = shortcut ? dynamic_cast<LumoActivityViewController*>(shortcut->currentViewController().get()) : nullptr;
    auto* all = lists && !lists->viewControllers().empty()
        ? dynamic_cast<LumoAllActivityViewController*>(lists->viewControllers().front().get())
        : nullptr;
    // An empty list counts as not loaded: with no activities the caller waits until its time runs
    // out.
    if (!all || !all->isViewLoaded() || all->activityIndicatorView()->isAnimating() || all->activityCount() == 0)
        return nullptr;
    // A plain pointer into the controllers on the stack; it holds only as long as they keep the
    // list.
    return all;
}

std::string topScreenName(LumoBaseNavigationController& study)
{
    const auto top = study.topViewController();
    return top ? "\"" + top->title() + "\"" : std::string("none");
}

// What the activity list on top shows, for a step that found it not loaded.
std::string examActivityListState(LumoBaseNavigationController& study)
{
    // The same walk as examActivityListOnTop, without its demands on loading, so the message can
    // tell which of them was missed. "loaded, indicator still, 0 activities" means only the empty
    // list held the step up.
    auto* shortcut = dynamic_cast<LumoActivityManageViewController*>(study.topViewController().get());
    auto* lists = shortcut ? dynamic_cast<LumoActivityViewController*>(shortcut->currentViewController().get()) : nullptr;
    auto* all = lists && !lists->viewControllers().empty()
        ? dynamic_cast<LumoAllActivityViewController*>(lists->viewControllers().front().get())
        : nullptr;
    // The added words tell a shortcut screen without the list apart from a wrong screen on top.
    if (!all)
        return "top: " + topScreenName(study) + (shortcut ? ", no list of all activities" : "");
    return std::string(all->isViewLoaded() ? "loaded" : "not loaded") + ", "
        + (all->activityIndicatorView()->isAnimating() ? "indicator turning" : "indicator still") + ", "
        + std::to_string(all->activityCount()) + " activities";
}

// The row of the list whose activity opens the exam-kind content of the id; -1 when none does.
long examActivityRowOf(const LumoActivityModelViewController& list, long long contentId)
{
    // Rows without data are passed over, and the first match wins if two activities share the
    // content.
    for (long row = 0; row < static_cast<long>(list.activityCount()); ++row)
        if (auto activity = list.activityManagerItemInfoData(row); activity && activity->activityObjId.integerValue() == contentId)
            return row;
    return -1;
}

// Drags the list as a finger would until the row lies wholly in its visible part, then taps it.
bool tapExamActivityRow(kit::TableView& table, long row)
{
    // The row's rectangle and the scroll offset are both in content coordinates, so the visible
    // part runs from top to top + height.
    const kit::Rect rect = table.rectForRow({0, row});
    const double top = table.contentOffset().y;
    const double height = table.bounds().height();
    if (rect.y() < top || rect.y() + rect.height() > top + height) {
        // The furthest the list can scroll; the floor of 0 covers content shorter than the table,
        // and keeps the clamp's bounds in order.
        const double most = std::max(0.0, table.contentSize().height - height);
        // Brings the row's bottom edge to the table's bottom edge. With a row at 900, 80 high, in
        // a 600-high table with 2000 of content, the offset is 900 + 80 - 600 = 380, within 0 to
        // 1400. A row at 100 gives -420, held at 0, where it is visible anyway.
        kit::testing::dragTo(table, {table.contentOffset().x, std::clamp(rect.y() + rect.height() - height, 0.0, most)});
        kit::testing::settle();
    }
    // The rectangle is asked for again after the drag, so the tap uses the layout as it is now.
    return kit::testing::tap(table, table.rectForRow({0, row}).center());
}

} // namespace

// Opens the activity whose content id is activityId and stops at its introduction. The title must
// be a text the introduction shows, as that is how the last wait knows the content has arrived.
// notes_ is set only once every stage has passed.
void DemoGallery::openExamActivity(long long activityId, const std::string& title)
{
    if (!backToStudyTab())
        return;
    // 1. The course page's "活动" shortcut, the page at its top where the shortcuts are.
    auto* page = demo_course_page::coursePageIn(study_->viewControllers().empty() ? nullptr : study_->viewControllers().front().get());
    if (!page)
        return failStep("the study tab shows no course page");
    demo_course_page::coursePageScrollTo(*page, -1);
    // Read before the tap: if the list was already asked for twice, the wait below is for a third
    // request, and the old two can't satisfy it.
    const std::size_t lists = service_->count(kExamActivityListPath);
    kit::testing::settleForTap();
    kit::View* found = demo_course_page::coursePageLabelOnScreen(kExamActivityShortcut);
    // Holds the label through the tap, which may take its screen away; the failure message below
    // still reads its window.
    const auto shortcut = found ? found->shared_from_this() : nullptr;
    if (!shortcut || !kit::testing::tap(*shortcut))
        return failStep(std::string("no shortcut ") + kExamActivityShortcut);
    LumoActivityModelViewController* list = nullptr;
    if (!service_->waitForRequest(kExamActivityListPath, lists + 1, 10))
        return failStep("the activity list asked for no activities (top: " + topScreenName(*study_) + "; the shortcut "
            + (shortcut->window() ? "stayed on screen" : "left the screen during the tap") + ")");
    // The condition fills list as it polls, so a successful wait leaves the pointer set for the
    // rows below.
    if (!waitFor([this, &list] { return (list = examActivityListOnTop(*study_)) != nullptr; }, 10))
        return failStep("the activity list did not load (" + examActivityListState(*study_) + ")");

    // 2. The row of the activity whose content is the exam: its detail, under a loading overlay.
    const long row = examActivityRowOf(*list, activityId);
    auto activity = list->activityManagerItemInfoData(row);
    if (!activity || !list->tableView())
        return failStep("no activity row for the exam " + std::to_string(activityId));
    // Built from the list's own activityId, unlike the exam request, which the notes give with the
    // content id.
    const std::string detailPath = std::string(kExamActivityDetailPath) + "?activityId=" + activity->activityId.stringValue();
    const std::size_t details = service_->count(kExamActivityDetailPath);
    if (!tapExamActivityRow(*list->tableView(), row))
        return failStep("the activity row could not be tapped");
    LumoActivityDetailViewController* detail = nullptr;
    // The request shows the tap worked; the wait after it makes sure the header with the button is
    // there and that no overlay still lies over it.
    if (!service_->waitForRequest(kExamActivityDetailPath, details + 1, 10) || !waitFor([this, &detail] {
            detail = dynamic_cast<LumoActivityDetailViewController*>(study_->topViewController().get());
            return detail && detail->isViewLoaded() && detail->headerView() && kit::testing::overlays().empty();
        }, 10))
        return failStep("the activity's detail did not open");

    // 3. Its "参与活动": asked whether the user took part, then the exam's introduction.
    const std::size_t asked = service_->count(kExamActivityPath);
    // Both counts are taken before the one tap that sets off both requests. Read after the first
    // wait, this one could already include its request, and the step would wait for another that
    // never comes.
    const std::size_t passed = service_->count(kExamActivityPassedPath);
    if (!detail->headerView()->attendButton() || !kit::testing::tap(*detail->headerView()->attendButton()))
        return failStep("no 参与活动");
    if (!service_->waitForRequest(kExamActivityPassedPath, passed + 1, 10))
        return failStep("no request to /" + std::string(kExamActivityPassedPath) + " came");
    if (!waitForRequest(kExamActivityPath, asked + 1, 10))
        return;
    // The controller can be on top before its content is drawn, so the title and the absence of
    // overlays are awaited as well.
    if (!waitFor([this, title] {
            return std::dynamic_pointer_cast<ExamDetailViewController>(study_->topViewController()) != nullptr
                && kit::testing::findText(title) != nullptr && kit::testing::overlays().empty();
        }, 10))
        return failStep("the introduction did not show");
    notes_ = std::string("opened by taps: the course page's “") + kExamActivityShortcut + "” shortcut, the row “"
        + activity->activityName.str() + "” (" + detailPath + "), “参与活动” (" + kExamActivityPath
        + "?activityId=" + std::to_string(activityId) + ")\n";
}

void DemoGallery::showExamIntroduction()
{
    // The title has to agree with the exam the demo service gives for this id, or the wait for the
    // introduction runs out.
    openExamActivity(kDemoExamId, "2026年度安全生产知识考试");
}

// Needs the introduction on top. The button's text differs by kind (开始考试, 开始调研, 开始练习), so callers
// pass it. False tells them to stop before tapping options on a paper that isn't there.
bool DemoGallery::startExamFromIntroduction(const char* button)
{
    const std::size_t asked = service_->count(kExamStartPath);
    if (!kit::testing::tapText(button)) {
        failStep(std::string("no ") + button);
        return false;
    }
    if (!waitForRequest(kExamStartPath, asked + 1, 10))
        return false;
    // The screen is pushed before its questions are in; later steps index questionViews by page,
    // so an empty list isn't enough.
    if (!waitFor([this] {
            auto screen = examAnswerOnTop(*study_);
            return screen && !screen->questionViews().empty();
        }, 10)) {
        failStep("the paper did not load");
        return false;
    }
    return true;
}

// The paper opens on its first page, so this one is answered without nextExamPage.
void DemoGallery::answerExamSingle()
{
    if (!startExamFromIntroduction("开始考试"))
        return;
    if (!tapExamOption("通风并检测有毒有害气体"))
        return failStep("no option to choose");
    settle();
}

// Moves on first and answers afterwards, so the callback works on the new page. An empty function
// leaves the page unanswered; one that returns false fails the step.
void DemoGallery::nextExamPage(const std::function<bool()>& answer)
{
    auto screen = examAnswerOnTop(*study_);
    if (!screen)
        return failStep("no answering screen");
    const long page = screen->pageIndex();
    kit::testing::tap(*screen->nextButton());
    settle();
    // From page 0 the index must now be 1. Without this check a tap that did nothing would let the
    // callback answer the old page.
    if (screen->pageIndex() != page + 1)
        return failStep("the page did not move on");
    if (answer && !answer())
        return failStep("the page could not be answered");
    settle();
}

void DemoGallery::answerExamMultiple()
{
    // Each tap adds one choice; the first option that can't be found ends the chain and fails the
    // page.
    nextExamPage([] { return tapExamOption("安全帽") && tapExamOption("防护手套") && tapExamOption("护目镜"); });
}

void DemoGallery::answerExamJudge()
{
    nextExamPage([] { return tapExamOption("正确"); });
    // Gives the question's picture up to five seconds. The result is ignored, so a missing picture
    // doesn't fail the step, and one already fetched ends the wait at once.
    service_->waitForRequest("demo/pictures/question-fire-passage.png", 1, 5);
    rest();
}

void DemoGallery::answerExamWritten()
{
    nextExamPage([this] {
        auto screen = examAnswerOnTop(*study_);
        // questionViews runs in page order and nextExamPage has already moved the index, so this
        // is the view of the page now shown.
        const auto& view = screen->questionViews()[static_cast<std::size_t>(screen->pageIndex())];
        if (!view->TextView() || !kit::testing::typeInto(*view->TextView(), "班前会上逐项讲清作业风险和防护措施，大家签字确认后再开工。"))
            return false;
        // Ends editing as a tap beside the field does; the keyboard goes.
        screen->view()->endEditing(true);
        return true;
    });
}

void DemoGallery::answerExamSubjective()
{
    // Passes no callback: the page is shown and stays without an answer.
    nextExamPage({});
}

void DemoGallery::answerExamFillIn()
{
    nextExamPage([this] {
        auto screen = examAnswerOnTop(*study_);
        const auto& view = screen->questionViews()[static_cast<std::size_t>(screen->pageIndex())];
        if (!view->blankView())
            return false;
        // The blanks in their order in the text.
        std::vector<std::shared_ptr<LumoExamTextField>> blanks;
        // The block copies the field pointers out, so they can be used after the enumeration ends.
        view->blankView()->enumerateTextFieldStorageUseBlock(
            [&blanks](const auto& fields, const auto&) { blanks.assign(fields.begin(), fields.end()); });
        // The two texts below belong to blanks one and two; any other number would put them in the
        // wrong place or run past the list.
        if (blanks.size() != 2)
            return false;
        const bool typed = kit::testing::typeInto(*blanks[0], "绿色") && kit::testing::typeInto(*blanks[1], "月");
        // The second blank was typed into last, so ending its editing is what closes the input.
        blanks[1]->resignFirstResponder();
        return typed;
    });
}

void DemoGallery::showExamDirectory()
{
    auto screen = examAnswerOnTop(*study_);
    if (!screen)
        return failStep("no answering screen");
    if (!kit::testing::tapText("目录"))
        return failStep("no directory item");
    settle();
    if (!waitFor([] { return kit::testing::findText("习题目录") != nullptr; }, 5))
        return failStep("the directory did not show");
}

void DemoGallery::confirmExamSubmission()
{
    // Back from the directory to the last page, then "提交".
    study_->popViewController(false);
    settle();
    // Looked up after the pop, since the directory on top would have given null.
    auto screen = examAnswerOnTop(*study_);
    if (!screen)
        return failStep("no answering screen");
    if (!kit::testing::tapText("提交"))
        return failStep("no submit button");
    settle();
    // The alert is left open on purpose: submitExam begins by pressing its button.
    if (!kit::testing::alert())
        return failStep("no confirmation");
    notes_ = "countdown: " + screen->timeLabel()->text() + ", committed pages: " +
        std::to_string(screen->examAnswerInfos().size()) + "\n";
}

// Needs the confirmation left open by confirmExamSubmission. One press sets off the submission and
// then the activity report, so both counts are read before it.
void DemoGallery::submitExam()
{
    auto screen = examAnswerOnTop(*study_);
    if (!screen)
        return failStep("no answering screen");
    const std::size_t asked = service_->count(kExamSubmitPath);
    const std::size_t reported = service_->count(kExamReportPath);
    if (!kit::testing::pressAlertButton("确定"))
        return failStep("the confirmation has no 确定");
    if (!waitForRequest(kExamSubmitPath, asked + 1, 10))
        return;
    std::string sent;
    // Runs through the whole log without stopping, so the last match wins and an earlier
    // submission's body is replaced by the newest.
    for (const auto& request : service_->requests())
        if (request.path.find(kExamSubmitPath) != std::string::npos)
            sent = request.body;
    const auto body = foundation::parseJson(sent);
    if (!waitForRequest(kExamReportPath, reported + 1, 10))
        return;
    if (!waitFor([this] {
            return std::dynamic_pointer_cast<ExamResultViewController>(study_->topViewController()) != nullptr;
        }, 10))
        return failStep("the result did not open");
    // Waited for but not required: the step goes on if no award request comes within five seconds.
    service_->waitForRequest("awardActivityManage/getAwardOfObject", 1, 5);
    rest();
    // showExamAnalysis next taps a button on this result, which an overlay could cover.
    clearOverlays();
    const auto& answers = foundation::JsonReader(body)["examQuestionParams"];
    // The score comes from the answering screen, still held though the result is on top; "of 100"
    // is fixed text, not a computed total.
    notes_ = "submitted answers: " + std::to_string(answers.count()) + ", local score " +
        std::to_string(screen->localTotalScore()) + " of 100\n";
    for (const auto& answer : answers.arrayValue())
        notes_ += "  " + answer.dump() + "\n";
}

void DemoGallery::showExamAnalysis()
{
    const std::size_t asked = service_->count(kExamLatestPath);
    if (!kit::testing::tapText("答案分析"))
        return failStep("no 答案分析");
    if (!waitForRequest(kExamLatestPath, asked + 1, 10))
        return;
    if (!waitFor([this] {
            // The sixth question's text shows that the list has been filled, not just that its
            // controller was pushed.
            return std::dynamic_pointer_cast<AnalysisViewController>(study_->topViewController()) != nullptr
                && kit::testing::findText("6.灭火器的检查") != nullptr;
        }, 10))
        return failStep("the analysis did not show");
}

void DemoGallery::showExamAnalysisQuestion()
{
    auto analysis = std::dynamic_pointer_cast<AnalysisViewController>(study_->topViewController());
    // The second row: the multiple-choice question.
    auto row = analysis && analysis->tableView() ? analysis->tableView()->cellForRow(kit::IndexPath{0, 1}) : nullptr;
    // One check covers three cases: another screen on top, a list without its table, and no cell
    // for that row.
    if (!row || !kit::testing::tap(*row))
        return failStep("no row of the multiple-choice question");
    settle();
    if (!waitFor([this] {
            return std::dynamic_pointer_cast<LumoExamJudgeViewController>(study_->topViewController()) != nullptr;
        }, 5))
        return failStep("the question did not open");
}

void DemoGallery::showSurveyIntroduction()
{
    openExamActivity(kDemoSurveyId, "班组安全培训需求调研");
}

// Ends on the page reached by the one move forward, which is where submitSurvey looks for 提交.
void DemoGallery::answerSurvey()
{
    if (!startExamFromIntroduction("开始调研"))
        return;
    if (!tapExamOption("每个班次开工前"))
        return failStep("no option to choose");
    nextExamPage([] { return tapExamOption("应急救援演练") && tapExamOption("消防器材实操"); });
}

void DemoGallery::submitSurvey()
{
    auto screen = examAnswerOnTop(*study_);
    if (!screen)
        return failStep("no answering screen");
    const std::size_t asked = service_->count(kExamSubmitPath);
    // The alert exists only after 提交 is tapped, so the order of the two calls matters; here both
    // happen in one step, with no stop at the confirmation.
    if (!kit::testing::tapText("提交") || !kit::testing::pressAlertButton("确定"))
        return failStep("no submission");
    if (!waitForRequest(kExamSubmitPath, asked + 1, 10))
        return;
    // A survey is finished by a text on a card, not by a result controller as in submitExam, so
    // the text is what is awaited.
    if (!waitFor([] { return kit::testing::findText("你已完成本次调研") != nullptr; }, 10))
        return failStep("the completion card did not show");
    clearOverlays();
}

// Starts from the completion card submitSurvey leaves, which carries the 查看报告 button.
void DemoGallery::showSurveyResult()
{
    const std::size_t asked = service_->count(kExamResultsPath);
    if (!kit::testing::tapText("查看报告"))
        return failStep("no 查看报告");
    if (!waitForRequest(kExamResultsPath, asked + 1, 10))
        return;
    if (!waitFor([this] {
            return std::dynamic_pointer_cast<SurveyResultViewController>(study_->topViewController()) != nullptr
                && kit::testing::findText("共有40人参与本次调研") != nullptr;
        }, 10))
        return failStep("the survey result did not show");
}

void DemoGallery::showPracticeIntroduction()
{
    openExamActivity(kDemoPracticeId, "电动工具与高处作业练习");
}

// Answers the first page only and stays there, so showPracticeAnswers acts on this question.
void DemoGallery::answerPractice()
{
    if (!startExamFromIntroduction("开始练习"))
        return;
    if (!tapExamOption("外壳、电源线和插头是否完好"))
        return failStep("no option to choose");
    settle();
}

void DemoGallery::showPracticeAnswers()
{
    auto screen = examAnswerOnTop(*study_);
    // A paper without the answer switch has no such button, so it is checked along with the
    // screen.
    if (!screen || !screen->answerButton())
        return failStep("no answer switch");
    kit::testing::tap(*screen->answerButton());
    settle();
    // The expected letter belongs to the practice's first question; a change to that question's
    // answer in the demo data has to be made here too.
    if (!waitFor([] { return kit::testing::findText("参考答案：A") != nullptr; }, 5))
        return failStep("the answers did not show");
}
