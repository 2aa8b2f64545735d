// The gallery's assessments, reached as a user reaches them: the study page's "测评" shortcut, the
// home with both lists, an assessment's introduction, every question answered and the paper
// submitted to the demo service, its result and report with a model's recommended courses; then
// back on the home, a joined assessment's report.
#include "tools/demo/DemoGallery.h"

#include "tools/demo/DemoService.h"

#include "assessment/answering/LumoAssessmentDetailViewController.h"
#include "assessment/home/LumoAssessmentHomeListViewController.h"
#include "assessment/home/LumoAssessmentIntroductionViewController.h"
#include "assessment/report/LumoAssessmentRecommendCourseViewController.h"
#include "assessment/report/LumoNewAssessmentResultReportViewController.h"

#include "exam/results/ExamResultViewController.h"

#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Button.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/testing/Driver.h"

#include <memory>
#include <string>

namespace {

// Drives the assessment screens by tapping visible texts, then waits for signs that the tap
// worked: a request counted by the demo service, a screen type on top, or a text that appears.
// Request counts are read before the tap that should raise them, so an earlier step's request
// can't satisfy a later wait. The steps pass no values to each other; they hand over through the
// screen left on top of study_, so they depend on running in order. A step that misses a sign
// stops there and leaves the screens as they are.
constexpr const char* kAssessmentListPath = "cpCpq/queryCpCpqList";
constexpr const char* kAssessmentStartPath = "exam/startNewExam";
constexpr const char* kAssessmentSubmitPath = "exam/submitExamWithQuestions";
constexpr const char* kAssessmentReportPath = "cpCpq/queryCpCpqUserReport";
constexpr const char* kAssessmentAdvicePath = "cpCpq/queryCpCpqUserAdvise";
constexpr const char* kAssessmentTitle = "职业准备度测评";
constexpr const char* kJoinedAssessmentTitle = "领导风格测评";
// The option chosen on each question of the demo paper, in order.
constexpr const char* kAssessmentChoices[] = {"当面补充说明并确认对方理解", "先弄清目标和要求，再列出步骤",
    "说明理由，并认真听取其他意见", "立即停机并报告，按规程检查", "对照要求自查，并记录经验"};

// The cast gives null both when nothing is on top and when the top screen has another type, so
// callers use the result as a check as well as for access.
template <class Screen>
std::shared_ptr<Screen> assessmentScreenOnTop(LumoBaseNavigationController& study)
{
    return std::dynamic_pointer_cast<Screen>(study.topViewController());
}

// Taps the option button that shows the text.
bool tapAssessmentOption(const std::string& text)
{
    // The text is usually found on a view inside the button, so the search climbs from that view,
    // itself included, to the nearest button. It ends in false when the text is absent or no
    // ancestor is a button.
    for (kit::View* view = kit::testing::findText(text); view; view = view->superview())
        if (auto* button = dynamic_cast<kit::Button*>(view))
            return kit::testing::tap(*button);
    return false;
}

// Taps the back item of the screen on top, as a finger would.
bool tapAssessmentBack(kit::NavigationController& study)
{
    const auto top = study.topViewController();
    if (!top)
        return false;
    // Back is expected as a kit::Button inside the last left item. An empty list is tested first
    // because back() on it is undefined, and an item without such a button yields null and so
    // false.
    const auto& left = top->navigationItem().leftBarButtonItems();
    auto back = left.empty() ? nullptr : std::dynamic_pointer_cast<kit::Button>(left.back()->customView());
    return back && kit::testing::tap(*back);
}

// The first view showing the text whose middle lies in the table's visible part; null when none.
kit::View* assessmentTextInSight(kit::TableView& table, const std::string& text)
{
    // The table and the candidate views are converted to the same space, or their positions could
    // not be compared.
    const kit::Rect visible = table.convertRectTo(table.bounds(), nullptr);
    for (kit::View* view : kit::testing::findAll(kit::testing::Query{.text = text})) {
        const kit::Rect frame = view->convertRectTo(view->bounds(), nullptr);
        // The 20 point margin keeps out views that are cut by the table's edges: with a visible
        // part from 100 to 700, a centre must lie between 120 and 680. Only the vertical position
        // is tested.
        if (frame.center().y > visible.minY() + 20 && frame.center().y < visible.maxY() - 20)
            return view;
    }
    return nullptr;
}

// Scrolls the first table of the screen on top down until a view with the text is in sight (or
// to the table's end when `toEnd`); the view in sight, or null.
kit::View* scrollAssessmentReportTo(const std::string& text, bool toEnd = false)
{
    auto* table = kit::testing::findOf<kit::TableView>();
    if (!table)
        return nullptr;
    // Twelve steps of a third of the table's height cover at most four heights, which bounds the
    // loop on a very long report.
    for (int step = 0; step < 12; ++step) {
        // Worked out anew on each step because the content height may change while rows are laid
        // out. Content shorter than the table gives 0, not a negative offset.
        const double bottom = std::max(0.0, table->contentSize().height - table->bounds().height());
        kit::View* found = assessmentTextInSight(*table, text);
        // Without toEnd the first sighting ends the search; with it only the bottom does, and the
        // result may then be null. For a content height of 2000 and a table of 600, bottom is 1400
        // and drags of 200 reach it after seven steps.
        if ((found && !toEnd) || table->contentOffset().y >= bottom)
            return found;
        kit::testing::dragTo(*table, {0, std::min(bottom, table->contentOffset().y + table->bounds().height() / 3)});
        kit::testing::settle();
    }
    // The last drag of the loop has not been looked at yet, so the table is searched once more.
    return assessmentTextInSight(*table, text);
}

// The latest list request whose query holds the text, as the service describes it.
std::string assessmentListRequest(const DemoService& service, std::string_view queryPart)
{
    const auto all = service.requests();
    // Walks from the newest request back, so the first match is the latest. Logged paths start
    // with a slash that the constant lacks, hence the prefix. No match gives an empty string.
    for (auto request = all.rbegin(); request != all.rend(); ++request)
        if (request->path == std::string("/") + kAssessmentListPath && request->query.find(queryPart) != std::string::npos)
            return DemoService::describe(*request);
    return {};
}

} // namespace

void DemoGallery::showAssessmentHome()
{
    // Read before the shortcut is tapped. With 3 earlier list requests the wait below needs 5, one
    // more for each of the home's two lists.
    const std::size_t asked = service_->count(kAssessmentListPath);
    if (!openStudyShortcut("测评", kAssessmentListPath))
        return;
    // Both pages ask for their first page, in either order: the step names the first page's.
    if (!waitForRequest(kAssessmentListPath, asked + 2, 10))
        return;
    waited_ = assessmentListRequest(*service_, "type=2");
    if (!waitFor([] { return kit::testing::findText(kAssessmentTitle) != nullptr; }, 10))
        return failStep("the assessments did not show");
    // The result is ignored: a cover that doesn't arrive in time delays the step but doesn't fail
    // it.
    service_->waitForRequest("demo/pictures/cover-talk.png", 1, 5);
    rest();
}

void DemoGallery::showJoinedAssessments()
{
    // This step goes on from the home opened by showAssessmentHome, so another screen on top ends
    // it before any tap.
    if (!study_ || !assessmentScreenOnTop<LumoAssessmentHomeListViewController>(*study_))
        return failStep("no assessment home");
    if (!kit::testing::tapText("我参与的"))
        return failStep("no segment 我参与的");
    settle();
    // No request is awaited here, because the home already asked for both lists when it opened;
    // the title showing is the sign.
    if (!waitFor([] { return kit::testing::findText(kJoinedAssessmentTitle) != nullptr; }, 10))
        return failStep("the joined assessments did not show");
    service_->waitForRequest("demo/pictures/cover-law.png", 1, 5);
    rest();
}

void DemoGallery::showAssessmentIntroduction()
{
    // The step before leaves the joined list selected, so the list of all assessments is chosen
    // again before its title is tapped.
    if (!kit::testing::tapText("所有测评"))
        return failStep("no segment 所有测评");
    settle();
    rest();
    if (!kit::testing::tapText(kAssessmentTitle))
        return failStep("no assessment to open");
    if (!waitFor([this] {
            // Both conditions are needed: the screen can be on top before its content, and with it
            // the start button, has come in.
            return assessmentScreenOnTop<LumoAssessmentIntroductionViewController>(*study_) != nullptr
                && kit::testing::findText("开始测试") != nullptr;
        }, 10))
        return failStep("the introduction did not show");
    rest();
}

void DemoGallery::answerFirstAssessmentQuestion()
{
    const std::size_t asked = service_->count(kAssessmentStartPath);
    if (!kit::testing::tapText("开始测试"))
        return failStep("no 开始测试");
    if (!waitForRequest(kAssessmentStartPath, asked + 1, 10))
        return;
    if (!waitFor([this] {
            auto screen = assessmentScreenOnTop<LumoAssessmentDetailViewController>(*study_);
            // The screen on top and a loaded paper are separate events, so the wait also asks for
            // questions and for the first option's text, which the tap below needs.
            return screen && screen->questionCount() > 0 && kit::testing::findText(kAssessmentChoices[0]);
        }, 10))
        return failStep("the paper did not load");
    if (!tapAssessmentOption(kAssessmentChoices[0]))
        return failStep("no option to choose");
    // The next question comes after the pause that follows a choice.
    if (!waitFor([] { return kit::testing::findText(kAssessmentChoices[1]) != nullptr; }, 3))
        return failStep("the second question did not come");
    settle();
}

void DemoGallery::answerLastAssessmentQuestion()
{
    auto screen = study_ ? assessmentScreenOnTop<LumoAssessmentDetailViewController>(*study_) : nullptr;
    if (!screen)
        return failStep("no answering screen");
    // Starts at 1 because answerFirstAssessmentQuestion has dealt with index 0. Messages count
    // from one, so i = 1 is reported as question 2 and the last of the five choices as question 5.
    for (std::size_t i = 1; i < std::size(kAssessmentChoices); ++i) {
        if (!waitFor([i] { return kit::testing::findText(kAssessmentChoices[i]) != nullptr; }, 3))
            return failStep("question " + std::to_string(i + 1) + " did not come");
        if (!tapAssessmentOption(kAssessmentChoices[i]))
            return failStep("no option on question " + std::to_string(i + 1));
        settle();
    }
    // No further question follows the last choice, so the submit button takes the place of the
    // next option's text as the sign to go on.
    if (!waitFor([] { return kit::testing::findText("提交") != nullptr; }, 3))
        return failStep("the last question has no 提交");
    settle();
}

void DemoGallery::submitAssessment()
{
    const std::size_t asked = service_->count(kAssessmentSubmitPath);
    if (!kit::testing::tapText("提交"))
        return failStep("no 提交");
    if (!waitForRequest(kAssessmentSubmitPath, asked + 1, 10))
        return;
    if (!waitFor([this] {
            return assessmentScreenOnTop<ExamResultViewController>(*study_) != nullptr
                && kit::testing::findText("查看报告") != nullptr;
        }, 10))
        return failStep("the result did not open");
    clearOverlays();
    rest();
    std::string sent;
    // Each match overwrites the one before, so the body of the latest submission remains. If none
    // matches, the text stays empty.
    for (const auto& request : service_->requests())
        if (request.path.find(kAssessmentSubmitPath) != std::string::npos)
            sent = request.body;
    const auto body = foundation::parseJson(sent);
    const auto& answers = foundation::JsonReader(body)["examQuestionParams"];
    notes_ = "submitted answers: " + std::to_string(answers.count()) + "\n";
    for (const auto& answer : answers.arrayValue())
        notes_ += "  " + answer.dump() + "\n";
}

void DemoGallery::showAssessmentReport()
{
    const std::size_t asked = service_->count(kAssessmentReportPath);
    if (!kit::testing::tapText("查看报告"))
        return failStep("no 查看报告");
    if (!waitForRequest(kAssessmentReportPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("图形分析") != nullptr; }, 10))
        return failStep("the report did not show");
    rest();
}

void DemoGallery::showAssessmentModels()
{
    // toEnd makes the scroll pass the first sighting and go on to the table's bottom, so the cards
    // are shown from the end of the report.
    if (!scrollAssessmentReportTo("重新测评", true))
        return failStep("the report has no model cards");
    rest();
}

void DemoGallery::showRecommendedCourses()
{
    // The helper only scrolls down, and showAssessmentModels leaves the table at its end, so the
    // text has to be in sight from there. The null result is tested before the tap.
    kit::View* strip = scrollAssessmentReportTo("推荐课程");
    const std::size_t asked = service_->count(kAssessmentAdvicePath);
    if (!strip || !kit::testing::tap(*strip))
        return failStep("no 推荐课程 to tap");
    if (!waitForRequest(kAssessmentAdvicePath, asked + 1, 10))
        return;
    if (!waitFor([this] {
            return assessmentScreenOnTop<LumoAssessmentRecommendCourseViewController>(*study_) != nullptr
                && kit::testing::findText("安全生产法规解读") != nullptr;
        }, 10))
        return failStep("the recommended courses did not show");
    service_->waitForRequest("demo/pictures/cover-law.png", 1, 5);
    rest();
}

void DemoGallery::showJoinedAssessmentReport()
{
    // Back from the courses to the report, then the report's back to the home.
    for (int i = 0; i < 2; ++i) {
        // The first pass leaves the courses for the report, the second leaves the report.
        if (!tapAssessmentBack(*study_))
            return failStep("no back item");
        settle();
        rest();
    }
    // The report was opened from the result screen, yet its back item is expected to lead to the
    // home, so the home's type is checked before its segment is tapped.
    if (!assessmentScreenOnTop<LumoAssessmentHomeListViewController>(*study_))
        return failStep("the report's back did not return to the home");
    if (!kit::testing::tapText("我参与的"))
        return failStep("no segment 我参与的");
    settle();
    rest();
    // The submitted paper's report used the same path. If that made one request, this wait needs
    // the second, so the old one can't pass for the joined assessment's.
    const std::size_t asked = service_->count(kAssessmentReportPath);
    if (!kit::testing::tapText(kJoinedAssessmentTitle))
        return failStep("no joined assessment to open");
    if (!waitForRequest(kAssessmentReportPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("图形分析") != nullptr; }, 10))
        return failStep("the report did not show");
    rest();
}
