// The study statistics page against the fake service: its three requests, the two cards and
// their defaults, the two chart cells it builds but does not show, sharing, and how it takes
// failures.
#include "tests/personal/PersonalListsTest.h"

#include "personal/study/RecentStudyCell.h"
#include "personal/study/StudyStatisticsBottomCell.h"
#include "personal/study/StudyStatisticsCell.h"
#include "personal/study/StudyStatisticsViewController.h"
#include "personal/study/competencyStudyCell.h"

#include "media/sharing/LumoShareCustom.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"

#include <climits>
#include <cmath>

namespace {

using namespace personaltest;

// The same path strings register the fake replies and look up the request counts, so a path that
// differs from the one the screen requests shows up as a count of 0.
constexpr const char* kStatisticsPath = "personalCenter/myStudyStatistics";
constexpr const char* kCompetencyPath = "personalCenter/myCompetencyStudyInfo";
constexpr const char* kRecentPath = "personalCenter/myDayStudyInfo";

// The counts on the lower card all differ (12, 4, 9, 5, 11, 320, 2, 6, 1), so two swapped fields
// cannot pass unnoticed. Keep them distinct when changing the record. The beaten percentage is a
// text while the counts are numbers.
Json statistics()
{
    return {{"userId", 42}, {"userRealName", "林小雨"}, {"level", 7}, {"beatingPercent", "85"}, {"daysOnCount", 3},
        {"minutesOnCount", 125}, {"courseOnCount", 12}, {"courseCommentOnCount", 4}, {"courseAwasomedOnCount", 9},
        {"questOnCount", 5}, {"questStarOnCount", 11}, {"questScoreOnCount", 320}, {"subjectOnCount", 2},
        {"subjectCommentOnCount", 6}, {"subjectAwasomedOnCount", 1}, {"shareUrl", "https://share.example/s/42"},
        {"gender", 2}};
}

class StudyStatisticsTest : public PersonalListsTest {
protected:
    // Sets one reply per path, and calling it again changes what later requests receive. It has to
    // run before the screen is presented or pulled, because both send the requests at once.
    void answerAll(const Reply& stats, const Reply& competency, const Reply& recent)
    {
        service.on("GET", kStatisticsPath, stats);
        service.on("GET", kCompetencyPath, competency);
        service.on("GET", kRecentPath, recent);
    }
    // The plain good case: the full record, one module and one day, enough for the screen to build
    // both cards and both charts.
    void answerAll()
    {
        answerAll(Reply::json(page(statistics())),
            Reply::json(page(Json::array({{{"competencyName", "沟通"}, {"competencyCourseNum", 8}, {"studiedCourseNum", 3}}}))),
            Reply::json(page(Json::array({{{"courseNum", 2}, {"date", 1767196800000LL}}}))));
    }
    // Presents the screen inside navigation_ and returns once three answers have been taken in.
    // The title is set only when one is given, and before presenting, so an empty argument leaves
    // the screen to choose its own.
    std::shared_ptr<Counted<StudyStatisticsViewController>> open(const std::string& title = {})
    {
        auto screen = std::make_shared<Counted<StudyStatisticsViewController>>();
        if (!title.empty())
            screen->setTitle(title);
        navigation_ = present(screen);
        // An EXPECT rather than an ASSERT, because ASSERT returns without a value and so cannot be
        // used in a function that returns the screen. After a time-out the caller still goes on
        // with whatever has loaded.
        EXPECT_TRUE(runUntil([&] { return screen->handled() >= 3; }, 10));
        settleAll();
        return screen;
    }
};

TEST_F(StudyStatisticsTest, SendsTheThreeRequestsAtOnceAndAgainOnPullDown)
{
    answerAll();
    auto screen = open();
    for (const char* path : {kStatisticsPath, kCompetencyPath, kRecentPath})
        EXPECT_EQ(service.count(path), 1u) << path;
    // Only the statistics request carries paging values. The two chart requests go out with an
    // empty query.
    auto query = apitest::decodedQuery(service.last(kStatisticsPath).query);
    EXPECT_EQ(query.at("page"), "1");
    EXPECT_EQ(query.at("pageSize"), "10");
    EXPECT_TRUE(service.last(kCompetencyPath).query.empty());
    EXPECT_TRUE(service.last(kRecentPath).query.empty());
    EXPECT_EQ(screen->title(), "学习统计");
    EXPECT_EQ(screen->competencyStudyInfos().size(), 1u);
    EXPECT_EQ(screen->recentStudyInfos().size(), 1u);

    auto& table = *screen->tableView();
    // Row 0 is the summary card and row 3 the counts card. Rows 1 and 2 belong to the charts and
    // are kept at height 0, so the row numbers of the cards depend on these two empty rows
    // staying.
    ASSERT_EQ(screen->numberOfRows(table, 0), 4);
    EXPECT_DOUBLE_EQ(*screen->heightForRow(table, {0, 0}), 136);
    EXPECT_DOUBLE_EQ(*screen->heightForRow(table, {0, 1}), 0);
    EXPECT_DOUBLE_EQ(*screen->heightForRow(table, {0, 2}), 0);
    EXPECT_DOUBLE_EQ(*screen->heightForRow(table, {0, 3}), 324);
    // Compares identity, not content: the table must hand out the very card the screen keeps,
    // while row 1 gets a cell with nothing in it.
    EXPECT_EQ(screen->cellForRow(table, {0, 0}), screen->studyStatisticsCell());
    EXPECT_EQ(screen->cellForRow(table, {0, 1})->contentView()->subviews().size(), 0u);

    const auto firstCell = screen->studyStatisticsCell();
    // The count keeps growing over the life of the screen, so it is read before the pull and the
    // wait is for three more. Waiting for 3 again would be over at once, before the new answers.
    const int handled = screen->handled();
    screen->pullToRefresh();
    EXPECT_TRUE(runUntil([&] { return screen->handled() >= handled + 3; }, 10));
    for (const char* path : {kStatisticsPath, kCompetencyPath, kRecentPath})
        EXPECT_EQ(service.count(path), 2u) << path;
    EXPECT_NE(screen->studyStatisticsCell(), firstCell) << "each answer builds new cards";
}

TEST_F(StudyStatisticsTest, KeepsAGivenTitle)
{
    answerAll();
    auto screen = open("我的统计");
    EXPECT_EQ(screen->title(), "我的统计");
}

TEST_F(StudyStatisticsTest, TheSummaryCardShowsValuesAndDefaults)
{
    // A missing key and a null key are not the same for the percentage: a missing one reads as 0,
    // a null one as an empty text, which leaves only the sign in the sentence. For the level and
    // the days both give 0.
    struct Case {
        const char* name;
        Json record;
        const char* level;
        const char* beaten;
        const char* time;
    } cases[] = {
        {"full", statistics(), "lv.7", "你打败了85％的人", "你共学习了3天，学习时长125分钟"},
        {"missing", Json::object(), "lv.0", "你打败了0％的人", "你共学习了0天，学习时长0分钟"},
        {"nulls", Json{{"level", nullptr}, {"beatingPercent", nullptr}, {"daysOnCount", nullptr}}, "lv.0",
            "你打败了％的人", "你共学习了0天，学习时长0分钟"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StudyStatisticsInfo info(c.record);
        // The card is built straight from a record, without a screen or a request, so these cases
        // check only the reading of the record and the layout.
        auto cell = StudyStatisticsCell::initWithStudyStatisticsInfo(info);
        EXPECT_EQ(cell->levelLabel()->text(), c.level);
        EXPECT_EQ(cell->beatenLabel()->text(), c.beaten);
        EXPECT_EQ(cell->timeLabel()->text(), c.time);
        EXPECT_DOUBLE_EQ(UIViewFrame::height(*cell), 136);
        EXPECT_EQ(UIViewFrame::origin(*cell->timeBox()), (kit::Point{16, 70}));
        EXPECT_DOUBLE_EQ(UIViewFrame::x(*cell->nameLabel()), 78);
        // The two labels share a bottom edge, so the level lines up with the name even where their
        // heights differ.
        EXPECT_DOUBLE_EQ(UIViewFrame::bottom(*cell->levelLabel()), UIViewFrame::bottom(*cell->nameLabel()));
    }
}

TEST_F(StudyStatisticsTest, TheCountsCardShowsUnitsAndZeroForMissingCounts)
{
    // A group and a side pick one count. Group 1 on the right, for instance, is questScoreOnCount,
    // so it shows 320 from the full record and 0 from the empty one. Its unit is the only one here
    // without a leading space.
    struct Case {
        int group;
        bool right;
        const char* caption;
        const char* full;
        const char* unit;
    } cases[] = {
        {0, false, "课程评论: ", "4", " 个"},
        {0, true, "被赞次数: ", "9", " 次"},
        {1, false, "获得星星: ", "11", " 个"},
        {1, true, "取得分数: ", "320", "分"},
        {2, false, "回复话题: ", "6", " 个"},
        {2, true, "被赞次数: ", "1", " 次"},
    };
    const StudyStatisticsInfo full(statistics());
    const StudyStatisticsInfo empty(Json::object());
    auto fullCell = StudyStatisticsBottomCell::initWithStudyStatisticsInfo(full);
    auto emptyCell = StudyStatisticsBottomCell::initWithStudyStatisticsInfo(empty);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + (c.right ? " right" : " left"));
        const auto& count = c.right ? fullCell->groups()[c.group].right : fullCell->groups()[c.group].left;
        EXPECT_EQ(count.caption->text(), c.caption);
        EXPECT_EQ(count.value->text(), c.full);
        EXPECT_EQ(count.unit->text(), c.unit);
        // The unit starts at the whole point at or before the value's right edge: a value ending
        // at 103.6 puts its unit at 103. The position therefore follows the width of the number.
        EXPECT_DOUBLE_EQ(UIViewFrame::x(*count.unit), std::trunc(UIViewFrame::right(*count.value)));
        const auto& zero = c.right ? emptyCell->groups()[c.group].right : emptyCell->groups()[c.group].left;
        EXPECT_EQ(zero.value->text(), "0");
    }
    // The headings take their own counts, 12 courses and 5 quests, apart from the captioned counts
    // below them. The empty record still gives a full sentence with 0 in it.
    EXPECT_EQ(fullCell->groups()[0].heading->text(), "学习课程12个");
    EXPECT_EQ(fullCell->groups()[1].heading->text(), "完成闯关5关");
    EXPECT_EQ(emptyCell->groups()[2].heading->text(), "发布话题0个");
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*fullCell), 324);
}

// --- The chart cells -------------------------------------------------------------------------

// 2026-01-01 00:00 in China.
constexpr long long kStudyNewYear = 1767196800000LL;
// 24 × 60 × 60 × 1000 milliseconds. Adding it twice to the new year gives the title 01.03.
constexpr long long kStudyDay = 86400000LL;

// Hidden labels are left out because a chart keeps a label for each entry and hides those without
// room. The result is what a reader would see, in the order of the entries.
std::vector<std::string> chartShownTitles(const LumoStudyChartView& chart)
{
    std::vector<std::string> titles;
    for (const auto& label : chart.titleLabels())
        if (!label->isHidden())
            titles.push_back(label->text());
    return titles;
}

// The texts of the scale from the bottom up, starting with 0, hidden labels included.
std::vector<std::string> chartValueTexts(const LumoStudyChartView& chart)
{
    std::vector<std::string> texts;
    for (const auto& label : chart.valueLabels())
        texts.push_back(label->text());
    return texts;
}

// The cell drawn on its own, at one pixel per point.
graphics::Image drawnCell(kit::View& cell)
{
    graphics::BitmapContext context(cell.frame().size);
    // The subviews must have their places before drawing, otherwise the pixel checks would read
    // positions that are not final.
    cell.layoutIfNeeded();
    cell.render(context);
    return context.makeImage();
}

// A point of the chart in the cell's coordinates, rounded to a pixel.
std::pair<int, int> chartPixelOf(const kit::TableViewCell& cell, const LumoStudyChartView& chart, kit::Point point)
{
    const kit::Point p = chart.convertPointTo(point, &cell);
    // Floor picks the pixel that contains the point, so 12.7 becomes 12. A bare cast would also
    // move a point just outside the left or top edge, such as -0.5, onto pixel 0.
    return {int(std::floor(p.x)), int(std::floor(p.y))};
}

TEST_F(StudyStatisticsTest, BuildsTheChartCellsFromTheirAnswersWithoutShowingThem)
{
    answerAll(Reply::json(page(statistics())),
        Reply::json(page(Json::array({{{"competencyName", "沟通"}, {"competencyCourseNum", 8}, {"studiedCourseNum", 3}},
            {{"competencyName", "领导力"}, {"competencyCourseNum", 4}, {"studiedCourseNum", 4}}}))),
        Reply::json(page(Json::array({{{"courseNum", 2}, {"date", kStudyNewYear}}, {{"courseNum", 5}, {"date", kStudyNewYear + kStudyDay}},
            {{"courseNum", 0}, {"date", kStudyNewYear + 2 * kStudyDay}}}))));
    auto screen = open();
    // These are shared pointers, held to the end of the test. The first charts thus stay alive,
    // and a chart built after the pull cannot reuse their address and look unchanged.
    const auto competency = screen->competencyStudyCell();
    const auto recent = screen->recentStudyCell();
    ASSERT_TRUE(competency);
    ASSERT_TRUE(recent);
    EXPECT_EQ(chartShownTitles(*competency->chartView()), (std::vector<std::string>{"沟通", "领导力"}));
    EXPECT_EQ(chartShownTitles(*recent->chartView()), (std::vector<std::string>{"01.01", "01.02", "01.03"}));

    auto& table = *screen->tableView();
    // The charts exist and are filled, yet their rows have no height and return other cells. The
    // casts bring both sides to the same pointer type for the comparison.
    for (long row : {1L, 2L}) {
        SCOPED_TRACE(row);
        EXPECT_DOUBLE_EQ(*screen->heightForRow(table, {0, row}), 0);
        const auto cell = screen->cellForRow(table, {0, row});
        EXPECT_NE(cell, std::static_pointer_cast<kit::TableViewCell>(competency));
        EXPECT_NE(cell, std::static_pointer_cast<kit::TableViewCell>(recent));
    }
    EXPECT_EQ(kit::testing::findOf<LumoStudyChartView>(), nullptr) << "the charts are not on screen";
    EXPECT_EQ(kit::testing::findText("能力模块已学情况"), nullptr);

    const int handled = screen->handled();
    screen->pullToRefresh();
    // ASSERT, because the checks after it only mean something once the second round of answers has
    // been taken in.
    ASSERT_TRUE(runUntil([&] { return screen->handled() >= handled + 3; }, 10));
    EXPECT_NE(screen->competencyStudyCell(), competency) << "each answer builds a new chart";
    EXPECT_NE(screen->recentStudyCell(), recent);
}

TEST_F(StudyStatisticsTest, AFailedChartAnswerKeepsItsChart)
{
    answerAll();
    auto screen = open();
    const auto competency = screen->competencyStudyCell();
    const auto recent = screen->recentStudyCell();
    ASSERT_TRUE(competency && recent);
    advance(5);
    settleAll();
    // Well-formed JSON with a false flag counts as a failure, just as a broken answer would, and
    // so reaches the failed count waited for below.
    const Reply busy = Reply::json({{"flag", false}, {"msg", "服务繁忙"}});
    answerAll(busy, busy, busy);
    const int failed = screen->failed;
    screen->pullToRefresh();
    ASSERT_TRUE(runUntil([&] { return screen->failed >= failed + 3; }, 10));
    // The same objects, not equal ones: a failure must neither drop a chart nor build it afresh.
    EXPECT_EQ(screen->competencyStudyCell(), competency);
    EXPECT_EQ(screen->recentStudyCell(), recent);
}

// The step is the largest value divided by five, rounded up, and at least 1. So 10 gives 2, while
// 11 gives 3 and a scale up to 15. Zero and negative values fall back to 1, which keeps the scale
// from collapsing.
TEST(StudyChartScale, FiveEqualWholeStepsReachTheLargestValue)
{
    struct Case {
        long long largest;
        // Unsigned, because the top of the scale can pass the signed range: for LLONG_MAX the step
        // ends in 162 and five steps make 9223372036854775810, three more than LLONG_MAX.
        unsigned long long step;
    } cases[] = {
        {LLONG_MIN, 1}, {-3, 1}, {0, 1}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {99, 20}, {100, 20}, {101, 21},
        {LLONG_MAX, 1844674407370955162ULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        const unsigned long long step = LumoStudyChartView::stepFor(c.largest);
        EXPECT_EQ(step, c.step);
        // Skipped for zero and below, since a negative value cast to unsigned becomes huge (-3
        // turns into 18446744073709551613) and no scale could reach it.
        if (c.largest > 0)
            EXPECT_GE(step * LumoStudyChartView::kSteps, static_cast<unsigned long long>(c.largest));
    }
}

TEST_F(StudyStatisticsTest, TheCompetencyChartTakesItsModulesFromTheList)
{
    // Its larger count is 8, so the step is 2 and the scale runs to 10. The cases below that
    // include this module all expect that scale.
    const Json module = {{"competencyName", "沟通"}, {"competencyCourseNum", 8}, {"studiedCourseNum", 3}};
    // Entries that are not objects are dropped, but an empty object stays as a module with an
    // empty name. Number texts count as numbers ("30" gives steps of 6) and a numeric name becomes
    // text. Both series set the scale: with 2 courses and 7 studied, the 7 leads to a top of 10.
    // Anything but a list gives an empty chart on the scale 0 to 5.
    struct Case {
        const char* name;
        Json infos;
        std::vector<std::string> titles;
        std::vector<std::string> scale;
    } cases[] = {
        {"two modules", Json::array({module, {{"competencyName", "执行力"}, {"competencyCourseNum", 2}}}),
            {"沟通", "执行力"}, {"0", "2", "4", "6", "8", "10"}},
        {"empty list", Json::array(), {}, {"0", "1", "2", "3", "4", "5"}},
        {"not a list", Json{{"competencyName", "沟通"}}, {}, {"0", "1", "2", "3", "4", "5"}},
        {"null", Json(nullptr), {}, {"0", "1", "2", "3", "4", "5"}},
        {"odd entries", Json::array({nullptr, "沟通", 7, Json::array(), Json::object(), module}), {"", "沟通"},
            {"0", "2", "4", "6", "8", "10"}},
        {"texts and negatives",
            Json::array({{{"competencyName", 12}, {"competencyCourseNum", "30"}, {"studiedCourseNum", -4}}}), {"12"},
            {"0", "6", "12", "18", "24", "30"}},
        {"studied above all", Json::array({{{"competencyName", "沟通"}, {"competencyCourseNum", 2}, {"studiedCourseNum", 7}}}),
            {"沟通"}, {"0", "2", "4", "6", "8", "10"}},
        {"huge", Json::array({{{"competencyName", "沟通"}, {"competencyCourseNum", LLONG_MAX}, {"studiedCourseNum", 1}}}),
            {"沟通"}, {"0", "1844674407370955162", "3689348814741910324", "5534023222112865486",
                          "7378697629483820648", "9223372036854775810"}},
    };
    const double width = kit::Screen::main().size().width;
    // Each cell is also drawn once at the end and the image dropped, so that the empty and the
    // huge chart have to get through drawing as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = competencyStudyCell::initCompetencyStudyWithInfos(c.infos);
        const auto& chart = *cell->chartView();
        EXPECT_EQ(chartShownTitles(chart), c.titles);
        EXPECT_EQ(chartValueTexts(chart), c.scale);
        EXPECT_EQ(cell->titleLabel()->text(), "能力模块已学情况");
        EXPECT_EQ(cell->totalLegendLabel()->text(), "总课程");
        EXPECT_EQ(cell->studiedLegendLabel()->text(), "已学课程");
        // The two legends stand left to right and end inside the 16 point margin. The small
        // allowance absorbs rounding in the measured text widths.
        EXPECT_LT(UIViewFrame::right(*cell->totalLegendLabel()), UIViewFrame::x(*cell->studiedLegendLabel()));
        EXPECT_LE(UIViewFrame::right(*cell->studiedLegendLabel()), width - 16 + 0.01);
        EXPECT_DOUBLE_EQ(UIViewFrame::height(*cell), 371.2);
        // The band takes the last 8 points of the cell, from 363.2 to 371.2, and the chart has to
        // end above it.
        EXPECT_DOUBLE_EQ(UIViewFrame::y(*cell->bandView()), 371.2 - 8);
        EXPECT_DOUBLE_EQ(UIViewFrame::width(*cell->bandView()), width);
        EXPECT_LE(UIViewFrame::bottom(chart), UIViewFrame::y(*cell->bandView()));
        EXPECT_GT(UIViewFrame::y(chart), UIViewFrame::bottom(*cell->titleLabel()));
        const kit::Rect plot = chart.plotRect();
        // Holds for odd counts too: a studied count of -4 must not give a bar of negative height,
        // and a count of LLONG_MAX must not rise above the plot. Since y grows downwards, the base
        // line is the plot's largest y.
        for (std::size_t i = 0; i < chart.pairs().size(); ++i) {
            const auto [total, part] = chart.barsAt(i);
            for (const kit::Rect& bar : {total, part}) {
                EXPECT_GE(bar.height(), 0);
                EXPECT_GE(bar.y(), plot.y() - 1e-9);
                EXPECT_DOUBLE_EQ(bar.maxY(), plot.maxY()) << "bars stand on the base line";
            }
            EXPECT_DOUBLE_EQ(total.maxX(), part.x()) << "the pair stands side by side";
        }
        (void)drawnCell(*cell);
    }
}

TEST_F(StudyStatisticsTest, TheCompetencyBarsAreTheirCountsOnTheScale)
{
    auto cell = competencyStudyCell::initCompetencyStudyWithInfos(Json::array({
        {{"competencyName", "沟通"}, {"competencyCourseNum", 8}, {"studiedCourseNum", 3}},
        {{"competencyName", "执行力"}, {"competencyCourseNum", 10}, {"studiedCourseNum", 0}},
    }));
    const auto& chart = *cell->chartView();
    // The largest count over both series is 10, so the step is 2 and the top is exactly 10. The
    // heights below are then count / 10 of the plot: 8 gives 0.8 and 3 gives 0.3.
    ASSERT_EQ(chart.top(), 10u);
    const double height = chart.plotRect().height();
    const auto [total0, part0] = chart.barsAt(0);
    const auto [total1, part1] = chart.barsAt(1);
    EXPECT_NEAR(total0.height(), height * 0.8, 1e-9);
    EXPECT_NEAR(part0.height(), height * 0.3, 1e-9);
    EXPECT_NEAR(total1.height(), height, 1e-9);
    EXPECT_DOUBLE_EQ(part1.height(), 0);
    EXPECT_LT(total0.x(), total1.x());
    // The pair meets around the middle of its slot, the total on the left and the studied part on
    // the right. The allowance is for rounding where the total ends right at the centre.
    EXPECT_LT(total0.maxX(), chart.slotCentreX(0) + 1e-9);
    EXPECT_GT(part0.maxX(), chart.slotCentreX(0));

    // Each bar is drawn in its own colour, and nothing where the studied bar of 0 would be.
    auto image = drawnCell(*cell);
    // Takes a point in chart coordinates and reads the drawn cell there, so the checks can use the
    // rectangles of barsAt directly. Bar centres are used because edge pixels may blend with the
    // background.
    const auto colourAt = [&](kit::Point point) {
        const auto [x, y] = chartPixelOf(*cell, chart, point);
        return image.pixelAt(x, y).rgbValue();
    };
    EXPECT_EQ(colourAt(total0.center()), LumoStudyBarChartView::kTotalColor.rgbValue());
    EXPECT_EQ(colourAt(part0.center()), LumoStudyBarChartView::kPartColor.rgbValue());
    // A bar of height 0 has its centre on the base line, which says little. The sample is taken
    // half the plot higher, in the column where a studied bar would stand, and must still be
    // background.
    EXPECT_EQ(colourAt({part1.midX(), part1.maxY() - chart.plotRect().height() / 2}),
        graphics::Color::white().rgbValue());
}

TEST_F(StudyStatisticsTest, TheRecentChartTakesItsDaysFromTheList)
{
    // Days keep the order of the list and are not sorted by date. Entries that are not objects are
    // dropped, an object without courseNum counts as 0, and a day with a missing or null date
    // keeps its point but gets an empty title.
    struct Case {
        const char* name;
        Json infos;
        std::vector<std::string> titles;
        std::vector<long long> values;
    } cases[] = {
        {"three days",
            Json::array({{{"courseNum", 2}, {"date", kStudyNewYear}}, {{"courseNum", 5}, {"date", kStudyNewYear + kStudyDay}},
                {{"courseNum", 0}, {"date", kStudyNewYear + 2 * kStudyDay}}}),
            {"01.01", "01.02", "01.03"}, {2, 5, 0}},
        {"the server's order", Json::array({{{"courseNum", 1}, {"date", kStudyNewYear + kStudyDay}}, {{"courseNum", 3}, {"date", kStudyNewYear}}}),
            {"01.02", "01.01"}, {1, 3}},
        {"text values", Json::array({{{"courseNum", "4"}, {"date", std::to_string(kStudyNewYear)}}}), {"01.01"}, {4}},
        {"no date", Json::array({{{"courseNum", 1}}, {{"courseNum", 2}, {"date", nullptr}}}), {"", ""}, {1, 2}},
        {"odd entries", Json::array({nullptr, 3, "x", {{"date", kStudyNewYear}}}), {"01.01"}, {0}},
        {"empty", Json::array(), {}, {}},
        {"not a list", Json{{"courseNum", 2}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = RecentStudyCell::initRecentStudyWithInfos(c.infos);
        const auto& chart = *cell->chartView();
        // With so few days nothing is hidden. An empty title still counts as shown, which is why
        // the case without dates expects two empty texts and not an empty list.
        EXPECT_EQ(chartShownTitles(chart), c.titles);
        // ASSERT, because the loop below indexes the entries by the expected size and would read
        // past the end of a shorter list.
        ASSERT_EQ(chart.entries().size(), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(chart.entries()[i].value, c.values[i]);
        EXPECT_EQ(chart.points().size(), c.values.size());
        EXPECT_EQ(cell->titleLabel()->text(), "最近课程学习情况");
        EXPECT_DOUBLE_EQ(UIViewFrame::height(*cell), 280);
        EXPECT_DOUBLE_EQ(UIViewFrame::y(*cell->bandView()), 272);
        EXPECT_LE(UIViewFrame::bottom(chart), 272);
        (void)drawnCell(*cell);
    }
}

TEST_F(StudyStatisticsTest, TheRecentLineRisesWithTheCoursesOfTheDay)
{
    auto cell = RecentStudyCell::initRecentStudyWithInfos(Json::array({{{"courseNum", 0}, {"date", kStudyNewYear}},
        {{"courseNum", 5}, {"date", kStudyNewYear + kStudyDay}}, {{"courseNum", 2}, {"date", kStudyNewYear + 2 * kStudyDay}}}));
    const auto& chart = *cell->chartView();
    const auto points = chart.points();
    ASSERT_EQ(points.size(), 3u);
    // The largest value is 5, so the step is 1 and the top is 5. A day of 0 lies on the base line,
    // 5 on the upper edge, and 2 at 2 / 5 = 0.4 of the height.
    const kit::Rect plot = chart.plotRect();
    EXPECT_DOUBLE_EQ(points[0].y, plot.maxY());
    EXPECT_DOUBLE_EQ(points[1].y, plot.y()) << "5 is the top of a scale of 1 a step";
    EXPECT_NEAR(points[2].y, plot.maxY() - plot.height() * 0.4, 1e-9);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, chart.slotCentreX(i));
        EXPECT_NEAR(chart.titleLabels()[i]->center().x, points[i].x, 1e-9) << "the date stands under its point";
    }

    auto image = drawnCell(*cell);
    // The middle day is sampled, as the line reaches it from both sides and the pixel is sure to
    // lie on it.
    const auto [x, y] = chartPixelOf(*cell, chart, points[1]);
    EXPECT_EQ(image.pixelAt(x, y).rgbValue(), LumoStudyLineChartView::kLineColor.rgbValue());
}

TEST_F(StudyStatisticsTest, ManyDaysShowOnlyDatesThatFit)
{
    const kit::Size screen = kit::Screen::main().size();
    for (const kit::Size size : {kit::Size{320, 568}, kit::Size{414, 736}}) {
        SCOPED_TRACE(size.width);
        // The size has to be set before the cell is built, because the chart cells take their
        // width from the screen at that moment.
        kit::Screen::main().setSize(size);
        Json days = Json::array();
        // The product is worked out in long long because kStudyDay is one. For the last day it is
        // 29 × 86400000 = 2505600000, more than a 32-bit int holds.
        for (int i = 0; i < 30; ++i)
            days.push_back({{"courseNum", i % 4}, {"date", kStudyNewYear + i * kStudyDay}});
        auto cell = RecentStudyCell::initRecentStudyWithInfos(days);
        const auto& chart = *cell->chartView();
        EXPECT_EQ(chart.points().size(), 30u);
        const auto titles = chartShownTitles(chart);
        ASSERT_FALSE(titles.empty());
        // The first date is kept whatever the width; room is made by hiding later ones. All 30
        // points stay on the line.
        EXPECT_EQ(titles.front(), "01.01");
        EXPECT_LT(titles.size(), 30u);
        std::vector<kit::Rect> shown;
        for (const auto& label : chart.titleLabels())
            if (!label->isHidden())
                shown.push_back(label->frame());
        // Only neighbours among the shown labels are compared, which is enough as they run from
        // left to right. The width check rules out making room by squeezing a date below its
        // measured width.
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_FALSE(shown[i - 1].intersects(shown[i])) << i;
            EXPECT_GE(shown[i].width(),
                UILabelResize::measuredSize("01.01", UILabelResize::kUnboundedHeight, chart.titleLabels()[0]->font()).width)
                << "a shown date fits";
        }
    }
    kit::Screen::main().setSize(screen);
}

TEST_F(StudyStatisticsTest, SharesTheStatisticsPageOnlyOnceItArrived)
{
    // The share object is static and outlives a test, so one left by another test would spoil the
    // checks for an empty one.
    LumoShareCustom::clearShareObject();
    // The statistics come one second later than the two chart answers. That opens a gap in which
    // the screen has two answers but nothing to share yet.
    answerAll(Reply::json(page(statistics())).after(1), Reply::json(page(Json::array())), Reply::json(page(Json::array())));
    auto screen = std::make_shared<Counted<StudyStatisticsViewController>>();
    navigation_ = present(screen);
    runUntil([&] { return screen->handled() >= 2; }, 10);
    ASSERT_FALSE(screen->sutdyStaticsInfo());
    kit::Button dummy;
    screen->clickBarButtonItem(dummy, StudyStatisticsViewController::kShareItemType);
    kit::testing::settle();
    EXPECT_FALSE(LumoShareCustom::shareObject()) << "nothing is shared before the statistics";
    EXPECT_THAT(messages(), ::testing::Contains("无效的分享地址"));

    ASSERT_TRUE(runUntil([&] { return screen->handled() >= 3; }, 10));
    settleAll();
    advance(5);
    // Item 3 is not the share item. It is clicked when the statistics are there, so that a missing
    // share can only be due to the item type.
    screen->clickBarButtonItem(dummy, 3);
    EXPECT_FALSE(LumoShareCustom::shareObject()) << "other items do nothing";
    screen->clickBarButtonItem(dummy, StudyStatisticsViewController::kShareItemType);
    ASSERT_TRUE(LumoShareCustom::shareObject());
    EXPECT_EQ(LumoShareCustom::shareObject()->shareUrl, "https://share.example/s/42");
    EXPECT_EQ(LumoShareCustom::shareObject()->title, "我的帆书学习统计");
    EXPECT_EQ(LumoShareCustom::shareObject()->desc, "这是我在云帆书苑的学习成绩，敢不敢一起来挑战？");
    LumoShareCustom::clearShareObject();
}

TEST_F(StudyStatisticsTest, ThreeFailuresStopTheFirstLoadIndicator)
{
    // One kind of failure per request: a body that is not JSON, an HTTP error status, and a false
    // flag. The indicator has to stop whichever of them comes last.
    answerAll(Reply::text("<html>502</html>"), Reply::withStatus(500), Reply::json({{"flag", false}, {"msg", "忙"}}));
    auto screen = std::make_shared<Counted<StudyStatisticsViewController>>();
    navigation_ = present(screen);
    ASSERT_TRUE(runUntil([&] { return screen->failed >= 3; }, 10));
    settleAll();
    EXPECT_FALSE(screen->activityIndicatorView()->isAnimating());
    // No good answer has come, so there is no card to show, yet the row height does not depend on
    // one.
    EXPECT_FALSE(screen->studyStatisticsCell());
    auto& table = *screen->tableView();
    EXPECT_DOUBLE_EQ(*screen->heightForRow(table, {0, 0}), 136) << "blank cards keep their height";
}

TEST_F(StudyStatisticsTest, FailuresKeepTheCards)
{
    answerAll();
    auto screen = open();
    const auto cell = screen->studyStatisticsCell();
    ASSERT_TRUE(cell);
    // In the time-out case the reply is good but takes 2 seconds against a limit of 0.5. In the
    // last case it is good as well, and only the reachability status makes the request fail.
    struct Case {
        const char* name;
        Reply reply;
        bool offline;
        double timeout;
    } cases[] = {
        {"flag false", Reply::json({{"flag", false}, {"msg", "服务繁忙"}}), false, LumoNetworkRequest::kTimeoutInterval},
        {"not JSON", Reply::text("<html>502</html>"), false, LumoNetworkRequest::kTimeoutInterval},
        {"time-out", Reply::json(page(statistics())).after(2), false, 0.5},
        {"no network", Reply::json(page(statistics())), true, LumoNetworkRequest::kTimeoutInterval},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        advance(5);
        settleAll();
        // All three requests get the same failure. Replies, time limit and network status must be
        // in place before the pull sends the requests.
        answerAll(c.reply, c.reply, c.reply);
        core().setTimeoutInterval(c.timeout);
        if (c.offline)
            net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
        const int failed = screen->failed;
        screen->pullToRefresh();
        EXPECT_TRUE(runUntil([&] { return screen->failed >= failed + 3; }, 10));
        settleAll();
        EXPECT_EQ(screen->studyStatisticsCell(), cell);
        EXPECT_FALSE(screen->activityIndicatorView()->isAnimating());
        // Any message shown has to be one of these four. The loop does not demand that there is
        // one, so a failure without a message passes.
        for (const std::string& text : messages())
            EXPECT_THAT(text, ::testing::AnyOf("服务繁忙", LumoNetworkRequest::kTimeoutMessage,
                                  LumoNetworkRequest::kRestartingMessage, LumoNetworkRequest::kCheckNetworkMessage));
        // The network status and the time limit are shared state and would carry over into the
        // next case, so both go back to normal at the end of each pass.
        net::Reachability::shared().setStatus(net::NetworkStatus::ReachableViaWiFi);
        core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
    }
}

} // namespace
