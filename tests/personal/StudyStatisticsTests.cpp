// The study statistics page against the fake service: its three requests, the two cards and
// their defaults, sharing, and how it takes failures.
#include "tests/personal/PersonalListsTest.h"

#include "personal/StudyStatisticsBottomCell.h"
#include "personal/StudyStatisticsCell.h"
#include "personal/StudyStatisticsViewController.h"

#include "media/sharing/LumoShareCustom.h"
#include "ui/views/UIViewFrame.h"

namespace {

using namespace personaltest;

constexpr const char* kStatisticsPath = "personalCenter/myStudyStatistics";
constexpr const char* kCompetencyPath = "personalCenter/myCompetencyStudyInfo";
constexpr const char* kRecentPath = "personalCenter/myDayStudyInfo";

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
    void answerAll(const Reply& stats, const Reply& competency, const Reply& recent)
    {
        service.on("GET", kStatisticsPath, stats);
        service.on("GET", kCompetencyPath, competency);
        service.on("GET", kRecentPath, recent);
    }
    void answerAll()
    {
        answerAll(Reply::json(page(statistics())),
            Reply::json(page(Json::array({{{"competencyName", "沟通"}, {"competencyCourseNum", 8}, {"studiedCourseNum", 3}}}))),
            Reply::json(page(Json::array({{{"courseNum", 2}, {"date", 1767196800000LL}}}))));
    }
    std::shared_ptr<Counted<StudyStatisticsViewController>> open(const std::string& title = {})
    {
        auto screen = std::make_shared<Counted<StudyStatisticsViewController>>();
        if (!title.empty())
            screen->setTitle(title);
        navigation_ = present(screen);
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
    auto query = apitest::decodedQuery(service.last(kStatisticsPath).query);
    EXPECT_EQ(query.at("page"), "1");
    EXPECT_EQ(query.at("pageSize"), "10");
    EXPECT_TRUE(service.last(kCompetencyPath).query.empty());
    EXPECT_TRUE(service.last(kRecentPath).query.empty());
    EXPECT_EQ(screen->title(), "学习统计");
    EXPECT_EQ(screen->competencyStudyInfos().size(), 1u);
    EXPECT_EQ(screen->recentStudyInfos().size(), 1u);

    auto& table = *screen->tableView();
    ASSERT_EQ(screen->numberOfRows(table, 0), 4);
    EXPECT_DOUBLE_EQ(*screen->heightForRow(table, {0, 0}), 136);
    EXPECT_DOUBLE_EQ(*screen->heightForRow(table, {0, 1}), 0);
    EXPECT_DOUBLE_EQ(*screen->heightForRow(table, {0, 2}), 0);
    EXPECT_DOUBLE_EQ(*screen->heightForRow(table, {0, 3}), 324);
    EXPECT_EQ(screen->cellForRow(table, {0, 0}), screen->studyStatisticsCell());
    EXPECT_EQ(screen->cellForRow(table, {0, 1})->contentView()->subviews().size(), 0u);

    const auto firstCell = screen->studyStatisticsCell();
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
        auto cell = StudyStatisticsCell::initWithStudyStatisticsInfo(info);
        EXPECT_EQ(cell->levelLabel()->text(), c.level);
        EXPECT_EQ(cell->beatenLabel()->text(), c.beaten);
        EXPECT_EQ(cell->timeLabel()->text(), c.time);
        EXPECT_DOUBLE_EQ(UIViewFrame::height(*cell), 136);
        EXPECT_EQ(UIViewFrame::origin(*cell->timeBox()), (kit::Point{16, 70}));
        EXPECT_DOUBLE_EQ(UIViewFrame::x(*cell->nameLabel()), 78);
        EXPECT_DOUBLE_EQ(UIViewFrame::bottom(*cell->levelLabel()), UIViewFrame::bottom(*cell->nameLabel()));
    }
}

TEST_F(StudyStatisticsTest, TheCountsCardShowsUnitsAndZeroForMissingCounts)
{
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
        EXPECT_DOUBLE_EQ(UIViewFrame::x(*count.unit), std::trunc(UIViewFrame::right(*count.value)));
        const auto& zero = c.right ? emptyCell->groups()[c.group].right : emptyCell->groups()[c.group].left;
        EXPECT_EQ(zero.value->text(), "0");
    }
    EXPECT_EQ(fullCell->groups()[0].heading->text(), "学习课程12个");
    EXPECT_EQ(fullCell->groups()[1].heading->text(), "完成闯关5关");
    EXPECT_EQ(emptyCell->groups()[2].heading->text(), "发布话题0个");
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*fullCell), 324);
}

TEST_F(StudyStatisticsTest, SharesTheStatisticsPageOnlyOnceItArrived)
{
    LumoShareCustom::clearShareObject();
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
    answerAll(Reply::text("<html>502</html>"), Reply::withStatus(500), Reply::json({{"flag", false}, {"msg", "忙"}}));
    auto screen = std::make_shared<Counted<StudyStatisticsViewController>>();
    navigation_ = present(screen);
    ASSERT_TRUE(runUntil([&] { return screen->failed >= 3; }, 10));
    settleAll();
    EXPECT_FALSE(screen->activityIndicatorView()->isAnimating());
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
        for (const std::string& text : messages())
            EXPECT_THAT(text, ::testing::AnyOf("服务繁忙", LumoNetworkRequest::kTimeoutMessage,
                                  LumoNetworkRequest::kRestartingMessage, LumoNetworkRequest::kCheckNetworkMessage));
        net::Reachability::shared().setStatus(net::NetworkStatus::ReachableViaWiFi);
        core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
    }
}

} // namespace
