// The assessment report: the request, the sections of each kind, both summary forms, the cards,
// the recommended courses of a model's level, the retest, the way back, the report still being
// analysed, a failed load, a screen gone before its answer, and PNGs of the two kinds.
#include "assessment/answering/LumoAssessmentDetailViewController.h"
#include "assessment/diagrams/LumoAssessmentResultReportDiagramView.h"
#include "assessment/diagrams/LumoNewAssessmentHistogramView.h"
#include "assessment/diagrams/LumoNewAssessmentLevelView.h"
#include "assessment/home/LumoAssessmentHomeListViewController.h"
#include "assessment/older/LumoAssessmentResultDescView.h"
#include "assessment/report/LumoAssessmentRecommendCourseViewController.h"
#include "assessment/report/LumoAssessmentReportStartup.h"
#include "assessment/report/LumoNewAssessmentGraphicAnalysisCell.h"
#include "assessment/report/LumoNewAssessmentResultCell.h"
#include "assessment/report/LumoNewAssessmentResultDetailCell.h"
#include "assessment/report/LumoNewAssessmentResultDetailView.h"
#include "assessment/report/LumoNewAssessmentResultReportViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "exam/results/ExamResultViewController.h"
#include "ui/views/LumoProgressView.h"
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/ui/ScreenTest.h"

#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

using namespace kit::testing;

namespace {

using foundation::Json;

// Drives the assessment report screen against a fake service and checks what it requests, shows
// and does. The JSON helpers build one report result, which a test registers with serve() before
// open() makes the screen, pushes it and waits until the load has ended one way or another. Tests
// then ask the screen, as the table's data source, for its rows, or call the handlers of its cards
// and buttons and read the navigation stack. Layout tests skip the service and build cells
// straight from a parsed dictionary. The order matters: the reply has to be in place before the
// push, because the push starts the request.
constexpr const char* kReportScreenPath = "cpCpq/queryCpCpqUserReport";
constexpr const char* kReportScreenAdvicePath = "cpCpq/queryCpCpqUserAdvise";
constexpr long long kReportScreenAssessmentId = 15;
constexpr long long kReportScreenExamId = 501;

// Three adjoining bands cut at 60% and 80% of full, with the bounds sent as text. For full = 100
// they run 0 to 60, 60 to 80 and 80 to 100, written by std::to_string as "60.000000" and so on.
// For full = 0 each bound is zero, which gives the zero mark used by the bar test.
Json reportScreenLevels(double full)
{
    return Json::array({Json{{"id", 1}, {"name", "待提高"}, {"minScore", "0"}, {"maxScore", std::to_string(full * 0.6)}},
        Json{{"id", 2}, {"name", "良好"}, {"minScore", std::to_string(full * 0.6)}, {"maxScore", std::to_string(full * 0.8)}},
        Json{{"id", 3}, {"name", "优秀"}, {"minScore", std::to_string(full * 0.8)}, {"maxScore", std::to_string(full)}}});
}

// A model with two dimensions; its level item is 700 + id.
Json reportScreenModel(long long id, const std::string& name, const std::string& score)
{
    Json dimensions = Json::array();
    // For model 1 this gives ids 11 and 12 with scores "65" and "80". Both agree with the bands of
    // reportScreenLevels(100): 65 lies between 60 and 80 (良好), and 80 starts the top band (优秀).
    for (int d = 1; d <= 2; ++d)
        dimensions.push_back(Json{{"id", id * 10 + d}, {"cpqComName", name + "维度" + std::to_string(d)},
            {"cpqComMark", d == 1 ? "A" : "B"}, {"score", std::to_string(50 + 15 * d)},
            {"cpqLevelName", d == 1 ? "良好" : "优秀"}, {"cpCpqLevelItemVos", reportScreenLevels(100)}});
    // The score is passed through as text, so the same model can carry a number such as "72" or a
    // letter such as "A". The level item id differs from the model id on purpose: a test that
    // reads 702 knows that the level item of model 2 was used and not the model's own id.
    return Json{{"id", id}, {"cpqModelName", name}, {"cpqModelDesc", name + "反映日常工作中的表现与潜力。"},
        {"score", score}, {"cpqLevelItemId", 700 + id}, {"cpqLevelName", "良好"},
        {"cpqLevelDesc", "表现良好，建议继续保持并在薄弱环节加强练习。"}, {"cpCpqLevelItemVos", reportScreenLevels(100)},
        {"cpCpqComResultVos", dimensions}};
}

// Models get ids from 1 and take the six names in turn. Even indexes score "85" and odd ones the
// given score, so three models by default score 85, 72 and 85. A count of 0 gives an empty array,
// not null.
Json reportScreenModels(int count, const std::string& score = "72")
{
    static const char* const names[] = {"沟通能力", "执行能力", "学习能力", "团队协作", "创新能力", "领导能力"};
    Json models = Json::array();
    for (int i = 0; i < count; ++i)
        models.push_back(reportScreenModel(i + 1, names[i % 6], i % 2 ? score : "85"));
    return models;
}

// The models sit inside a single exam entry, so a result with no models still has an exam result,
// just an empty one. The kind goes into comType, which decides the sections. The average is fixed
// at 70, the number that the summary test looks for in its text.
Json reportScreenResult(long long kind, const Json& models, const std::string& levelDesc = "良好",
    const std::string& score = "85", const Json& levels = reportScreenLevels(100))
{
    return Json{{"Id", 3}, {"cpqId", kReportScreenAssessmentId}, {"cpqName", "综合素质测评"}, {"score", score}, {"avgScore", "70"},
        {"cpqLevelDesc", levelDesc}, {"comType", kind}, {"cpCpqLevelItemVos", levels},
        {"cpCpqExamRelationResultVos", Json::array({Json{{"id", 9}, {"cpCpqModelResultVos", models}}})}};
}

// The envelope around an answer. The result may also be an empty object or null, which is how the
// tests serve a report that is still being analysed.
Json reportScreenAnswer(const Json& result) { return Json{{"flag", true}, {"result", result}}; }

// Ids run from first to first + count - 1, so first = 11 and count = 10 gives courses 11 to 20,
// with no overlap with the page before.
Json reportScreenCoursePage(int first, int count)
{
    Json result = Json::array();
    for (int i = first; i < first + count; ++i)
        result.push_back(Json{{"id", i}, {"name", "推荐课程" + std::to_string(i)}, {"courseId", i}});
    return Json{{"flag", true}, {"result", result}};
}

// Adds to the general screen fixture what the report tests share: a logged-in user, the served
// result, opening the screen and reading its rows. A test that opens several reports gets a new
// navigation stack for each.
class ReportScreenTest : public uitest::ScreenTest {
protected:
    // The base set-up runs first, so the login values written here are not undone by it. A fatal
    // failure in SetUp makes GoogleTest skip the test body, so a missing registration shows up
    // here and not as a puzzling null screen in open().
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(LumoAssessmentReportStartup::registered());
        LoginResultInfo::sharedLoginResult()->userId = 42;
        // The level summary greets by this name: the test of that summary expects "小明同学, 良好".
        LoginResultInfo::sharedLoginResult()->username = "小明";
    }

    // Wraps the result in its envelope and registers it for the report's path. Call it before
    // open(), because the screen asks for its report once it is pushed.
    void serve(const Json& result) { service.on("GET", kReportScreenPath, testsupport::Reply::json(reportScreenAnswer(result))); }

    // The report made by name (as its openers make it) and pushed over a plain root, or over
    // the screens given; waits for its answer.
    std::shared_ptr<LumoNewAssessmentResultReportViewController> open(
        std::vector<std::shared_ptr<kit::ViewController>> under = {}, kit::Size size = {375, 667})
    {
        // A plain root goes in at index 0, then the screens of under, then the report. With
        // nothing under it the report is at index 1 and the stack holds two screens; the stack
        // sizes expected in the tests count from there.
        navigation_ = present(std::make_shared<kit::ViewController>(), size);
        for (const auto& screen : under)
            navigation_->pushViewController(screen, false);
        auto made = LumoScreenMakers::makeScreen("LumoNewAssessmentResultReportViewController",
            Json{{"assessmentId", kReportScreenAssessmentId}, {"examId", kReportScreenExamId}});
        // The maker returns a general screen, so the cast also checks that the name led to the
        // right class. EXPECT with an explicit null return is used because ASSERT works only in
        // functions that return void; callers then assert on the pointer.
        auto report = std::dynamic_pointer_cast<LumoNewAssessmentResultReportViewController>(made);
        EXPECT_TRUE(report);
        if (!report)
            return nullptr;
        navigation_->pushViewController(report, false);
        settle();
        // Being answered by the service is not the same as being handled by the screen, so this
        // wait is followed by a second one on the screen's own state.
        waitForAnswers(kReportScreenPath);
        // The answer is handled on the main loop: loaded, popped, or the indicator stopped.
        EXPECT_TRUE(runUntil([&] {
            // Each way a load can end leaves a different trace: a good one sets resultInfo, an
            // unfinished analysis takes the report off the top, and a failed one does neither but
            // stops the indicator. An indicator that does not exist yet does not count as stopped,
            // so the wait goes on until there is real evidence.
            const auto& indicator = report->activityIndicatorView();
            return report->resultInfo() || navigation_->viewControllers().back() != report ||
                (indicator && !indicator->isAnimating());
        }, 10));
        settle();
        return report;
    }

    // Asks the controller for its count and not the table view, so the number does not depend on
    // whether the table has reloaded. The sections test compares the two.
    static long sections(LumoNewAssessmentResultReportViewController& report)
    {
        return report.numberOfSections(*report.tableView());
    }

    // Row 0 is enough, as the sections test expects one row in each section. Each call builds a
    // new cell, so keep the returned pointer when the same cell is needed twice.
    static std::shared_ptr<kit::TableViewCell> row(LumoNewAssessmentResultReportViewController& report, long section)
    {
        return report.cellForRow(*report.tableView(), {section, 0});
    }

    // Relies on the detail being the last section in each kind of report tested here. The report
    // must have loaded: with zero sections this would ask for section -1. The result is null when
    // the last row is of another class, so callers assert on it.
    static std::shared_ptr<LumoNewAssessmentResultDetailCell> detailRow(LumoNewAssessmentResultReportViewController& report)
    {
        return std::dynamic_pointer_cast<LumoNewAssessmentResultDetailCell>(row(report, sections(report) - 1));
    }

    // The full name is needed in the call because this member hides the namespace function of the
    // same name. A failed ASSERT leaves just this helper; the calling test records the failure and
    // goes on.
    void keepSnapshot(const std::string& name)
    {
        const auto path = home() / name;
        ASSERT_TRUE(kit::testing::keepSnapshot(path));
    }

    // The stack of the latest open(). Kept as a member so that a test can still read which screens
    // are left after the report has been popped.
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(ReportScreenTest, RequestsTheReportOfTheAssessmentByCpqIdOnly)
{
    serve(reportScreenResult(1, reportScreenModels(3)));
    auto report = open();
    ASSERT_TRUE(report);
    const auto requests = service.requests(kReportScreenPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].param("cpqId"), std::to_string(kReportScreenAssessmentId));
    // open() gives the screen exam id 501, so an empty value shows that the id is left out of the
    // request on purpose and not that the screen never had it. The retest does use it.
    EXPECT_EQ(requests[0].param("examId"), "");
    EXPECT_EQ(report->title(), "测评报告");
    ASSERT_TRUE(report->resultInfo());
    EXPECT_EQ(report->resultInfo()->comType, 1);
}

// --- Sections ------------------------------------------------------------------------------------

enum class ReportRowKind { Summary, Radar, Histogram, Detail };

// One kind of report and the rows it should have. The rows are listed from top to bottom with one
// entry per section, so their number is also the expected section count. The name becomes the last
// part of the test's name.
struct ReportSectionCase {
    const char* name;
    long long comType;
    int models;
    std::vector<ReportRowKind> rows;
};

// Joins the report fixture with GoogleTest's parameters, so one test body runs for each
// ReportSectionCase with the set-up of ReportScreenTest.
class ReportSectionsTest : public ReportScreenTest, public ::testing::WithParamInterface<ReportSectionCase> {};

TEST_P(ReportSectionsTest, ShowTheSummaryTheDiagramWhenThereIsOneAndTheDetailOnce)
{
    const ReportSectionCase& c = GetParam();
    serve(reportScreenResult(c.comType, reportScreenModels(c.models)));
    auto report = open();
    ASSERT_TRUE(report);
    // Fatal because the loop below asks for a row in each expected section; with fewer sections it
    // would index past the end of the report.
    ASSERT_EQ(sections(*report), static_cast<long>(c.rows.size()));
    EXPECT_EQ(report->tableView()->numberOfSections(), static_cast<long>(c.rows.size()));
    for (std::size_t s = 0; s < c.rows.size(); ++s) {
        const long section = static_cast<long>(s);
        SCOPED_TRACE(section);
        EXPECT_EQ(report->numberOfRows(*report->tableView(), section), 1);
        // The cell is held until the end of the round. That keeps its address in use, so the later
        // check that a second call returns a different cell cannot be fooled by a new cell at the
        // old address.
        const auto cell = row(*report, section);
        switch (c.rows[s]) {
        case ReportRowKind::Summary:
            EXPECT_TRUE(std::dynamic_pointer_cast<LumoNewAssessmentResultCell>(cell));
            break;
        case ReportRowKind::Radar:
        case ReportRowKind::Histogram: {
            const auto diagram = std::dynamic_pointer_cast<LumoNewAssessmentGraphicAnalysisCell>(cell);
            ASSERT_TRUE(diagram);
            if (c.rows[s] == ReportRowKind::Radar)
                EXPECT_TRUE(std::dynamic_pointer_cast<LumoAssessmentResultReportDiagramView>(diagram->diagramView()));
            else
                EXPECT_TRUE(std::dynamic_pointer_cast<LumoNewAssessmentHistogramView>(diagram->diagramView()));
            // The diagram starts 42 points down, leaving room above it. The row then adds 30 below
            // and drops fractions before doing so: a diagram 200.7 high gives trunc(242.7) + 30 =
            // 272.
            EXPECT_EQ(diagram->diagramView()->frame().origin, (kit::Point{0, 42}));
            EXPECT_EQ(diagram->cellHeight(), std::trunc(42 + diagram->diagramView()->frame().height()) + 30);
            break;
        }
        case ReportRowKind::Detail: {
            const auto detail = std::dynamic_pointer_cast<LumoNewAssessmentResultDetailCell>(cell);
            ASSERT_TRUE(detail);
            // One card per model. For kind 2 without models this expects zero cards, yet the
            // detail row itself must still be there.
            EXPECT_EQ(detail->cards().size(), static_cast<std::size_t>(c.models));
            break;
        }
        }
        // Rows are built anew; the height is that of such a row.
        EXPECT_NE(row(*report, section), cell);
        EXPECT_EQ(report->heightForRow(*report->tableView(), {section, 0}), cell->frame().height());
        // The first two sections have a gap of 10 below them and a third has none. The rule goes
        // by index and not by being last, so a report of two sections has a gap under its detail
        // as well.
        EXPECT_EQ(report->heightForFooter(*report->tableView(), section), section < 2 ? 10 : 0);
    }
}

// The cases mark the edges between the kinds. Kind 1 has a radar with three models but not with
// two; kind 2 has its histogram even with no models; kind 3 has no diagram although it has the
// three models that give kind 1 one. The names are plain letters because GoogleTest allows no
// spaces or punctuation in them.
INSTANTIATE_TEST_SUITE_P(Kinds, ReportSectionsTest,
    ::testing::Values(ReportSectionCase{"LevelsWithThreeModels", 1, 3, {ReportRowKind::Summary, ReportRowKind::Radar, ReportRowKind::Detail}},
        ReportSectionCase{"LevelsWithTwoModels", 1, 2, {ReportRowKind::Summary, ReportRowKind::Detail}},
        ReportSectionCase{"ScoresWithoutModels", 2, 0, {ReportRowKind::Summary, ReportRowKind::Histogram, ReportRowKind::Detail}},
        ReportSectionCase{"ScoresWithModels", 2, 3, {ReportRowKind::Summary, ReportRowKind::Histogram, ReportRowKind::Detail}},
        ReportSectionCase{"AnotherKind", 3, 3, {ReportRowKind::Summary, ReportRowKind::Detail}}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(ReportScreenTest, KindTwoWithoutModelsHasAnEmptyHistogramRowOf72)
{
    // With no models the histogram view exists but has height 0, so the row shrinks to its fixed
    // parts: 42 above and 30 below make 72.
    const auto cell = LumoNewAssessmentGraphicAnalysisCell::initWithExamResultInfo(
        std::make_shared<LumoNewAssessmentExamResultInfo>(), 2);
    ASSERT_TRUE(cell->diagramView());
    EXPECT_EQ(cell->diagramView()->frame().height(), 0);
    EXPECT_EQ(cell->cellHeight(), 72);
    // A kind with no diagram gives the same 72 without a diagram view, and a null exam result is
    // accepted there.
    EXPECT_FALSE(LumoNewAssessmentGraphicAnalysisCell::initWithExamResultInfo(nullptr, 3)->diagramView());
    EXPECT_EQ(LumoNewAssessmentGraphicAnalysisCell::initWithExamResultInfo(nullptr, 3)->cellHeight(), 72);
}

// --- Summary -------------------------------------------------------------------------------------

TEST_F(ReportScreenTest, LevelSummaryGreetsTheUserAndPlacesTheBarTheScoreAndTheAverage)
{
    // The cell is built without a table around it, so the expected places are worked out from the
    // main screen's width.
    const double width = kit::Screen::main().size().width;
    for (const bool withDesc : {true, false}) {
        SCOPED_TRACE(withDesc);
        const auto cell = LumoNewAssessmentResultCell::initWithResultInfo(
            LumoNewAssessmentResultInfo::initWithDictionary(reportScreenResult(1, reportScreenModels(3), withDesc ? "良好" : "")));
        // Follows the running top edge of the next element. Without a level text there is no
        // greeting and the level view moves up to 20. With one, the greeting's height plus 40 is
        // used, 20 above it and 20 below: a greeting 20.3 high gives trunc(60.3) = 60.
        double y1 = 20;
        if (withDesc) {
            ASSERT_TRUE(cell->greetingLabel());
            EXPECT_EQ(cell->greetingLabel()->text(), "小明同学, 良好");
            const auto frame = cell->greetingLabel()->frame();
            EXPECT_DOUBLE_EQ(frame.midX(), width / 2);
            EXPECT_EQ(frame.origin.y, 20);
            y1 = std::trunc(frame.height() + 40);
        } else {
            EXPECT_FALSE(cell->greetingLabel());
        }
        ASSERT_TRUE(cell->levelView());
        EXPECT_EQ(cell->levelView()->frame().origin.y, y1);
        EXPECT_EQ(cell->levelView()->frame().height(), 20);
        EXPECT_DOUBLE_EQ(cell->levelView()->frame().maxX(), width - 10);

        const auto bar = cell->progressView();
        ASSERT_TRUE(bar);
        // The level view is 20 high and another 20 is left under it before the bar. Without a
        // greeting the chain is y1 = 20, y2 = 60 and, after a bar of 15 and a gap of 10, y3 = 85.
        const double y2 = std::trunc(y1 + 40);
        EXPECT_DOUBLE_EQ(bar->frame().maxX(), width - 10);
        EXPECT_EQ(bar->frame().height(), 15);
        // Score 85 against the last level's upper bound of 100. The comparison has a tolerance
        // because the progress need not be kept in full double precision.
        EXPECT_NEAR(bar->progress(), 0.85, 1e-6);
        const auto score = cell->scoreLabel();
        EXPECT_EQ(score->text(), "85");
        // White inside the filled part, its right edge 7 points before the fill's end (with its
        // left edge there it would stand white on the pale track).
        EXPECT_NEAR(score->frame().maxX(), bar->frame().width() * bar->progress() - 7, 1e-9);
        EXPECT_EQ(score->textColor(), graphics::Color::white());
        // The score label is placed in the bar's own coordinates, so its middle is half of the
        // bar's height of 15.
        EXPECT_DOUBLE_EQ(score->frame().midY(), 7.5);

        const double y3 = std::trunc(y2 + 25);
        EXPECT_EQ(cell->averageLabel()->text(), "你的得分结果为85, 全体平均值为70");
        EXPECT_EQ(cell->averageLabel()->frame().origin, (kit::Point{bar->frame().origin.x, y3}));
        // Fractions are dropped before the bottom margin of 20 is added. With y3 = 85 and an
        // average label 14.3 high the cell is trunc(99.3) + 20 = 119.
        EXPECT_EQ(cell->cellHeight(), std::trunc(y3 + cell->averageLabel()->frame().height()) + 20);
        EXPECT_EQ(cell->frame().height(), cell->cellHeight());
    }
}

// One score measured against one mark. The expected progress runs from 0 to 1 and also serves to
// work out where the score label has to stand.
struct ReportBarCase {
    const char* score;
    double full; // the last level's maxScore; < 0 for no levels
    double progress;
};

TEST_F(ReportScreenTest, TheBarIsFullAboveTheMarkAndForAZeroMarkNeverNaN)
{
    // Plain division would go wrong in most of these: 120 of 100 is 1.2, 0 of 0 is NaN, and 30 of
    // 0 is infinite. The expected results are a full bar for the three, and an empty one for a
    // negative score whatever the mark. No levels at all counts like a zero mark.
    const std::vector<ReportBarCase> cases = {
        {"50", 100, 0.5}, {"120", 100, 1}, {"0", 0, 1}, {"30", 0, 1}, {"30", -1, 1}, {"-5", 0, 0}, {"-5", 100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.score) + " of " + std::to_string(c.full));
        // A negative full is just a signal in the table and is never turned into levels; it gives
        // an empty list instead.
        const Json levels = c.full < 0 ? Json::array() : reportScreenLevels(c.full);
        const auto cell = LumoNewAssessmentResultCell::initWithResultInfo(
            LumoNewAssessmentResultInfo::initWithDictionary(reportScreenResult(1, reportScreenModels(1), "", c.score, levels)));
        const auto& bar = *cell->progressView();
        EXPECT_NEAR(bar.progress(), c.progress, 1e-6);
        const auto& score = *cell->scoreLabel();
        const double x = score.frame().origin.x;
        // A NaN or infinite progress would carry over into the label's position, so the position
        // is checked for that directly before it is compared.
        EXPECT_TRUE(std::isfinite(x));
        // Uses the expected progress, not the bar's own, so a wrong bar cannot make a wrongly
        // placed label look right.
        const double fillEnd = bar.frame().width() * c.progress;
        // Asks whether the label and its margin of 7 fit inside the fill. For a bar 300 wide, half
        // full, and a label 20 wide: 150 - 7 - 20 = 123, so it fits and ends at 143. With an empty
        // bar the sum is negative and the label starts at 7 on the track.
        if (fillEnd - 7 - score.frame().width() >= 0) {
            // Inside the fill, white on green.
            EXPECT_NEAR(score.frame().maxX(), fillEnd - 7, 1e-6);
            EXPECT_EQ(score.textColor(), graphics::Color::white());
        } else {
            // Too little fill to hold it: on the track just after the fill, in dark grey.
            EXPECT_NEAR(x, fillEnd + 7, 1e-6);
            EXPECT_EQ(score.textColor(), graphics::Color::rgb(51, 51, 51));
        }
    }
}

TEST_F(ReportScreenTest, ScoreSummaryShowsTheTitleAndTheLevelTextWhenThereIsOne)
{
    for (const bool withDesc : {true, false}) {
        SCOPED_TRACE(withDesc);
        // The score here is the letter "B". This form prints it in a title and has no bar, so it
        // does not need to be a number.
        const auto cell = LumoNewAssessmentResultCell::initWithResultInfo(LumoNewAssessmentResultInfo::initWithDictionary(
            reportScreenResult(2, reportScreenModels(2), withDesc ? "你的综合表现较好" : "", "B")));
        EXPECT_FALSE(cell->progressView());
        ASSERT_TRUE(cell->titleLabel());
        EXPECT_EQ(cell->titleLabel()->text(), "你的测评结果为:  B");
        EXPECT_EQ(cell->titleLabel()->frame().origin.x, 12.5);
        EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().midY(), 27);
        // c is where the next element is reckoned from. A title 14 high with its middle at 27
        // spans 20 to 34, and c is 34 too; the level text then starts at 54, and without one the
        // cell is 54 high.
        const double c = cell->titleLabel()->frame().height() + 20;
        if (withDesc) {
            ASSERT_TRUE(cell->levelDescLabel());
            const double top = std::trunc(c + 20);
            EXPECT_EQ(cell->levelDescLabel()->frame().origin, (kit::Point{10, top}));
            EXPECT_EQ(cell->cellHeight(), std::trunc(top + cell->levelDescLabel()->frame().height()) + 20);
        } else {
            EXPECT_FALSE(cell->levelDescLabel());
            EXPECT_EQ(cell->cellHeight(), std::trunc(c) + 20);
        }
    }
}

// --- Cards ---------------------------------------------------------------------------------------

TEST_F(ReportScreenTest, CardsHaveATabForLevelsAndANamedScoreOtherwise)
{
    // Cards are inset by 10 on each side, so a screen 375 wide gives cards of 355.
    const double w = kit::Screen::main().size().width - 20;
    for (const unsigned long kind : {1UL, 2UL}) {
        SCOPED_TRACE(kind);
        const auto model = LumoNewAssessmentModelResultInfo::initWithDictionary(reportScreenModel(1, "沟通能力", "A"));
        const auto card = LumoNewAssessmentResultDetailView::initResultInfo(model, kind);
        EXPECT_EQ(card->frame().width(), w);
        EXPECT_EQ(card->modelInfo, model);
        // f is the lower edge of the card's head, from which the score is placed. The two kinds
        // reach it differently, but everything under the head follows the same rules.
        double f = 0;
        if (kind == 1) {
            const auto tab = std::dynamic_pointer_cast<LumoAssessmentResultDescView>(card->headView());
            ASSERT_TRUE(tab);
            // The tab is centred and starts one point above the card's top. On a card 355 wide its
            // x is (355 - 113) / 2 = 121. The title sits inside the tab, so its middle is measured
            // against 113 and not against the card.
            EXPECT_EQ(tab->frame(), (kit::Rect{(w - 113) / 2, -1, 113, 38}));
            EXPECT_EQ(card->titleLabel()->text(), "沟通能力");
            EXPECT_DOUBLE_EQ(card->titleLabel()->frame().midX(), 113 / 2.0);
            // The full tab height counts, not the tab's lower edge at 37, so the score starts at
            // 58.
            f = 38;
        } else {
            EXPECT_EQ(card->titleLabel()->text(), "沟通能力(A)");
            EXPECT_EQ(card->titleLabel()->frame().origin, (kit::Point{16, 20}));
            // For a title 16 high f is 33 and the score starts at trunc(33 + 20) = 53.
            f = card->titleLabel()->frame().height() + 17;
        }
        const auto score = card->scoreView()->frame();
        EXPECT_EQ(score.origin.y, std::trunc(f + 20));
        if (kind == 1)
            EXPECT_DOUBLE_EQ(score.midX(), w / 2);
        else
            EXPECT_EQ(score.origin.x, 16);
        EXPECT_EQ(card->descLabel()->frame().origin.y, std::trunc(score.maxY() + 16));
        EXPECT_DOUBLE_EQ(card->levelDescLabel()->frame().midX(), w / 2);
        const auto strip = card->recommendView()->frame();
        EXPECT_EQ(strip.width(), w);
        EXPECT_EQ(strip.height(), 48);
        // The strip closes the card: the card's height is the strip's lower edge, so nothing may
        // be laid out under it.
        EXPECT_EQ(card->frame().height(), strip.maxY());
        // The strip's label is found by its text among the views inside the strip, so the check
        // holds wherever the label is nested.
        bool named = false;
        for (kit::Label* label : findAllOf<kit::Label>(card->recommendView().get(), false))
            named = named || label->text() == "推荐课程";
        EXPECT_TRUE(named);
    }
}

TEST_F(ReportScreenTest, DetailRowStacksTheCardsAboveTheRetestButton)
{
    const auto cell = LumoNewAssessmentResultDetailCell::initResultInfo(
        LumoNewAssessmentResultInfo::initWithDictionary(reportScreenResult(1, reportScreenModels(2))));
    ASSERT_EQ(cell->cards().size(), 2u);
    const auto first = cell->cards()[0]->frame();
    const auto second = cell->cards()[1]->frame();
    EXPECT_EQ(first.origin.x, 10);
    // Cards are 20 apart, and the sum is cut to a whole number, so cards with fractional heights
    // still start on whole points.
    EXPECT_EQ(second.origin.y, std::trunc(first.maxY() + 20));
    const auto button = cell->resetButton()->frame();
    const double width = kit::Screen::main().size().width;
    // The gap after the last card is cut to a whole number first, then 0.5 for the hairline and 10
    // more are added and cut again. A last card that ends at 400.6 gives 420, then 430.5, so the
    // button starts at 430.
    EXPECT_EQ(button, (kit::Rect{16, std::trunc(std::trunc(second.maxY() + 20) + 0.5 + 10), width - 32, 44}));
    EXPECT_EQ(cell->cellHeight(), button.maxY() + 10);

    // Without an exam result: title, hairline and button only.
    const auto empty = LumoNewAssessmentResultDetailCell::initResultInfo(
        LumoNewAssessmentResultInfo::initWithDictionary(Json{{"comType", 1}, {"score", "1"}}));
    // The dictionary has no exam entries at all. The row must still be built and keep its button,
    // so that the assessment can be taken again even when there is nothing to show.
    EXPECT_TRUE(empty->cards().empty());
    EXPECT_TRUE(empty->resetButton());
}

// --- Actions -------------------------------------------------------------------------------------

TEST_F(ReportScreenTest, RecommendedCoursesOfACardsModelLevelLoadPageOneThenTwo)
{
    serve(reportScreenResult(1, reportScreenModels(3)));
    // The answer depends on the page asked for: page 1 gives courses 1 to 10 and page 2 gives 11
    // to 20. A screen that asked for the same page twice would be caught by the parameter check
    // further down.
    service.on("GET", kReportScreenAdvicePath, [](const testsupport::RecordedRequest& request) {
        const int page = std::stoi(request.param("page"));
        return testsupport::Reply::json(reportScreenCoursePage((page - 1) * 10 + 1, 10));
    });
    auto report = open();
    ASSERT_TRUE(report);
    // The number of requests is added to the failure message, to tell a report that was never
    // asked for from one that was answered but not shown.
    ASSERT_EQ(sections(*report), 3) << service.requests(kReportScreenPath).size();
    const auto detail = detailRow(*report);
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->cards().size(), 3u);
    // The card's strip, through the row, to the screen.
    detail->cards()[1]->clickRecommendedCourse();
    settle();
    auto courses = std::dynamic_pointer_cast<LumoAssessmentRecommendCourseViewController>(
        navigation_->viewControllers().back());
    ASSERT_TRUE(courses);
    // The second card belongs to model 2, whose level item is 700 + 2. Seeing 702 proves that the
    // right card and its level item travelled the whole way to the new screen.
    EXPECT_EQ(courses->capabilityDefineId.stringValue(), "702");
    EXPECT_EQ(courses->title(), "推荐课程");
    waitForAnswers(kReportScreenAdvicePath);
    auto requests = service.requests(kReportScreenAdvicePath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].param("cpqLevelItemId"), "702");
    EXPECT_EQ(requests[0].param("page"), "1");
    EXPECT_EQ(requests[0].param("pageSize"), "10");
    // The list fills after the answer has been handled on the main loop, so it is waited for
    // separately from the request.
    EXPECT_TRUE(runUntil([&] { return courses->courseInfos.size() == 10; }, 10));

    // Passing true asks for the next page and adds to the list; the count must go from 10 to 20,
    // not stay at 10.
    courses->reloadTableViewDataSourceIsLoadMore(true);
    waitForAnswers(kReportScreenAdvicePath, 2);
    requests = service.requests(kReportScreenAdvicePath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].param("page"), "2");
    EXPECT_TRUE(runUntil([&] { return courses->courseInfos.size() == 20; }, 10));
    EXPECT_EQ(navigation_->viewControllers().size(), 3u) << "the report stays under the list";
}

TEST_F(ReportScreenTest, AStripOrButtonWithoutADelegateDoesNothing)
{
    const auto cell = LumoNewAssessmentResultDetailCell::initResultInfo(
        LumoNewAssessmentResultInfo::initWithDictionary(reportScreenResult(1, reportScreenModels(1))));
    // The cell was built by hand with no screen behind it, so nothing has set its delegate. A
    // navigation stack is presented all the same, so that an unwanted push would have somewhere to
    // show: the stack must stay at one screen.
    auto navigation = present(std::make_shared<kit::ViewController>());
    cell->cards()[0]->clickRecommendedCourse();
    kit::Button button;
    cell->reEvaluation(button);
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ReportScreenTest, RetestPushesTheAnsweringScreenOfTheAssessmentAndPaper)
{
    serve(reportScreenResult(2, reportScreenModels(2)));
    auto report = open();
    ASSERT_TRUE(report);
    const auto detail = detailRow(*report);
    ASSERT_TRUE(detail);
    kit::Button sender;
    // Calls the button's handler directly; the sender is just something to pass. The row hands the
    // call on to the report screen, which does the push.
    detail->reEvaluation(sender);
    settle();
    const auto answering =
        std::dynamic_pointer_cast<LumoAssessmentDetailViewController>(navigation_->viewControllers().back());
    ASSERT_TRUE(answering);
    // The answering screen's pageId carries the assessment's id, 15. The exam id 501 comes from
    // the values open() gave the report, not from the served result, which does not hold it.
    EXPECT_EQ(answering->pageId.stringValue(), std::to_string(kReportScreenAssessmentId));
    EXPECT_EQ(answering->examId.stringValue(), std::to_string(kReportScreenExamId));
    ASSERT_EQ(navigation_->viewControllers().size(), 3u);
    EXPECT_EQ(navigation_->viewControllers()[1], report);
}

TEST_F(ReportScreenTest, BackGoesToTheAssessmentHomeOrTheRoot)
{
    // The back item's target pops to the assessment home, which none of these stacks has: the root.
    serve(reportScreenResult(1, reportScreenModels(3)));
    // The extra plain screen makes three screens in all. An ordinary pop would leave two, so
    // finding one afterwards proves that back went right down to the root.
    auto report = open({std::make_shared<kit::ViewController>()});
    ASSERT_TRUE(report);
    auto items = report->navigationItem().leftBarButtonItems();
    ASSERT_FALSE(items.empty());
    // The back button lies inside the item's custom view and is found by its tag 1. This part
    // makes a real tap, so it also checks that the button is wired; the parts below call the
    // methods directly.
    kit::View* back = findTag(1, items.back()->customView().get());
    ASSERT_TRUE(back);
    tap(*back);
    settle();
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);

    // With the assessment home on the stack, back stops there.
    auto home = std::make_shared<LumoAssessmentHomeListViewController>();
    auto fromHome = open({home, std::make_shared<kit::ViewController>()});
    ASSERT_TRUE(fromHome);
    kit::Button sender;
    fromHome->clickBackBarButtonItem(sender);
    settle();
    // The stack was root, home, plain screen and report. Back skips the plain screen and keeps the
    // home, which leaves two.
    ASSERT_EQ(navigation_->viewControllers().size(), 2u);
    EXPECT_EQ(navigation_->viewControllers().back(), home);

    // Going back by name stops at the last screen of that class.
    auto firstResult = std::make_shared<ExamResultViewController>();
    auto lastResult = std::make_shared<ExamResultViewController>();
    auto again = open({firstResult, lastResult, std::make_shared<kit::ViewController>()});
    ASSERT_TRUE(again);
    again->backViewControllerWithName("ExamResultViewController");
    settle();
    // Five screens were stacked: root, two exam results, a plain screen and the report. Stopping
    // at the later result leaves three; stopping at the earlier one would leave two.
    ASSERT_EQ(navigation_->viewControllers().size(), 3u);
    EXPECT_EQ(navigation_->viewControllers().back(), lastResult);
}

TEST_F(ReportScreenTest, AReportStillBeingAnalysedShowsTheToastAndPopsToTheExamResultOrTheRoot)
{
    // An empty object and a null result are both successful answers without a report, and the
    // screen has to treat them alike.
    for (const Json& result : {Json::object(), Json(nullptr)}) {
        for (const bool withExamResult : {true, false}) {
            SCOPED_TRACE(result.dump() + (withExamResult ? " over an exam result" : " alone"));
            service.on("GET", kReportScreenPath, testsupport::Reply::json(reportScreenAnswer(result)));
            auto examResult = std::make_shared<ExamResultViewController>();
            // A plain screen lies directly under the report in both forms, so the pop must pass
            // over it: to the exam result (two screens left) or to the root (one left).
            std::vector<std::shared_ptr<kit::ViewController>> under = {std::make_shared<kit::ViewController>()};
            if (withExamResult)
                under = {examResult, std::make_shared<kit::ViewController>()};
            auto report = open(under);
            ASSERT_TRUE(report);
            // open() may return as soon as the indicator stops, so the pop is waited for once more
            // here.
            EXPECT_TRUE(runUntil([&] { return navigation_->viewControllers().back() != report; }, 5));
            const auto texts = messages();
            EXPECT_NE(std::find(texts.begin(), texts.end(), "测评结果正在分析中，请稍后查看！"), texts.end());
            if (withExamResult) {
                ASSERT_EQ(navigation_->viewControllers().size(), 2u);
                EXPECT_EQ(navigation_->viewControllers().back(), examResult);
            } else {
                EXPECT_EQ(navigation_->viewControllers().size(), 1u);
            }
            // The test's own pointer keeps the popped report alive, so its state can still be
            // read.
            EXPECT_FALSE(report->resultInfo());
            // Moves time on so that this round's toast is not taken for the next round's. The
            // request log is cleared with it, because open() would otherwise find the earlier
            // request there and not wait for its own.
            advance(10);
            service.clearLog();
        }
    }
}

TEST_F(ReportScreenTest, AFailedLoadLeavesTheScreenEmpty)
{
    service.on("GET", kReportScreenPath, testsupport::Reply::withStatus(500));
    auto report = open();
    ASSERT_TRUE(report);
    // With no result the screen offers no sections, so none of the rows has to cope with missing
    // data. The screen also stays on top and shows no toast, which tells a failed load from a
    // report still being analysed.
    EXPECT_EQ(sections(*report), 0);
    EXPECT_EQ(navigation_->viewControllers().back(), report);
    const auto texts = messages();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "测评结果正在分析中，请稍后查看！"), texts.end());
}

TEST_F(ReportScreenTest, AScreenGoneBeforeItsAnswerIsNotCalledBack)
{
    // An answer that would show the toast and pop, had it reached the screen.
    testsupport::AnswerGate gate;
    // The answer is held back until the gate opens, so the test decides that the screen is gone
    // first.
    service.on("GET", kReportScreenPath, gate.hold(testsupport::Reply::json(reportScreenAnswer(Json::object()))));
    navigation_ = present(std::make_shared<kit::ViewController>());
    navigation_->pushViewController(std::make_shared<kit::ViewController>(), false);
    std::weak_ptr<LumoNewAssessmentResultReportViewController> weak;
    {
        // The block limits the test's own hold on the report. After the pop and the end of the
        // block, the weak pointer can expire only if the pending request does not keep the screen
        // alive. The screen is made directly because open() would wait for the held answer.
        auto report = std::make_shared<LumoNewAssessmentResultReportViewController>();
        report->assessmentId = foundation::Value(kReportScreenAssessmentId);
        weak = report;
        navigation_->pushViewController(report, false);
        settle();
        // Makes sure the request has really gone out before the pop; otherwise the test could pass
        // without any answer being under way.
        ASSERT_TRUE(service.waitForRequests(kReportScreenPath, 1, 5));
        navigation_->popViewController(false);
        settle();
    }
    EXPECT_TRUE(runUntil([&] { return weak.expired(); }));
    // The answer comes now: nothing comes back of it.
    gate.open();
    settle();
    const auto texts = messages();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "测评结果正在分析中，请稍后查看！"), texts.end());
    // The root and the plain screen remain. Had the late answer been handled, it would have popped
    // to the root and left one.
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
}

// --- Pictures ------------------------------------------------------------------------------------

TEST_F(ReportScreenTest, PicturesOfALevelReportWithARadarAndAScoreReportWithAHistogram)
{
    serve(reportScreenResult(1, reportScreenModels(4)));
    // The screen is made 1800 high so that more of the report fits in one picture. Four models are
    // enough for kind 1 to show its radar.
    auto levels = open({}, {375, 1800});
    ASSERT_TRUE(levels);
    settle();
    keepSnapshot("assessment-report-kind1.png");

    // Letters serve as scores, the way a kind 2 report may carry them. The models are written out
    // because reportScreenModels would give every other one "85".
    const Json marks = Json::array({reportScreenModel(1, "沟通能力", "A"), reportScreenModel(2, "执行能力", "B"),
        reportScreenModel(3, "学习能力", "A")});
    Json scores = reportScreenResult(2, marks, "你在沟通与执行方面表现均衡，可在创新方面加强。", "B");
    serve(scores);
    // Without clearing the log, open() would see the first report's request and take it for the
    // second one's.
    service.clearLog();
    auto histogram = open({}, {375, 1400});
    ASSERT_TRUE(histogram);
    settle();
    keepSnapshot("assessment-report-kind2.png");
}

} // namespace
