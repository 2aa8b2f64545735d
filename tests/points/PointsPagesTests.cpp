// The points pages against the fake service: the overview with its band and four pages, the
// point records page by page, the rules, rewards and levels lists, the score description
// container, and how every list takes failures.
#include "tests/api/RequestTest.h"
#include "tests/ui/ScreenTest.h"

#include "points/LevelDescCell.h"
#include "points/LevelDescViewController.h"
#include "points/LumoIntegralMainViewController.h"
#include "points/LumoIntegralSectionView.h"
#include "points/LumoIntergralHeaderView.h"
#include "points/LumoIntergralCell.h"
#include "points/LumoIntergralViewController.h"
#include "points/ScoreDescViewController.h"
#include "points/ScoreRewardCell.h"
#include "points/ScoreRewardViewController.h"
#include "points/ScoreRuleCell.h"
#include "points/ScoreRuleViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/session/LoginResultInfo.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/time/TimeZone.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using foundation::Json;
using testsupport::Reply;

// Both the overview's header and the records page ask this path, so opening the overview brings
// two requests to it.
constexpr const char* kRecordsPath = "personalCenter/myIntegralAccountingDetail";
constexpr const char* kRulesPath = "personalCenter/integralRules";
constexpr const char* kRewardsPath = "personalCenter/integralRewards";
constexpr const char* kLevelsPath = "personalCenter/integralRanks";

// A page screen that counts the answers and failures it has handled.
template <class Page>
class Counted : public Page {
public:
    std::atomic<int> parsed = 0;
    std::atomic<int> failed = 0;
    // The page handles the answer before the counter moves. A test that waits for the counter can
    // then rely on the rows being up to date.
    void parseResultWithJson(const Json& json, bool isLoadMore) override
    {
        Page::parseResultWithJson(json, isLoadMore);
        ++parsed;
    }
    // Counts after the page has dealt with the failure, for the same reason as above.
    void failureResultIsLoadMore(bool isLoadMore) override
    {
        Page::failureResultIsLoadMore(isLoadMore);
        ++failed;
    }
};

// The default date is 16:00 UTC on 31 December 2025 in milliseconds, which is midnight on 1
// January 2026 in Shanghai. Passing nullopt leaves the key out altogether, which is not the same
// as sending a null.
Json record(const std::string& name, double score, std::optional<long long> date = 1767196800000LL)
{
    Json item = {{"eventName", name}, {"eventDesc", "说明"}, {"eventScore", score}};
    if (date)
        item["lastestEventDate"] = *date;
    return item;
}

// Items are numbered from first, and the number is also the score: recordsPage(11, 10) holds 11 to
// 20, with "+11.0" on its first row. A count of 0 gives an empty list. Keys given in summary
// replace the defaults of the same name.
Json recordsPage(int first, int count, Json summary = Json::object())
{
    Json items = Json::array();
    for (int i = first; i < first + count; ++i)
        items.push_back(record("每日登录" + std::to_string(i), i));
    Json result = {{"level", 3}, {"curRankName", "学徒"}, {"nextRankName", "能手"}, {"curScore", 150},
        {"nextScore", 200}, {"accountingItems", items}};
    result.update(summary);
    return {{"flag", true}, {"result", result}};
}

// The rows are the result itself, as with rewards and levels; the records answer instead keeps its
// rows under a key inside the result.
Json rulesAnswer(int count)
{
    Json rows = Json::array();
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"title", "登录" + std::to_string(i)}, {"content", "每日首次登录加2分"}});
    return {{"flag", true}, {"result", rows}};
}

Json rewardsAnswer(int count)
{
    Json rows = Json::array();
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"title", "学习之星" + std::to_string(i)}, {"requirement", "积分达到500"},
            {"description", "可兑换精美礼品"}, {"prize", "笔记本"}, {"imgUrl", ""}});
    return {{"flag", true}, {"result", rows}};
}

// The ranges join without gap or overlap: level 1 is 0 to 99 and level 2 is 100 to 199. Tests look
// for "100~199" to see that the second row is on screen.
Json levelsAnswer(int count)
{
    Json rows = Json::array();
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"level", i}, {"title", "等级" + std::to_string(i)}, {"minScore", (i - 1) * 100},
            {"maxScore", i * 100 - 1}});
    return {{"flag", true}, {"result", rows}};
}

class PointsPagesTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The device zone differs from Shanghai on purpose. A date formatted in the device's zone
        // would come out a day earlier than the tests expect.
        foundation::TimeZone::setDevice("UTC");
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        // As the points start-up registers them.
        foundation::registerClasses<LumoIntegralMainViewController, LumoIntergralViewController,
            ScoreRuleViewController, ScoreRewardViewController, LevelDescViewController, ScoreDescViewController>();
        // Screens are found by name in two separate places, the class registry filled above and
        // the table of makers filled here. The names must match the classes exactly, because the
        // containers ask for their pages by name.
        registerMaker<LumoIntegralMainViewController>("LumoIntegralMainViewController");
        registerMaker<LumoIntergralViewController>("LumoIntergralViewController");
        registerMaker<ScoreRuleViewController>("ScoreRuleViewController");
        registerMaker<ScoreRewardViewController>("ScoreRewardViewController");
        registerMaker<LevelDescViewController>("LevelDescViewController");
        registerMaker<ScoreDescViewController>("ScoreDescViewController");
    }
    // The network status and the time zone are shared by the whole process, so they are put back
    // before the next test can see them.
    void TearDown() override
    {
        net::Reachability::shared().setStatus(net::NetworkStatus::ReachableViaWiFi);
        foundation::TimeZone::setDevice("");
        ScreenTest::TearDown();
    }
    template <class Screen>
    static void registerMaker(const char* name)
    {
        // The maker ignores its parameters and builds a new screen on each call, so two containers
        // do not share a page.
        LumoScreenMakers::setScreenMaker(name, [](const Json&) { return std::make_shared<Screen>(); });
    }
    // Must be called before a screen is presented, since the pages send their requests as soon as
    // they are shown. A later service.on for one of these paths takes the place of the answer
    // given here.
    void answerAll(const Json& records = recordsPage(1, 10))
    {
        service.on("GET", kRecordsPath, Reply::json(records));
        service.on("GET", kRulesPath, Reply::json(rulesAnswer(3)));
        service.on("GET", kRewardsPath, Reply::json(rewardsAnswer(2)));
        service.on("GET", kLevelsPath, Reply::json(levelsAnswer(5)));
    }
    // The overview pushed over a plain screen, its header request answered.
    std::shared_ptr<LumoIntegralMainViewController> openOverview()
    {
        // The plain screen below is what the overview's back button returns to, and its bar is the
        // one that must show again.
        below_ = std::make_shared<kit::ViewController>();
        navigation_ = present(below_);
        auto overview = std::make_shared<LumoIntegralMainViewController>();
        navigation_->pushViewController(overview, false);
        kit::testing::settle();
        // The header is not there at first: it is made once the summary request has ended, whether
        // with an answer or with a failure.
        EXPECT_TRUE(runUntil([&] { return overview->headerView() != nullptr; }, 10)) << "no header";
        EXPECT_TRUE(service.waitForRequests(kRecordsPath, 2, 10));
        for (const char* path : {kRulesPath, kRewardsPath, kLevelsPath})
            EXPECT_TRUE(service.waitForRequests(path, 1, 10)) << path;
        // This result is not checked. It gives the lists time to finish, and tests that need
        // certain rows wait for them on their own.
        runUntil([] { return spinners() == 0; });
        kit::testing::settle();
        return overview;
    }
    // A list shown alone, its first answer handled.
    template <class Page>
    std::shared_ptr<Counted<Page>> openList(const char* path, const Json& answer)
    {
        // The answer is set before the page is presented, because presenting it sets off the first
        // request.
        service.on("GET", path, Reply::json(answer));
        auto page = std::make_shared<Counted<Page>>();
        navigation_ = present(page);
        // Waits for an answer or a failure, so a first load that fails ends the wait at once and
        // shows up in the caller's checks.
        EXPECT_TRUE(runUntil([&] { return page->parsed + page->failed > 0; }, 10)) << path;
        kit::testing::settle();
        return page;
    }
    // Pulls down (or up) and runs until the page has handled the reply.
    template <class Page>
    void reload(Counted<Page>& page, const char* path, const Reply& reply, bool isLoadMore = false)
    {
        service.on("GET", path, reply);
        // Read before the request is made. Taken afterwards, it might already include a quick
        // reply, and the wait would then run to its limit.
        const int handled = page.parsed + page.failed;
        page.reloadTableViewDataSourceIsLoadMore(isLoadMore);
        EXPECT_TRUE(runUntil([&] { return page.parsed + page.failed != handled; }, 10)) << path;
        kit::testing::settle();
    }
    // The five failures every list meets; after each the rows stay as they were. Ends with an
    // empty list, which empties the rows and shows the no-content image.
    template <class Page>
    void checkFailures(Counted<Page>& page, const char* path, const Json& good, long rows)
    {
        auto& table = *page.tableView();
        // The checks below compare against this number of rows, so a page that starts out with
        // another number is of no use here.
        ASSERT_EQ(page.numberOfRows(table, 0), rows);
        EXPECT_TRUE(page.noContentImageView()->isHidden());
        // These two need nothing but a different reply. The time-out and the lost network also
        // change shared settings and so have blocks of their own.
        const std::vector<std::pair<const char*, Reply>> failures = {
            {"failure envelope", Reply::json({{"flag", false}, {"msg", "积分服务繁忙"}})},
            {"not JSON", Reply::text("<html>502</html>")},
        };
        for (const auto& [name, reply] : failures) {
            SCOPED_TRACE(name);
            // The counter runs on through the whole test, so each step compares with its value
            // just before.
            const int failed = page.failed;
            reload(page, path, reply);
            EXPECT_EQ(page.failed, failed + 1);
            EXPECT_EQ(page.numberOfRows(table, 0), rows);
            EXPECT_FALSE(page.activityIndicatorView()->isAnimating());
            advance(5);
        }
        {
            SCOPED_TRACE("time-out");
            // The limit of 0.5 runs out before the reply that is held back for 2. The reply is a
            // good one, so the failure can come only from the delay.
            core().setTimeoutInterval(0.5);
            const int failed = page.failed;
            reload(page, path, Reply::json(good).after(2));
            EXPECT_EQ(page.failed, failed + 1);
            EXPECT_EQ(page.numberOfRows(table, 0), rows);
            // Back to the usual limit, or the steps that follow would run with the shortened one.
            core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
            advance(5);
        }
        {
            SCOPED_TRACE("no network");
            // A good reply stands ready, so the failure has to come from the network status alone.
            net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
            const int failed = page.failed;
            reload(page, path, Reply::json(good));
            EXPECT_EQ(page.failed, failed + 1);
            EXPECT_EQ(page.numberOfRows(table, 0), rows);
            // The network must be back before the last step, which needs an answer to arrive.
            net::Reachability::shared().setStatus(net::NetworkStatus::ReachableViaWiFi);
            advance(5);
        }
        {
            SCOPED_TRACE("empty list");
            Json empty = good;
            // Rules, rewards and levels have the array directly as their result, while the records
            // have it under accountingItems. Emptying the right one leaves the rest of the answer
            // as it was.
            if (empty["result"].is_array())
                empty["result"] = Json::array();
            else
                empty["result"]["accountingItems"] = Json::array();
            reload(page, path, Reply::json(empty));
            // An empty list is an answer and not a failure, so here the old rows do go. That is
            // why this step comes last: the ones before it count rows.
            EXPECT_EQ(page.numberOfRows(table, 0), 0);
            EXPECT_FALSE(page.noContentImageView()->isHidden());
        }
    }
    static std::string text(const std::shared_ptr<kit::Label>& label) { return label ? label->text() : "<none>"; }

    std::shared_ptr<kit::ViewController> below_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

// --- Records ----------------------------------------------------------------------------------

TEST_F(PointsPagesTest, TheSummaryReadsItsRecordsAndNulls)
{
    // Mixes the forms a value may arrive in: the level and next score as strings, the current
    // score as a number, and the rank name as null. The second record has no date, and the third
    // has nulls for its name and score.
    const LumoIntergralInfo info(Json{{"level", "4"}, {"curRankName", nullptr}, {"curScore", 12.5}, {"nextScore", "20"},
        {"accountingItems", Json::array({record("评论", 0.5), record("签到", 5, std::nullopt),
                                Json{{"eventName", nullptr}, {"eventScore", nullptr}}})}});
    EXPECT_EQ(info.level, 4);
    EXPECT_EQ(info.curRankName, "");
    // The text type has a null state besides the empty one. A JSON null has to become the empty
    // text, so both are checked.
    EXPECT_FALSE(info.curRankName.isNull());
    EXPECT_FLOAT_EQ(info.curScore, 12.5f);
    EXPECT_FLOAT_EQ(info.nextScore, 20.f);
    ASSERT_TRUE(info.intergralAccountingItemInfos);
    const auto& items = *info.intergralAccountingItemInfos;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->lastestEventTimeString, "2026-01-01") << "midnight in Shanghai is still 2025 in UTC";
    // Time zero is 08:00 on 1 January 1970 in Shanghai, so the day is the same as in UTC.
    EXPECT_EQ(items[1]->lastestEventTimeString, "1970-01-01") << "no date is time zero";
    EXPECT_EQ(items[2]->eventNameString, "");
    EXPECT_FALSE(items[2]->eventNameString.isNull());

    // No key and a null value are kept apart: the first gives no list at all, the second an empty
    // one.
    EXPECT_FALSE(LumoIntergralInfo(Json{{"level", 1}}).intergralAccountingItemInfos) << "no key, no list";
    const LumoIntergralInfo nullList(Json{{"accountingItems", nullptr}});
    ASSERT_TRUE(nullList.intergralAccountingItemInfos);
    EXPECT_TRUE(nullList.intergralAccountingItemInfos->empty());
}

TEST_F(PointsPagesTest, ARecordRowShowsNameDateAndSignedPoints)
{
    // Zero and above get a plus sign, and negative numbers keep their own minus. Negative zero
    // counts as zero and must read "+0.0". 12.25 lies exactly between two one-decimal values and
    // goes to the even digit, which gives "+12.2".
    struct Case {
        double score;
        const char* shown;
    } cases[] = {{5, "+5.0"}, {0.5, "+0.5"}, {0, "+0.0"}, {-5, "-5.0"}, {-0.0, "+0.0"}, {12.25, "+12.2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const LumoIntergralAccountingItemInfo info(record("发表评论", c.score));
        auto cell = LumoIntergralCell::initWithInergralInfo(info);
        EXPECT_EQ(cell->scoreLabel()->text(), c.shown);
    }
    // A name too long for one line wraps within half the screen width, which leaves the other half
    // to the score. The row stays 60 high all the same, with the date centred at 46 and the score
    // at 30.
    const LumoIntergralAccountingItemInfo info(record("参加线上培训课程并完成全部章节的学习与考试", 5));
    auto cell = LumoIntergralCell::initWithInergralInfo(info);
    const double width = kit::Screen::main().size().width;
    EXPECT_EQ(cell->frame().size, (kit::Size{width, 60}));
    EXPECT_EQ(cell->selectionStyle(), kit::TableViewCellSelectionStyle::None);
    EXPECT_EQ(UIViewFrame::origin(*cell->nameLabel()), (kit::Point{18, 14}));
    EXPECT_LE(UIViewFrame::width(*cell->nameLabel()), width / 2);
    EXPECT_GT(UIViewFrame::height(*cell->nameLabel()), 25) << "a long name wraps";
    EXPECT_EQ(cell->dateLabel()->text(), "2026-01-01");
    EXPECT_DOUBLE_EQ(UIViewFrame::x(*cell->dateLabel()), 18);
    EXPECT_DOUBLE_EQ(cell->dateLabel()->frame().midY(), 46);
    // The score is placed by its right edge, so it ends 21 from the screen's edge however many
    // digits it has.
    EXPECT_DOUBLE_EQ(UIViewFrame::right(*cell->scoreLabel()), width - 21);
    EXPECT_DOUBLE_EQ(cell->scoreLabel()->frame().midY(), 30);
    EXPECT_EQ(cell->scoreLabel()->textColor(), LumoIntergralCell::kScoreColor);
}

TEST_F(PointsPagesTest, TheRecordsPageTenAtATimeAndRefreshStartsOver)
{
    Json first = recordsPage(1, 9);
    // The tenth record fills the first page and brings in a deduction, so both signs are on screen
    // together.
    first["result"]["accountingItems"].push_back(record("扣分：违规发言", -5));
    auto page = openList<LumoIntergralViewController>(kRecordsPath, first);
    auto& table = *page->tableView();
    ASSERT_EQ(page->numberOfRows(table, 0), 10);
    auto query = apitest::decodedQuery(service.last(kRecordsPath).query);
    EXPECT_EQ(query.at("userId"), "42");
    EXPECT_EQ(query.at("page"), "1");
    EXPECT_EQ(query.at("pageSize"), "10");
    EXPECT_NE(kit::testing::findText("+1.0"), nullptr);
    EXPECT_NE(kit::testing::findText("-5.0"), nullptr);
    // Guards against a plus sign put in front of every score, which would turn the deduction into
    // "+-5.0".
    EXPECT_EQ(kit::testing::findText("+-5.0"), nullptr);
    EXPECT_DOUBLE_EQ(page->heightForRow(table, {0, 3}).value(), 60);
    EXPECT_EQ(table.backgroundColor(), LumoIntergralViewController::kBackgroundColor);

    // Loading more asks for page 2 and adds to the rows already there: 10 and 10 make 20, and the
    // short page of 3 after it makes 23.
    reload(*page, kRecordsPath, Reply::json(recordsPage(11, 10)), true);
    EXPECT_EQ(page->numberOfRows(table, 0), 20);
    EXPECT_EQ(apitest::decodedQuery(service.last(kRecordsPath).query).at("page"), "2");
    reload(*page, kRecordsPath, Reply::json(recordsPage(21, 3)), true);
    EXPECT_EQ(page->numberOfRows(table, 0), 23) << "a short page does not end the loading";

    // A further page without records says so and keeps the rows.
    reload(*page, kRecordsPath, Reply::json(recordsPage(0, 0)), true);
    EXPECT_EQ(page->numberOfRows(table, 0), 23);
    EXPECT_THAT(messages(), ::testing::Contains("无更多内容"));

    // A pull-down goes back to page 1 and replaces all 23 rows. The new records begin at 101, so
    // the name of the first row tells them from any old one.
    reload(*page, kRecordsPath, Reply::json(recordsPage(101, 2)));
    EXPECT_EQ(apitest::decodedQuery(service.last(kRecordsPath).query).at("page"), "1");
    ASSERT_EQ(page->numberOfRows(table, 0), 2) << "a pull-down shows only page 1";
    EXPECT_EQ((*page->integralAccountingItemInfos())[0]->eventNameString, "每日登录101");

    // An answer without records counts as an empty page.
    Json bare = {{"flag", true}, {"result", {{"level", 1}}}};
    // This result has no accountingItems key, so the parsed summary has no list at all. The page
    // must take that like an empty list: on a pull-down the rows go and the no-content image comes
    // up.
    reload(*page, kRecordsPath, Reply::json(bare));
    EXPECT_EQ(page->numberOfRows(table, 0), 0);
    EXPECT_FALSE(page->noContentImageView()->isHidden());
}

TEST_F(PointsPagesTest, TheRecordsPageTakesEveryFailure)
{
    // Ten records fill one page, and the same ten serve as the good answer inside the failure
    // checks.
    auto page = openList<LumoIntergralViewController>(kRecordsPath, recordsPage(1, 10));
    checkFailures(*page, kRecordsPath, recordsPage(1, 10), 10);
}

// --- Rules, rewards and levels ----------------------------------------------------------------

TEST_F(PointsPagesTest, RuleRowsAreAsHighAsTheirText)
{
    const double width = kit::Screen::main().size().width;
    auto shortRule = ScoreRuleCell::initWithScoreRule(ScoreRuleInfo(Json{{"title", "登录"}, {"content", "加2分"}}));
    // One line of text needs less than 40, so the minimum row height applies and the name is
    // centred at 20.
    EXPECT_DOUBLE_EQ(shortRule->frame().height(), 40);
    EXPECT_DOUBLE_EQ(UIViewFrame::x(*shortRule->nameLabel()), 15);
    EXPECT_DOUBLE_EQ(UIViewFrame::x(*shortRule->textLabelOfRule()), 105);
    // The text begins at 105 and is 120 narrower than the screen, which leaves a margin of 15 on
    // the right, equal to the one on the left.
    EXPECT_DOUBLE_EQ(UIViewFrame::width(*shortRule->textLabelOfRule()), width - 120);
    EXPECT_DOUBLE_EQ(shortRule->nameLabel()->frame().midY(), 20);
    EXPECT_EQ(shortRule->nameLabel()->textColor(), LumoKitStyle::themeColor());

    // Twelve repeats run over several lines, so the height now follows the text and no longer the
    // minimum.
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "每日完成学习任务可获得积分。";
    auto longRule = ScoreRuleCell::initWithScoreRule(ScoreRuleInfo(Json{{"title", "学习"}, {"content", longText}}));
    const double textHeight = UIViewFrame::height(*longRule->textLabelOfRule());
    EXPECT_GT(textHeight, 60) << "several lines";
    // The 16 is a margin of 8 above the text and 8 below it.
    EXPECT_DOUBLE_EQ(longRule->frame().height(), textHeight + 16);
    EXPECT_DOUBLE_EQ(UIViewFrame::y(*longRule->textLabelOfRule()), 8);
}

TEST_F(PointsPagesTest, RewardRowsJoinRequirementAndDescription)
{
    const Json base = {{"title", "学习之星"}, {"requirement", "积分达到500"}, {"prize", "笔记本"}, {"", "x.png"}};
    Json withDesc = base;
    withDesc["description"] = "可兑换礼品";
    // The description is null here and not left out. It must become empty text, and the ", " that
    // would join it to the requirement must go with it.
    Json withoutDesc = base;
    withoutDesc["description"] = nullptr;
    const ScoreRewardInfo described(withDesc);
    const ScoreRewardInfo plain(withoutDesc);
    EXPECT_EQ(described.rewardImage, "x.png");
    EXPECT_EQ(plain.rewardDesc, "");
    EXPECT_EQ(ScoreRewardCell::rewardText(described), "积分达到500, 可兑换礼品");
    EXPECT_EQ(ScoreRewardCell::rewardText(plain), "积分达到500");

    const double width = kit::Screen::main().size().width;
    auto cell = ScoreRewardCell::initWithRewardInfo(described);
    // With one line each the picture sets the height: a margin of 12, the picture's 70 and another
    // 12 make 94.
    EXPECT_DOUBLE_EQ(cell->frame().height(), 94) << "one line each";
    EXPECT_EQ(cell->requireLabel()->text(), "积分达到500, 可兑换礼品");
    EXPECT_EQ(UIViewFrame::origin(*cell->titleLabel()), (kit::Point{12, 12}));
    // The title starts at 12 and a gap of 12 follows it, so the requirement begins at the title's
    // height plus 24.
    EXPECT_DOUBLE_EQ(UIViewFrame::y(*cell->requireLabel()), UIViewFrame::height(*cell->titleLabel()) + 24);
    EXPECT_EQ(cell->rewardImageView()->frame(), (kit::Rect{width - 112, 12, 100, 70}));
    EXPECT_FALSE(cell->rewardImageView()->image().isNull()) << "the placeholder shows";

    Json tall = withDesc;
    std::string many;
    for (int i = 0; i < 10; ++i)
        many += "需连续三十天登录并完成课程，";
    tall["description"] = many;
    auto tallCell = ScoreRewardCell::initWithRewardInfo(ScoreRewardInfo(tall));
    // Once the text is taller than the picture, the height is that of both labels plus three gaps
    // of 12: above, between and below.
    EXPECT_DOUBLE_EQ(tallCell->frame().height(),
        UIViewFrame::height(*tallCell->titleLabel()) + 36 + UIViewFrame::height(*tallCell->requireLabel()));
    EXPECT_GT(tallCell->frame().height(), 94);
    // The picture no longer fills the row, so it is centred in it and does not stay at the top.
    EXPECT_DOUBLE_EQ(tallCell->rewardImageView()->frame().midY(), tallCell->frame().height() / 2);
}

TEST_F(PointsPagesTest, LevelRowsShowNumberTitleAndRange)
{
    // A missing or null number counts as 0. The second case has no lower bound and shows "0~299",
    // the third has a null level and shows "Lv.0", and the last has nothing but a title.
    struct Case {
        Json entry;
        const char* level;
        const char* range;
    } cases[] = {
        {{{"level", 3}, {"title", "能手"}, {"minScore", 100}, {"maxScore", 199}}, "Lv.3", "100~199"},
        {{{"level", 4}, {"title", "达人"}, {"maxScore", 299}}, "Lv.4", "0~299"},
        {{{"level", nullptr}, {"title", "新人"}, {"minScore", 0}, {"maxScore", 99}}, "Lv.0", "0~99"},
        {{{"title", "无名"}}, "Lv.0", "0~0"},
    };
    const double width = kit::Screen::main().size().width;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto cell = LevelDescCell::initWithLevelDesc(LevelDescInfo(c.entry));
        EXPECT_EQ(cell->levelLabel()->text(), c.level);
        EXPECT_EQ(cell->rangeLabel()->text(), c.range);
        EXPECT_EQ(cell->frame().size, (kit::Size{width, 34}));
        // The casts bring the labels and the dot to one pointer type, which a braced list in a
        // range-for needs. Each part is centred at 17, half of the row's 34.
        for (kit::View* part : {(kit::View*)cell->levelLabel().get(), cell->dotView().get(),
                 (kit::View*)cell->titleLabel().get(), (kit::View*)cell->rangeLabel().get()})
            EXPECT_DOUBLE_EQ(part->frame().midY(), 17);
        EXPECT_DOUBLE_EQ(UIViewFrame::x(*cell->levelLabel()), 22);
        EXPECT_DOUBLE_EQ(UIViewFrame::x(*cell->dotView()), width / 2 - 40);
        EXPECT_DOUBLE_EQ(UIViewFrame::x(*cell->titleLabel()), width / 2 - 30);
        EXPECT_DOUBLE_EQ(UIViewFrame::x(*cell->rangeLabel()), width - 95);
    }
}

TEST_F(PointsPagesTest, TheThreeListsAskWithTheUserAndShowTheirRows)
{
    // The lists are opened one after another, and each call puts a new page in navigation_, so
    // text is looked up before the next list opens.
    auto rules = openList<ScoreRuleViewController>(kRulesPath, rulesAnswer(3));
    EXPECT_EQ(rules->numberOfRows(*rules->tableView(), 0), 3);
    EXPECT_EQ(apitest::decodedQuery(service.last(kRulesPath).query).at("userId"), "42");
    EXPECT_NE(kit::testing::findText("登录2"), nullptr);
    EXPECT_DOUBLE_EQ(rules->heightForRow(*rules->tableView(), {0, 0}).value(), 40);
    EXPECT_EQ(rules->tableView()->backgroundColor(), ScoreListViewController::kBackgroundColor);
    EXPECT_FALSE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(*rules->tableView())) << "no load-more";
    // A pull-down replaces the rows.
    reload(*rules, kRulesPath, Reply::json(rulesAnswer(2)));
    EXPECT_EQ(rules->scoreRuleInfos().size(), 2u);
    // A tap only flashes the row.
    const auto stackDepth = navigation_->viewControllers().size();
    // Calling didSelectRow directly does not select anything by itself. The row is selected first,
    // so that the check below can see it being cleared.
    rules->tableView()->selectRow(kit::IndexPath{0, 1}, false, kit::TableViewScrollPosition::None);
    rules->didSelectRow(*rules->tableView(), {0, 1});
    kit::testing::settle();
    EXPECT_FALSE(rules->tableView()->indexPathForSelectedRow());
    // The same depth as before the tap shows that no screen was pushed.
    EXPECT_EQ(navigation_->viewControllers().size(), stackDepth);

    auto rewards = openList<ScoreRewardViewController>(kRewardsPath, rewardsAnswer(2));
    EXPECT_EQ(rewards->numberOfRows(*rewards->tableView(), 0), 2);
    EXPECT_EQ(apitest::decodedQuery(service.last(kRewardsPath).query).at("userId"), "42");
    EXPECT_NE(kit::testing::findText("积分达到500, 可兑换精美礼品"), nullptr);

    auto levels = openList<LevelDescViewController>(kLevelsPath, levelsAnswer(5));
    auto& table = *levels->tableView();
    EXPECT_EQ(levels->numberOfRows(table, 0), 5);
    EXPECT_EQ(apitest::decodedQuery(service.last(kLevelsPath).query).at("userId"), "42");
    EXPECT_DOUBLE_EQ(levels->heightForHeader(table, 0).value(), 36);
    // The header is asked for through the table's delegate call, as the table would do it, and is
    // as high as the height reported for it.
    auto header = levels->viewForHeader(table, 0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().size, (kit::Size{kit::Screen::main().size().width, 36}));
    std::vector<std::string> titles;
    // The labels are gathered from the view tree, whose order says nothing about their places on
    // screen, so the titles are compared without order.
    for (kit::Label* label : kit::testing::findAllOf<kit::Label>(header.get(), false))
        titles.push_back(label->text());
    EXPECT_THAT(titles, ::testing::UnorderedElementsAre("等级", "等级称号", "积分标准"));
    EXPECT_NE(kit::testing::findText("100~199"), nullptr);
}

TEST_F(PointsPagesTest, TheRulesListTakesEveryFailure)
{
    auto page = openList<ScoreRuleViewController>(kRulesPath, rulesAnswer(3));
    checkFailures(*page, kRulesPath, rulesAnswer(3), 3);
}

TEST_F(PointsPagesTest, TheRewardsListTakesEveryFailure)
{
    auto page = openList<ScoreRewardViewController>(kRewardsPath, rewardsAnswer(2));
    checkFailures(*page, kRewardsPath, rewardsAnswer(2), 2);
}

TEST_F(PointsPagesTest, TheLevelsListTakesEveryFailureAndKeepsItsHeader)
{
    auto page = openList<LevelDescViewController>(kLevelsPath, levelsAnswer(5));
    checkFailures(*page, kLevelsPath, levelsAnswer(5), 5);
    // The failure checks end with an empty list, so this reads the header's height when there are
    // no rows.
    EXPECT_DOUBLE_EQ(page->heightForHeader(*page->tableView(), 0).value(), 36) << "the header stays when empty";
}

TEST_F(PointsPagesTest, TheScoreDescriptionHoldsItsThreePages)
{
    // The answers must be in place first, because the three pages send their requests when the
    // container is presented.
    answerAll();
    auto container = std::make_shared<ScoreDescViewController>();
    navigation_ = present(container);
    for (const char* path : {kRulesPath, kRewardsPath, kLevelsPath})
        EXPECT_TRUE(service.waitForRequests(path, 1, 10)) << path;
    kit::testing::settle();
    // Titles, codes and controllers are matched by index, so a change of order has to be made in
    // all three. The levels, for example, stand at index 1 in each. The overview has its own
    // order.
    EXPECT_THAT(container->segmentedItems(), ::testing::ElementsAre("积分规则", "等级说明", "积分奖励"));
    EXPECT_THAT(container->pageCodes(),
        ::testing::ElementsAre("FUN_CONFIG_SCORERULE", "FUN_CONFIG_LEVELDESC", "FUN_CONFIG_SCOREREWARD"));
    ASSERT_EQ(container->viewControllers().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ScoreRuleViewController>(container->viewControllers()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<LevelDescViewController>(container->viewControllers()[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<ScoreRewardViewController>(container->viewControllers()[2]));
    auto levels = std::dynamic_pointer_cast<LevelDescViewController>(container->viewControllers()[1]);
    // A request seen by the service does not mean that its answer has been read, so this waits for
    // the five levels before their text is looked up.
    EXPECT_TRUE(runUntil([&] { return levels->levelDescInfos().size() == 5; }));
    ASSERT_TRUE(kit::testing::tapText("等级说明"));
    kit::testing::settle();
    EXPECT_EQ(container->currentViewController(), container->viewControllers()[1]);
    advance(1);
    EXPECT_NE(kit::testing::findText("100~199"), nullptr);
    // Pictures go to the folder named by the variable if it is set, so they can be looked at
    // afterwards, and otherwise to the test's own home folder.
    const char* folder = std::getenv("LUMO_POINTS_PNG_DIR");
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    ASSERT_TRUE(kit::testing::snapshot(out / "points-levels-375x667.png"));
}

// --- Overview ---------------------------------------------------------------------------------

TEST_F(PointsPagesTest, TheHeaderShowsScoreLevelAndProgress)
{
    // Progress is the current score over the next one, held at 1: 30/120 gives 0.25, and 150/100
    // gives 1 while the text still reads "150.0/100.0". A next score of 0 cannot be divided by and
    // shows a full bar. A missing level reads "LV0". The space at the end of the score text is
    // part of what is expected.
    struct Case {
        const char* name;
        Json summary;
        const char* score;
        const char* level;
        const char* progressText;
        double progress;
    } cases[] = {
        {"nothing yet", {{"curScore", 0}, {"nextScore", 100}, {"level", 1}}, "0.0 ", "LV1", "0.0/100.0", 0},
        {"part way", {{"curScore", 30}, {"nextScore", 120}, {"level", 2}}, "30.0 ", "LV2", "30.0/120.0", 0.25},
        {"past the next level", {{"curScore", 150}, {"nextScore", 100}, {"level", 3}}, "150.0 ", "LV3", "150.0/100.0",
            1},
        {"no next level", {{"curScore", 30}, {"nextScore", 0}, {"level", 9}}, "30.0 ", "LV9", "30.0/0.0", 1},
        {"no level", {{"curScore", 5.5}, {"nextScore", 10}}, "5.5 ", "LV0", "5.5/10.0", 0.55},
    };
    const double width = kit::Screen::main().size().width;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto header = LumoIntergralHeaderView::initWithIntergralInfo(std::make_shared<LumoIntergralInfo>(c.summary));
        EXPECT_EQ(text(header->scoreLabel()), c.score);
        EXPECT_EQ(text(header->levelLabel()), c.level);
        EXPECT_EQ(text(header->progressLabel()), c.progressText);
        // Compared with a small tolerance, since a value such as 0.55 has no exact binary form.
        EXPECT_NEAR(header->progressView()->progress(), c.progress, 1e-6);
        EXPECT_EQ(header->frame().size, (kit::Size{width, 116}));
        EXPECT_DOUBLE_EQ(header->scoreLabel()->frame().midX(), width / 2);
        EXPECT_DOUBLE_EQ(UIViewFrame::y(*header->scoreLabel()), 5);
        EXPECT_DOUBLE_EQ(header->levelLabel()->frame().midX(), 53);
        EXPECT_DOUBLE_EQ(header->progressView()->frame().midY(), 89);
        EXPECT_DOUBLE_EQ(header->progressView()->frame().width(), width * 0.7);
        EXPECT_DOUBLE_EQ(header->progressLabel()->frame().midX(), header->progressView()->frame().midX());
        EXPECT_EQ(header->iconView()->frame(), (kit::Rect{11, 80, 18, 18}));
    }
    // Without a summary the texts show zeros and the bar is empty. This differs from a summary
    // whose next score is 0, where the bar is full.
    auto none = LumoIntergralHeaderView::initWithIntergralInfo(nullptr);
    EXPECT_EQ(text(none->scoreLabel()), "0.0 ");
    EXPECT_EQ(text(none->levelLabel()), "LV0");
    EXPECT_EQ(text(none->progressLabel()), "0.0/0.0");
    EXPECT_DOUBLE_EQ(none->progressView()->progress(), 0);
    EXPECT_DOUBLE_EQ(LumoIntegralSectionView::Height(), 48);
}

TEST_F(PointsPagesTest, TheOverviewHidesTheBarAndPagesThroughItsFourPages)
{
    // These values equal the defaults of recordsPage, but stand here so the header's figures can
    // be checked by eye: 150 of 200 gives 0.75.
    answerAll(recordsPage(1, 10, {{"curScore", 150}, {"nextScore", 200}, {"level", 3}}));
    auto overview = openOverview();
    const double width = kit::Screen::main().size().width;
    EXPECT_TRUE(navigation_->isNavigationBarHidden());
    EXPECT_EQ(text(overview->titleLabel()), "我的积分");
    EXPECT_DOUBLE_EQ(overview->titleLabel()->frame().midX(), width / 2);
    EXPECT_DOUBLE_EQ(overview->titleLabel()->frame().midY(), 42);
    EXPECT_EQ(overview->backButton()->frame(), (kit::Rect{10, 27, 30, 30}));

    // The band of the answered summary.
    ASSERT_TRUE(overview->intergralInfo());
    EXPECT_EQ(UIViewFrame::origin(*overview->headerView()), (kit::Point{0, 64}));
    EXPECT_EQ(text(overview->headerView()->scoreLabel()), "150.0 ");
    EXPECT_EQ(text(overview->headerView()->levelLabel()), "LV3");
    EXPECT_EQ(text(overview->headerView()->progressLabel()), "150.0/200.0");
    EXPECT_DOUBLE_EQ(overview->headerView()->progressView()->progress(), 0.75);
    EXPECT_EQ(apitest::decodedQuery(service.requests(kRecordsPath).front().query).at("page"), "1");
    // Exactly two, so neither the header nor the records page asks twice while the overview opens.
    EXPECT_EQ(service.count(kRecordsPath), 2u) << "the header and the records page";

    // The four pages, made by class name, in order.
    EXPECT_THAT(overview->segmentedItems(), ::testing::ElementsAre("积分奖励", "积分来源", "等级说明", "积分规则"));
    EXPECT_THAT(overview->pageCodes(), ::testing::ElementsAre("FUN_CONFIG_SCOREREWARD", "FUN_MINE_PAGE_STUDY_INTEGRAL",
                                           "FUN_CONFIG_LEVELDESC", "FUN_CONFIG_SCORERULE"));
    const auto& pages = overview->viewControllers();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ScoreRewardViewController>(pages[0]));
    auto records = std::dynamic_pointer_cast<LumoIntergralViewController>(pages[1]);
    ASSERT_TRUE(records);
    EXPECT_TRUE(std::dynamic_pointer_cast<LevelDescViewController>(pages[2]));
    EXPECT_TRUE(std::dynamic_pointer_cast<ScoreRuleViewController>(pages[3]));
    // The parts are stacked without gaps: the header starts at 64 and is 116 high, the segments
    // follow at 180 with 48, and the pages begin at 228 and fill the remaining 439. A change in
    // one height moves everything below it.
    EXPECT_EQ(overview->segmentedControl()->frame(), (kit::Rect{0, 180, width, 48}));
    EXPECT_EQ(overview->scrollView()->frame(), (kit::Rect{0, 228, width, 667 - 228}));
    // Four pages side by side, each as wide as the screen, so page n begins at n screen widths.
    EXPECT_EQ(overview->scrollView()->contentSize(), (kit::Size{width * 4, 667 - 228}));
    EXPECT_DOUBLE_EQ(records->tableView()->frame().height(), 667 - 228);
    EXPECT_EQ(overview->currentViewController(), pages[0]);
    EXPECT_TRUE(runUntil([&] { return records->numberOfRows(*records->tableView(), 0) == 10; }));

    // A swipe to the third page selects "等级说明"; only its table scrolls to the top.
    kit::testing::dragTo(*overview->scrollView(), {width * 1.6, 0});
    // The drag ends at 1.6 screen widths, and paging settles it on the nearest whole page, at 2.
    EXPECT_DOUBLE_EQ(overview->scrollView()->contentOffset().x, width * 2);
    kit::testing::settle();
    EXPECT_EQ(overview->segmentedControl()->selectedSegmentIndex(), 2);
    EXPECT_EQ(overview->currentViewController(), pages[2]);
    auto levels = std::dynamic_pointer_cast<LevelDescViewController>(pages[2]);
    EXPECT_TRUE(levels->tableView()->scrollsToTop());
    EXPECT_FALSE(records->tableView()->scrollsToTop());

    // A tap on "积分奖励" goes back to the first page.
    ASSERT_TRUE(kit::testing::tapText("积分奖励"));
    kit::testing::settle();
    advance(1);
    EXPECT_DOUBLE_EQ(overview->scrollView()->contentOffset().x, 0);
    EXPECT_EQ(overview->currentViewController(), pages[0]);
    EXPECT_TRUE(std::dynamic_pointer_cast<ScoreRewardViewController>(pages[0])->tableView()->scrollsToTop());
    // The flag must leave the page that was left as well as reach the new one, so both ends of the
    // change are checked.
    EXPECT_FALSE(levels->tableView()->scrollsToTop());

    kit::testing::tapText("积分来源");
    kit::testing::settle();
    advance(1);
    // This name occurs in the records alone, so finding it shows that the second tap changed the
    // page.
    EXPECT_NE(kit::testing::findText("每日登录3"), nullptr);
    const char* folder = std::getenv("LUMO_POINTS_PNG_DIR");
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    ASSERT_TRUE(kit::testing::snapshot(out / "points-overview-375x667.png"));

    // Back: the pages to the start, the screen popped, the bar of the screen below again.
    ASSERT_TRUE(kit::testing::tap(*overview->backButton()));
    kit::testing::settle();
    advance(1);
    // The records page was showing before, one width along, so an offset of 0 means that the pages
    // were really moved back.
    EXPECT_DOUBLE_EQ(overview->scrollView()->contentOffset().x, 0);
    EXPECT_EQ(navigation_->topViewController(), below_);
    EXPECT_FALSE(navigation_->isNavigationBarHidden());
}

TEST_F(PointsPagesTest, AFailedSummaryShowsZerosAndLeavesThePages)
{
    answerAll();
    // Takes the place of the records answer just set. The header and the records page share this
    // path, so both get the failure.
    service.on("GET", kRecordsPath, Reply::json({{"flag", false}, {"msg", "积分服务繁忙"}}));
    auto overview = openOverview();
    // There is no summary, yet the header is still made, so the overview does not stay without its
    // band.
    EXPECT_FALSE(overview->intergralInfo());
    ASSERT_TRUE(overview->headerView());
    EXPECT_EQ(text(overview->headerView()->scoreLabel()), "0.0 ");
    EXPECT_EQ(text(overview->headerView()->levelLabel()), "LV0");
    EXPECT_EQ(text(overview->headerView()->progressLabel()), "0.0/0.0");
    EXPECT_DOUBLE_EQ(overview->headerView()->progressView()->progress(), 0);
    auto rules = std::dynamic_pointer_cast<ScoreRuleViewController>(overview->viewControllers()[3]);
    ASSERT_TRUE(rules);
    // The rules come from a request of their own and fill as usual, although the summary failed.
    EXPECT_TRUE(runUntil([&] { return rules->scoreRuleInfos().size() == 3; }));
}

TEST_F(PointsPagesTest, PushingOverTheOverviewShowsTheBarAgain)
{
    answerAll();
    auto overview = openOverview();
    ASSERT_TRUE(navigation_->isNavigationBarHidden());
    // The pages of the pushed container ask the same paths, which answerAll has already covered.
    navigation_->pushViewController(std::make_shared<ScoreDescViewController>(), false);
    kit::testing::settle();
    advance(1);
    EXPECT_FALSE(navigation_->isNavigationBarHidden());
    navigation_->popViewController(false);
    kit::testing::settle();
    // Hiding the bar must be done each time the overview appears and not once when it is made, or
    // the bar would stay after the return.
    EXPECT_TRUE(navigation_->isNavigationBarHidden());
}

TEST_F(PointsPagesTest, TheOverviewIsMadeByItsClassName)
{
    // The overview must be found both through the table of makers and through the class registry,
    // since either may be used to open it by name. SetUp fills the two separately, so finding it
    // in one says nothing about the other.
    auto made = LumoScreenMakers::makeScreen("LumoIntegralMainViewController", Json::object());
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoIntegralMainViewController>(made));
    const foundation::Class* cls = foundation::Class::named("LumoIntegralMainViewController");
    // An unknown name gives a null class, so the test stops here before calling create() on it.
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoIntegralMainViewController>(cls->create()));
}

} // namespace
