// The older assessment report against the fake service: the request by viewType, the sections,
// the summary (level index and colour, score bar, average marker, height with and without the
// radar), the level strip, the dimension cards (texts, reuse, heights from the template cell,
// measured once per index path), "课程推荐", "重新测试" and back, and a PNG of a whole report.
#include "assessment/answering/LumoAssessmentDetailViewController.h"
#include "assessment/diagrams/LumoAssessmentResultReportDiagramView.h"
#include "assessment/home/LumoAssessmentHomeListViewController.h"
#include "assessment/older/LumoAssessmentResultCell.h"
#include "assessment/older/LumoAssessmentResultDescView.h"
#include "assessment/older/LumoAssessmentResultDetailCell.h"
#include "assessment/older/LumoAssessmentResultReportLevelView.h"
#include "assessment/older/LumoAssessmentResultReportViewController.h"
#include "assessment/report/LumoAssessmentRecommendCourseViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/session/LoginResultInfo.h"
#include "tests/ui/ScreenTest.h"
#include "ui/views/LumoProgressView.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/ActivityIndicator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace kit::testing;
using foundation::Json;

namespace {

// Builds report answers as JSON, serves them from the fake service and checks what the older
// report screen and its cells make of them. The builders at the top feed both kinds of test:
// records parsed directly for cells laid out by hand, and whole answers for a screen opened in a
// navigation stack. A test serves its answer first and then calls open(), which waits for the
// request and for the activity indicator to stop before handing the screen over. The fixture keeps
// the current stack and a request count per path, so clearing the service's log also means
// clearing that count.
constexpr const char* kOlderByResultPath = "exam/queryExamTestProviceResult";
constexpr const char* kOlderLatestPath = "exam/queryLatestExamTestProviceResult";

// Both bounds belong to the level: with 0 to 59 and 60 to 79, a score of 59 stays in the first and
// 60 opens the second.
Json olderLevel(long long minScore, long long maxScore, const std::string& name)
{
    return Json{{"minScore", minScore}, {"maxScore", maxScore}, {"description", name}};
}

// The level name goes into the define record and also into its description, so a card built with
// 优秀 must read 该维度表现优秀 and so on. The id belongs to the define record, not to the dimension
// itself; it is the one the course screen receives. The default suitDesc is short, so a test can
// lengthen a single card.
Json olderDimension(long long id, const std::string& name, long long score, const std::string& level,
    const std::string& suitDesc = "能够根据目标拆解任务，合理安排时间与资源。")
{
    return Json{{"name", name}, {"score", score}, {"totalScore", 100}, {"suitDesc", suitDesc},
        {"capabilityResultDefineVo",
            {{"id", id}, {"name", level}, {"description", "该维度表现" + level + "，建议继续保持并拓展相关能力。"}}}};
}

// A realistic report: three levels, the given dimensions.
Json olderReport(const Json& dimensions, long long score = 85, long long total = 100, long long average = 80)
{
    // The three levels leave no gap between whole scores, so the default 85 lands on the third, 80
    // to 100, and fills 0.85 of the bar. An empty dimensions array is still sent under its key,
    // which is a different case from an answer without the key.
    return Json{{"name", "职业准备度评估报告"}, {"score", score}, {"totalScore", total}, {"avgScore", average},
        {"examTestResultItemVos",
            Json::array({olderLevel(0, 59, "待提高"), olderLevel(60, 79, "良好"), olderLevel(80, 100, "优秀")})},
        {"examTestSuitResultVos", dimensions}};
}

// Row 0 of the card section is its title, so row n shows the dimension with id 300 + n; row 3 is
// 303. The second entry has a longer suitDesc than the rest, and the card height test relies on
// that.
Json fourDimensions()
{
    return Json::array({olderDimension(301, "目标管理", 88, "优秀"),
        olderDimension(302, "沟通协作", 72, "良好",
            "能够清晰表达观点，倾听他人意见，在团队中主动配合并推动共识的形成，遇到分歧时寻找双方都能接受的方案。"),
        olderDimension(303, "学习能力", 64, "良好"), olderDimension(304, "职业认知", 45, "待提高")});
}

std::shared_ptr<LumoAssessmentResultInfo> olderRecord(const Json& dictionary)
{
    return LumoAssessmentResultInfo::resultInfoWithDictionary(dictionary);
}

class OlderReportTest : public uitest::ScreenTest {
protected:
    // The tests expect these values back: 42 as the userId parameter, the nickname in the
    // summary's sentence, and the width of 375 in the bar's width, 375 - 83 = 292. Changing one of
    // them here changes those expectations.
    void SetUp() override
    {
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        LoginResultInfo::sharedLoginResult()->nickname = "林小雨";
        kit::Screen::main().setSize({375, 667});
    }

    // Wraps the result in the envelope of a successful answer. Tests that need a failure or an
    // answer without a result register their own reply instead.
    void serve(const char* path, const Json& result)
    {
        service.on("GET", path, testsupport::Reply::json(Json{{"flag", true}, {"result", result}}));
    }

    // The report screen at the top of a stack below `below` (none: it is the root), loaded.
    std::shared_ptr<LumoAssessmentResultReportViewController> open(long viewType, const foundation::Value& id,
        std::vector<std::shared_ptr<kit::ViewController>> below = {}, kit::Size size = {375, 667})
    {
        auto screen = std::make_shared<LumoAssessmentResultReportViewController>();
        screen->viewType = viewType;
        screen->examResultId = id;
        // The retest button hands this id on to the answering screen, where 9001 is looked for
        // again.
        screen->pageId = foundation::Value(9001);
        if (below.empty()) {
            // With nothing below it the report is the root, so a single push makes a stack of two.
            // Otherwise the first entry of `below` becomes the root and the report goes on last,
            // without animation.
            navigation_ = present(screen, size);
        } else {
            navigation_ = present(below.front(), size);
            for (std::size_t i = 1; i < below.size(); ++i)
                navigation_->pushViewController(below[i], false);
            navigation_->pushViewController(screen, false);
        }
        // Only view type 1 asks by result; 0 and 2 both use the latest-result path. The wait has
        // to watch the path the screen really uses, or it would run out.
        const char* path = viewType == 1 ? kOlderByResultPath : kOlderLatestPath;
        if (id.isEmptyValue()) {
            // Nothing to wait for: a request sent would keep the screen from rest.
            kit::testing::settle();
        } else {
            // Waits for one request more than this path had before, so a test may open several
            // screens in a row without an earlier request satisfying the wait. EXPECT is used
            // because the fatal ASSERT macros return without a value and cannot stand in a
            // function that returns one.
            EXPECT_TRUE(service.waitForRequests(path, requested_[path] + 1));
        }
        requested_[path] = service.count(path);
        // The indicator also has to stop after a failed answer, since the status 500 case goes
        // through here too.
        EXPECT_TRUE(runUntil([&] { return !screen->activityIndicatorView()->isAnimating(); }));
        settle();
        return screen;
    }

    // This member hides the function of the same name, so the call inside must be qualified or it
    // would find the member itself. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void keepSnapshot(const std::string& name)
    {
        const auto path = home() / name;
        ASSERT_TRUE(kit::testing::keepSnapshot(path));
    }

    // The summary of a report, laid out at the screen's width and its own height.
    static std::shared_ptr<LumoAssessmentResultCell> summary(const std::shared_ptr<LumoAssessmentResultInfo>& info)
    {
        // The record is given at creation and no screen or service takes part. The height comes
        // from the cell class itself, so the layout is checked against the same number that
        // getCellHeightWithInfo reports.
        auto cell = LumoAssessmentResultCell::initWithStyle(kit::TableViewCellStyle::Default, {}, info);
        cell->setFrame({0, 0, kit::Screen::main().size().width, LumoAssessmentResultCell::getCellHeightWithInfo(info)});
        cell->layoutIfNeeded();
        return cell;
    }

    // Asks the screen directly for the cell instead of going through the table's visible rows, so
    // a card below the visible part can be had too. The result is null when the row holds another
    // kind of cell. Rows count from 1, after the title row.
    std::shared_ptr<LumoAssessmentResultDetailCell> card(
        LumoAssessmentResultReportViewController& screen, long row)
    {
        auto cell = screen.cellForRow(*screen.tableView(), {1, row});
        return std::dynamic_pointer_cast<LumoAssessmentResultDetailCell>(cell);
    }

    // Replaced by each call of open(); a test that opens two screens sees only the later stack
    // here.
    std::shared_ptr<kit::NavigationController> navigation_;
    // Requests seen so far, per path.
    std::map<std::string, std::size_t> requested_;
};

// --- Request and sections -----------------------------------------------------------------------

TEST_F(OlderReportTest, TheViewTypeChoosesTheRequestAndItsKeys)
{
    struct Case {
        long viewType;
        const char* path;
        const char* idKey;
        bool sendsUser;
    };
    const Case cases[] = {{1, kOlderByResultPath, "examResultId", false}, {0, kOlderLatestPath, "paperId", true},
        {2, kOlderLatestPath, "paperId", true}};
    // Both paths answer, so a request sent to the wrong one shows up as a failed check on the path
    // or key and not as a missing reply.
    serve(kOlderByResultPath, olderReport(fourDimensions()));
    serve(kOlderLatestPath, olderReport(fourDimensions()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewType);
        service.clearLog();
        // The count must restart together with the log. View types 0 and 2 share a path: with a
        // count of 1 left over from the first, open() would wait for a second request while the
        // cleared log gets only one.
        requested_.clear();
        auto screen = open(c.viewType, foundation::Value(77));
        ASSERT_EQ(service.requests().size(), 1U);
        const auto request = service.lastRequest(c.path);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->method, "GET");
        EXPECT_EQ(request->param(c.idKey), "77");
        // A parameter that was not sent reads as an empty text, so this line checks both that the
        // user is present for the latest result and that it is left out for view type 1.
        EXPECT_EQ(request->param("userId"), c.sendsUser ? "42" : "");
        // The id must travel under one key only; the key of the other request has to be missing.
        EXPECT_EQ(request->param(c.sendsUser ? "examResultId" : "paperId"), "");
        EXPECT_EQ(screen->tableView()->numberOfSections(), 3);
        EXPECT_EQ(screen->title(), "测评结果");
    }
}

// Both paths have a full report ready, so a request sent by mistake would fill the screen and fail
// the section check as well. The log is not cleared between the two view types, because it has to
// stay empty throughout.
TEST_F(OlderReportTest, WithoutAnIdNothingIsSentAndTheScreenStaysEmpty)
{
    serve(kOlderByResultPath, olderReport(fourDimensions()));
    serve(kOlderLatestPath, olderReport(fourDimensions()));
    for (long viewType : {1L, 0L}) {
        SCOPED_TRACE(viewType);
        auto screen = open(viewType, foundation::Value());
        kit::testing::settle();
        EXPECT_TRUE(service.requests().empty());
        EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
        EXPECT_FALSE(screen->resultInfo());
    }
}

// A report with any content gives three sections, even when it has no dimensions; an empty or
// missing result and a failure give none. The card section counts its title: four dimensions make
// 1 + 4 = 5 rows, two make 3, but none make 0, so the title never stands alone.
TEST_F(OlderReportTest, SectionsFollowTheReport)
{
    struct Case {
        const char* name;
        Json answer; // the whole answer
        int status;
        long sections;
        long detailRows;
    };
    const Case cases[] = {
        {"four dimensions", Json{{"flag", true}, {"result", olderReport(fourDimensions())}}, 200, 3, 5},
        {"two dimensions", Json{{"flag", true}, {"result", olderReport(Json::array({fourDimensions()[0], fourDimensions()[1]}))}},
            200, 3, 3},
        {"no dimensions", Json{{"flag", true}, {"result", olderReport(Json::array())}}, 200, 3, 0},
        {"dimensions key absent", Json{{"flag", true}, {"result", Json{{"name", "报告"}, {"score", 1}}}}, 200, 3, 0},
        {"empty result", Json{{"flag", true}, {"result", Json::object()}}, 200, 0, 0},
        {"no result", Json{{"flag", true}}, 200, 0, 0},
        {"failure", Json::object(), 500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("GET", kOlderByResultPath, testsupport::Reply::json(c.answer, c.status));
        auto screen = open(1, foundation::Value(5));
        auto& table = *screen->tableView();
        // Fatal, because the row and header queries below need the sections to exist; cases with
        // none stop right after it.
        ASSERT_EQ(table.numberOfSections(), c.sections);
        if (c.sections == 0)
            continue;
        EXPECT_EQ(table.numberOfRows(0), 1);
        EXPECT_EQ(table.numberOfRows(1), c.detailRows);
        EXPECT_EQ(table.numberOfRows(2), 1);
        // Only section 1 has a gap above it; the retest row is 60 high.
        EXPECT_EQ(table.rectForHeader(0).height(), 0);
        EXPECT_EQ(table.rectForHeader(1).height(), 10);
        EXPECT_EQ(table.rectForHeader(2).height(), 0);
        EXPECT_EQ(table.rectForRow({2, 0}).height(), 60);
        if (c.detailRows > 0) {
            auto title = screen->cellForRow(table, {1, 0});
            auto labels = findAllOf<kit::Label>(title.get(), false);
            ASSERT_EQ(labels.size(), 1U);
            EXPECT_EQ(labels.front()->text(), "详细分析");
            EXPECT_TRUE(card(*screen, 1));
        }
    }
}

// --- The summary ---------------------------------------------------------------------------------

TEST_F(OlderReportTest, TheScoreIsPlacedOnTheFirstLevelThatHoldsIt)
{
    const Json three = Json::array({olderLevel(0, 59, "待提高"), olderLevel(60, 79, "良好"), olderLevel(80, 100, "优秀")});
    const Json overlapping = Json::array({olderLevel(0, 60, "低"), olderLevel(60, 100, "高")});
    Json seven = Json::array();
    // Level i runs from 10 x i to 10 x i + 9, so a score of 55 falls in 50 to 59, index 5, and 500
    // lies beyond the last level, which ends at 69.
    for (int i = 0; i < 7; ++i)
        seven.push_back(olderLevel(i * 10, i * 10 + 9, "L" + std::to_string(i)));
    struct Case {
        const char* name;
        Json levels;
        long long score;
        std::size_t index;
        std::uint32_t color;
    };
    // A score that no level holds gets the number of levels as its index: 120 against three levels
    // gives 3, 500 against seven gives 7, and any score against no levels gives 0. That index is
    // one past the level list, so it may be used for a colour but not to read a level.
    const Case cases[] = {
        {"inside the third", three, 85, 2, 0xFFD836},
        {"above every level", three, 120, 3, 0x61D03C},
        {"a level's max", three, 59, 0, 0xFF7200},
        {"a level's min", three, 60, 1, 0xFFA825},
        {"overlap: the first wins", overlapping, 60, 0, 0xFF7200},
        {"no levels", Json::array(), 50, 0, 0xFF7200},
        // Past the colour table's end: its last entry.
        {"the sixth of seven", seven, 55, 5, 0x23AE37},
        {"outside seven", seven, 500, 7, 0x23AE37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json report = olderReport(Json::array(), c.score);
        report["examTestResultItemVos"] = c.levels;
        auto cell = summary(olderRecord(report));
        EXPECT_EQ(cell->levelIndex(), c.index);
        EXPECT_EQ(LumoAssessmentResultCell::levelColorAt(c.index).rgbValue(), c.color);
        // The bar's fill is a picture of the level's colour.
        const auto& fill = cell->progressView()->progressImage();
        // Checked first because an empty picture has no pixel to read.
        ASSERT_FALSE(fill.isNull());
        EXPECT_EQ(fill.pixelAt(0, 0).rgbValue(), c.color);
        // The strip: one segment per level, names and bars in their colours, never past the table.
        const auto& strip = *cell->levelView();
        // The loop below indexes the bars and labels by segment, so a wrong count has to end the
        // test here.
        ASSERT_EQ(strip.segments().size(), c.levels.size());
        for (std::size_t i = 0; i < strip.segments().size(); ++i) {
            const auto expected = LumoAssessmentResultCell::levelColorAt(i);
            EXPECT_EQ(strip.colorBars()[i]->backgroundColor(), expected);
            EXPECT_EQ(static_cast<kit::Label&>(*strip.nameLabels()[i]).textColor(), expected);
        }
    }
}

// Three levels share 292, which is 97.33 each and not exact in binary, hence the small tolerances
// on positions and widths. The bar lies inside its segment, ending on the same bottom edge, and
// the names are centred over it. An empty level list must give a strip without any subviews.
TEST_F(OlderReportTest, TheLevelStripSplitsItsWidthEquallyWithABarUnderEachName)
{
    const auto info = olderRecord(olderReport(Json::array()));
    const std::vector<std::uint32_t> colors(
        LumoAssessmentResultCell::kLevelColors.begin(), LumoAssessmentResultCell::kLevelColors.end());
    auto strip = LumoAssessmentResultReportLevelView::initWithSize({292, 20}, colors, info->resultItemInfo);
    strip->layoutIfNeeded();
    ASSERT_EQ(strip->segments().size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const kit::Rect segment = strip->segments()[i]->frame();
        EXPECT_NEAR(segment.x(), 292.0 / 3 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(segment.width(), 292.0 / 3, 1e-9);
        const kit::Rect bar = strip->colorBars()[i]->frame();
        EXPECT_NEAR(bar.x(), segment.x(), 1e-9);
        EXPECT_NEAR(bar.width(), segment.width(), 1e-9);
        EXPECT_EQ(bar.maxY(), segment.maxY());
        EXPECT_EQ(bar.height(), 3);
        const kit::Rect name = strip->nameLabels()[i]->frame();
        EXPECT_EQ(name.y(), segment.y());
        EXPECT_NEAR(name.midX(), segment.midX(), 1e-9);
    }
    EXPECT_TRUE(LumoAssessmentResultReportLevelView::initWithSize({292, 20}, colors, {})->subviews().empty());
}

// Layout numbers for a bar 292 wide. An average of 75 of 100 puts the marker at 0.75 x 292 - 30 =
// 189, and 5 of 100 at 14.6 - 10 = 4.6. At 80 of 100 the place is fixed at 0.72 x 292 = 210.24,
// where the marker, 80 wide, ends at 290.24 and stays within the bar. A score above the total
// fills the bar to 1 and no further.
TEST_F(OlderReportTest, TheAverageMarkerAndTheScoreSitOnTheBar)
{
    struct Case {
        long long score;
        long long average;
        long long total;
        double markerShare; // of the bar's width
        double markerShift;
        double progress;
    };
    const Case cases[] = {
        {85, 80, 100, 0.72, 0, 0.85},
        {85, 75, 100, 0.75, -30, 0.85},
        {50, 10, 100, 0.10, -30, 0.5},
        {50, 5, 100, 0.05, -10, 0.5},
        {150, 120, 100, 0.72, 0, 1},
        // A total of 0: the ratios are not numbers; the bar stays empty, the marker at 72 %.
        {85, 80, 0, 0.72, 0, 0},
        {0, 0, 0, 0.72, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.average) + "/" + std::to_string(c.total));
        auto cell = summary(olderRecord(olderReport(fourDimensions(), c.score, c.total, c.average)));
        const double w = cell->barWidth();
        EXPECT_EQ(w, 375 - 83);
        const double expected = w * c.markerShare + c.markerShift;
        // The static function and the laid-out marker are held to the same expected offset, so the
        // formula and the constraint cannot drift apart unnoticed.
        EXPECT_NEAR(LumoAssessmentResultCell::averageMarkerOffset(c.average, c.total, w), expected, 1e-6);
        const kit::Rect bar = cell->progressView()->frame();
        const kit::Rect marker = cell->averageImageView()->frame();
        EXPECT_NEAR(marker.x() - bar.x(), expected, 1e-6);
        EXPECT_EQ(marker.y(), bar.maxY() + 5);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(marker.size, (kit::Size{80, 35}));
        EXPECT_EQ(cell->averageLabel()->text(), "全员平均分:" + std::to_string(c.average));
        EXPECT_NEAR(cell->progressView()->progress(), c.progress, 1e-9);
        // The score's right edge at max(w x p - 7, 13), its middle on the bar's.
        const kit::Rect score = cell->scoreLabel()->frame();
        // The score's frame is compared without the bar's x, so it is in the bar's own
        // coordinates, unlike the marker above. At 0.85 the right edge is 248.2 - 7 = 241.2; at
        // progress 0 the formula would give -7, and the floor of 13 keeps the number visible.
        EXPECT_NEAR(score.maxX(), std::max(w * c.progress - 7, 13.0), 1e-6);
        EXPECT_NEAR(score.midY(), 7.5, 1e-6);
        EXPECT_EQ(cell->scoreLabel()->text(), std::to_string(c.score));
        // With a total of 0 a division could give NaN or infinity, and a frame holding either
        // would spoil the layout; each of these must be a finite number.
        for (double v : {marker.x(), marker.y(), score.x(), score.y(), bar.width()})
            EXPECT_TRUE(std::isfinite(v));
    }
}

// Two dimensions give no radar, three do. The 290 it adds holds the diagram's 220 and the 15 below
// it; the other 55 are for the dimension box and the gaps, so the diagram starts 55 below the
// height of the shorter summary.
TEST_F(OlderReportTest, TheSummaryHeightAddsTheRadarFromThreeDimensions)
{
    Json two = Json::array({fourDimensions()[0], fourDimensions()[1]});
    Json three = Json::array({fourDimensions()[0], fourDimensions()[1], fourDimensions()[2]});
    const auto withTwo = olderRecord(olderReport(two));
    const auto withThree = olderRecord(olderReport(three));
    const double twoHeight = LumoAssessmentResultCell::getCellHeightWithInfo(withTwo);
    EXPECT_NEAR(LumoAssessmentResultCell::getCellHeightWithInfo(withThree) - twoHeight, 290, 1e-9);
    // Measured from template texts: the shown name and nickname do not change it.
    Json longName = olderReport(two);
    longName["name"] = "一个相当长的报告名称";
    EXPECT_EQ(LumoAssessmentResultCell::getCellHeightWithInfo(olderRecord(longName)), twoHeight);

    auto small = summary(withTwo);
    EXPECT_FALSE(small->dimensionBox());
    EXPECT_FALSE(small->diagramView());
    EXPECT_FALSE(findOf<LumoAssessmentResultReportDiagramView>(small.get(), false));
    // Everything fits in the height.
    EXPECT_LE(small->averageImageView()->frame().maxY(), twoHeight);

    auto large = summary(withThree);
    ASSERT_TRUE(large->dimensionBox());
    ASSERT_TRUE(large->diagramView());
    const kit::Rect diagram = large->diagramView()->frame();
    EXPECT_EQ(diagram.size, (kit::Size{375, 220}));
    EXPECT_EQ(diagram.x(), 0);
    EXPECT_NEAR(diagram.maxY(), LumoAssessmentResultCell::getCellHeightWithInfo(withThree) - 15, 1e-6);
    EXPECT_GE(diagram.y(), large->dimensionBox()->frame().maxY());
    EXPECT_GE(large->dimensionBox()->frame().y(), large->averageImageView()->frame().maxY());
    std::vector<std::string> texts;
    for (kit::Label* label : findAllOf<kit::Label>(large.get(), false))
        texts.push_back(label->text());
    // The 3 in the sentence is the number of dimensions in the report.
    EXPECT_THAT(texts, testing::Contains("充分的职业准备度意味着能够满足3大方面的职业要求，如下图所示："));
    EXPECT_EQ(large->sentenceLabel()->text(), "林小雨同学，经过评估以及与参照常模比较，你的职业准备度评估报告，在同学们中如下：");
}

// --- Dimension cards -----------------------------------------------------------------------------

TEST_F(OlderReportTest, CardsShowTheirDimensionAndAReusedCardForgetsTheLastOne)
{
    auto cell = LumoAssessmentResultDetailCell::initWithStyle(
        kit::TableViewCellStyle::Default, LumoAssessmentResultDetailCell::kReuseIdentifier);
    EXPECT_EQ(cell->backgroundColor(), graphics::Color::rgb(251, 251, 251));
    // The first model fills every text, so that anything the second one fails to reset would still
    // be seen.
    cell->setModel(LumoAssessmentSuitResultInfo::suitResultInfoWithDictionary(olderDimension(301, "目标管理", 88, "优秀")));
    EXPECT_EQ(cell->scoreLabel()->attributedText()->string(), "得分：88");
    EXPECT_EQ(cell->levelLabel()->attributedText()->string(), "等级：优秀");
    EXPECT_EQ(cell->descView()->descriptionStr(), "目标管理");
    EXPECT_EQ(cell->descView()->descLabel()->text(), "目标管理");
    EXPECT_EQ(cell->descriptionLabel()->text(), "该维度表现优秀，建议继续保持并拓展相关能力。");

    // No define record, no name: the level line is emptied; absent texts are empty.
    cell->setModel(LumoAssessmentSuitResultInfo::suitResultInfoWithDictionary(Json{{"name", "职业认知"}, {"score", "7"}}));
    EXPECT_EQ(cell->scoreLabel()->attributedText()->string(), "得分：7");
    EXPECT_FALSE(cell->levelLabel()->attributedText());
    EXPECT_EQ(cell->levelLabel()->text(), "");
    EXPECT_EQ(cell->descriptionLabel()->text(), "");
    EXPECT_EQ(cell->suitDescLabel()->text(), "");
    EXPECT_EQ(cell->descView()->descriptionStr(), "职业认知");

    // Without a delegate the button does nothing.
    cell->recommendBtn()->sendActions(kit::ControlEvent::TouchUpInside);
}

// Row 1 is the first dimension and row 2 the second. The table has to use the height that
// heightForRow returns, and that height must agree with the card's own constraints once the card
// is given it as its frame.
TEST_F(OlderReportTest, CardHeightsComeFromTheConstraintsOncePerIndexPath)
{
    serve(kOlderByResultPath, olderReport(fourDimensions()));
    auto screen = open(1, foundation::Value(5));
    auto& table = *screen->tableView();
    const double first = screen->heightForRow(table, {1, 1}).value_or(0);
    const double second = screen->heightForRow(table, {1, 2}).value_or(0);
    EXPECT_EQ(table.rectForRow({1, 1}).height(), first);
    // The second dimension's text is longer.
    EXPECT_GT(second, first);
    EXPECT_GT(first, 38 + 45 + 15);

    // A shown card fills its measured height: the button ends on the box's bottom, 15 above the cell's.
    auto shown = card(*screen, 2);
    ASSERT_TRUE(shown);
    // The card came straight from cellForRow, so the table has not placed it; it needs the table's
    // width and the measured height before its frames mean anything.
    shown->setFrame({0, 0, table.bounds().width(), second});
    shown->layoutIfNeeded();
    const kit::Rect box = shown->bgView()->frame();
    EXPECT_EQ(box.y(), 1);
    EXPECT_EQ(box.x(), 15);
    EXPECT_NEAR(box.maxY(), second - 15, 1e-6);
    // The button lies inside the box, so its bottom edge is compared with the box's height and not
    // with its maxY.
    EXPECT_NEAR(shown->recommendBtn()->frame().maxY(), box.height(), 1e-6);
    EXPECT_NEAR(shown->descriptionLabel()->frame().maxY() + 25, shown->recommendBtn()->frame().y(), 1e-6);
    // The title plate sticks 1.5 out of the box's top; its label sits 5 above the plate's middle.
    const kit::Rect plate = shown->descView()->frame();
    EXPECT_EQ(plate.y(), -1.5);
    EXPECT_EQ(plate.size, LumoAssessmentResultDetailCell::kTitlePlateSize);
    EXPECT_NEAR(plate.midX(), box.width() / 2, 1e-6);
    shown->descView()->layoutIfNeeded();
    EXPECT_NEAR(shown->descView()->descLabel()->frame().midY(), plate.height() / 2 - 5, 1e-6);
    EXPECT_NEAR(shown->descView()->descLabel()->frame().midX(), plate.width() / 2, 1e-6);
    EXPECT_EQ(shown->descView()->descLabel()->text(), "沟通协作");

    // Measured once: a longer text later does not change the kept height of that index path.
    screen->resultInfo()->suitResultInfo[0]->suitDescStr = std::string(300, 'x');
    EXPECT_EQ(screen->heightForRow(table, {1, 1}), first);
    // The title row: "详细" in 15 points + 25.
    EXPECT_GT(table.rectForRow({1, 0}).height(), 25);
}

// Registers a maker that records its arguments, presses the button on row 3 and expects the define
// record's id, 303, to reach the course screen. The report is the root, so the push makes a stack
// of two.
TEST_F(OlderReportTest, RecommendPushesTheCoursesOfTheDefineRecord)
{
    // The courses are made by name; the maker the report folder registers is used when there is
    // one, else one made the same way. Put back afterwards.
    const std::string name = LumoAssessmentResultReportViewController::kRecommendCourseClassName;
    struct MakerGuard {
        std::string name;
        LumoScreenMakers::ScreenMaker saved;
        ~MakerGuard() { LumoScreenMakers::setScreenMaker(name, saved); }
    } guard{name, LumoScreenMakers::setScreenMaker(name, {})};
    std::vector<Json> made;
    LumoScreenMakers::setScreenMaker(name, [&](const Json& arguments) -> std::shared_ptr<kit::ViewController> {
        made.push_back(arguments);
        if (guard.saved)
            return guard.saved(arguments);
        return LumoAssessmentRecommendCourseViewController::initWithCapabilityDefineId(
            foundation::Value::fromJson(arguments["capabilityDefineId"]));
    });

    serve(kOlderByResultPath, olderReport(fourDimensions()));
    auto screen = open(1, foundation::Value(5));
    auto cell = card(*screen, 3);
    ASSERT_TRUE(cell);
    cell->recommendBtn()->sendActions(kit::ControlEvent::TouchUpInside);
    settle();
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made.front(), (Json{{"capabilityDefineId", 303}}));
    ASSERT_EQ(navigation_->viewControllers().size(), 2U);
    auto courses = std::dynamic_pointer_cast<LumoAssessmentRecommendCourseViewController>(
        navigation_->viewControllers().back());
    ASSERT_TRUE(courses);
    EXPECT_EQ(courses->capabilityDefineId.integerValue(), 303);

    // Without a maker nothing is pushed.
    LumoScreenMakers::setScreenMaker(name, {});
    navigation_->popViewController(false);
    settle();
    cell->recommendBtn()->sendActions(kit::ControlEvent::TouchUpInside);
    settle();
    EXPECT_EQ(navigation_->viewControllers().size(), 1U);
}

// The answering screen gets the page id but no exam id, and merely showing it must not start an
// exam. The log is cleared before the press, so the last check counts just what the new screen
// sends.
TEST_F(OlderReportTest, RetestPushesTheAnsweringScreenWithOnlyThePageId)
{
    serve(kOlderByResultPath, olderReport(fourDimensions()));
    auto screen = open(1, foundation::Value(5));
    auto retest = screen->cellForRow(*screen->tableView(), {2, 0});
    ASSERT_TRUE(retest);
    auto buttons = findAllOf<kit::Button>(retest.get(), false);
    ASSERT_EQ(buttons.size(), 1U);
    kit::Button* button = buttons.front();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->titleForState(kit::ControlStates::Normal).value_or(""), "重新测试");
    service.clearLog();
    button->sendActions(kit::ControlEvent::TouchUpInside);
    settle();
    auto answering = std::dynamic_pointer_cast<LumoAssessmentDetailViewController>(navigation_->viewControllers().back());
    ASSERT_TRUE(answering);
    EXPECT_EQ(answering->pageId.integerValue(), 9001);
    EXPECT_TRUE(answering->examId.isEmptyValue());
    kit::testing::settle();
    EXPECT_EQ(service.count("exam/startNewExam"), 0U);
}

TEST_F(OlderReportTest, BackGoesToTheFirstAssessmentHomeElsePops)
{
    serve(kOlderByResultPath, olderReport(fourDimensions()));
    kit::Button dummy;
    {
        auto home = std::make_shared<LumoAssessmentHomeListViewController>();
        auto later = std::make_shared<LumoAssessmentHomeListViewController>();
        // The stack is plain, home, plain, later home, report. Back must skip the nearer home and
        // stop at the one closest to the root, which leaves two controllers with `home` on top.
        auto screen = open(1, foundation::Value(5),
            {std::make_shared<kit::ViewController>(), home, std::make_shared<kit::ViewController>(), later});
        screen->clickBackBarButtonItem(dummy);
        settle();
        ASSERT_EQ(navigation_->viewControllers().size(), 2U);
        EXPECT_EQ(navigation_->viewControllers().back(), home);
    }
    {
        auto root = std::make_shared<kit::ViewController>();
        // Without a home in the stack of three, back removes only the report and leaves two.
        auto screen = open(1, foundation::Value(5), {root, std::make_shared<kit::ViewController>()});
        screen->clickBackBarButtonItem(dummy);
        settle();
        ASSERT_EQ(navigation_->viewControllers().size(), 2U);
        EXPECT_NE(navigation_->viewControllers().back(), screen);
    }
}

// The class is looked up by its name as text at run time, so renaming it or losing its
// registration would still compile and show up only here.
TEST_F(OlderReportTest, TheScreenIsMadeByClassName)
{
    const foundation::Class* cls = foundation::Class::named("LumoAssessmentResultReportViewController");
    ASSERT_TRUE(cls);
    ASSERT_TRUE(cls->canCreate());
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoAssessmentResultReportViewController>(cls->create()));
}

TEST_F(OlderReportTest, SnapshotOfAWholeReport)
{
    serve(kOlderLatestPath, olderReport(fourDimensions()));
    // A height of 1960 in place of 667 gives the table room for rows that would otherwise lie
    // below the visible part of the picture. The row count, one title and four cards, is checked
    // first so that a report without its content is not kept.
    auto screen = open(0, foundation::Value(5), {}, {375, 1960});
    ASSERT_EQ(screen->tableView()->numberOfRows(1), 5);
    keepSnapshot("older_report.png");
}

} // namespace
