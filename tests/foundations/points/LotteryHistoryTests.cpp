// The lottery history against the fake service: pages of ten by page number, empty and short
// pages, a refresh after several pages, the time texts around New Year, rows measured by the
// table's template cell once per row until a reload, and rows that cannot be selected.
#include "tests/ui/ScreenTest.h"

#include "foundations/points/LumoLotteryHistoryTableViewCell.h"
#include "foundations/points/LumoLotteryHistoryViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/session/LoginResultInfo.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/time/TimeZone.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableView.h"

#include <gmock/gmock.h>

#include <atomic>
#include <map>
#include <set>
#include <string>

namespace {

using foundation::Json;
using testsupport::Reply;

// Canned pages go through the fake service into a history screen, and the tests read back its
// rows, requests and cells. The fixture presents a LoggedHistory, whose overrides count handled
// answers and failures; open and reload wait on those counters before a test looks at anything.
// LoggedHistoryCell and LoggedHistory both write to one CellLog through a global pointer that the
// fixture sets and clears, which is how template measurements are told from served cells. A reply
// has to be set on the service before the load that should receive it.
constexpr const char* kHistoryPath = "awardActivityManage/getAwardHistory";
// 2026-03-05 09:15 in China.
constexpr long long kDrawTime = 1772673300000LL;

Json draw(const std::string& award, long long time = kDrawTime)
{
    // The awardResultId is the same in every record, so rows are told apart by award name.
    return {{"awardName", award}, {"displayName", "登录抽奖活动"}, {"dateTime", time}, {"awardResultId", 5}};
}

// Names run from first upwards: historyPage(11, 10) gives 奖品11 to 奖品20. A count of 0 still gives
// flag true with an empty list, which is a successful answer without rows, not a failure.
Json historyPage(int first, int count)
{
    Json rows = Json::array();
    for (int i = first; i < first + count; ++i)
        rows.push_back(draw("奖品" + std::to_string(i)));
    return {{"flag", true}, {"msg", ""}, {"result", rows}};
}

// Counts what the rows' cells are given: the cells the screen hands to the table, and every
// record given to any cell of the table's kind (the template cell included).
struct CellLog {
    // The pointers serve as identities and are not followed here.
    std::set<const kit::TableViewCell*> served;
    std::map<const kit::TableViewCell*, int> configured;

    // Records given to cells that were never shown: the template cell's configurations.
    int templateConfigurations() const
    {
        // The split is worked out when asked for, not when a record arrives, because a cell can be
        // given its record before cellForRow has returned it and put it into served.
        int count = 0;
        for (const auto& [cell, times] : configured)
            if (!served.contains(cell))
                count += times;
        return count;
    }
};
// The table makes the cells itself from a registered class, so the fixture cannot hand them a log;
// they find it here. It is null outside a test, hence the check before each use.
CellLog* lotteryHistoryCellLog = nullptr;

class LoggedHistoryCell : public LumoLotteryHistoryTableViewCell {
public:
    using LumoLotteryHistoryTableViewCell::LumoLotteryHistoryTableViewCell;
    // Counts the call and then passes the record on; without the base call the labels would not be
    // filled and the measured heights would mean nothing.
    void setItemInfo(std::shared_ptr<LumoActivityManagerItemInfo> itemInfo) override
    {
        if (lotteryHistoryCellLog)
            ++lotteryHistoryCellLog->configured[this];
        LumoLotteryHistoryTableViewCell::setItemInfo(std::move(itemInfo));
    }
};

// The screen with the logged cell kind, counting the answers and failures it has handled.
class LoggedHistory : public LumoLotteryHistoryViewController {
public:
    std::atomic<int> parsed = 0;
    std::atomic<int> failed = 0;
    // The base loads the view first, so the table exists when the counting cell kind is
    // registered. It goes under the screen's own kCellIdentifier, so cells asked for by that
    // identifier are the logged ones.
    void viewDidLoad() override
    {
        LumoLotteryHistoryViewController::viewDidLoad();
        tableView()->registerClass<LoggedHistoryCell>(kCellIdentifier);
    }
    // Counted after the base has returned, so whoever sees the new count finds the rows already
    // updated.
    void parseResultWithJson(const Json& json, bool isLoadMore) override
    {
        LumoLotteryHistoryViewController::parseResultWithJson(json, isLoadMore);
        ++parsed;
    }
    // Kept apart from parsed, so that a test can tell a failure from an answer that was accepted;
    // again counted once the base is done.
    void failureResultIsLoadMore(bool isLoadMore) override
    {
        LumoLotteryHistoryViewController::failureResultIsLoadMore(isLoadMore);
        ++failed;
    }
    // Marks the returned cell as served, which takes all its configurations, earlier ones
    // included, out of the template count.
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override
    {
        auto cell = LumoLotteryHistoryViewController::cellForRow(table, indexPath);
        if (lotteryHistoryCellLog)
            lotteryHistoryCellLog->served.insert(cell.get());
        return cell;
    }
};

class LotteryHistoryTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        lotteryHistoryCellLog = &log_;
        // The texts are China's time whatever the device's zone.
        foundation::TimeZone::setDevice("UTC");
        // The user and organisation are set before any screen opens, because the first request
        // already carries them as userId 42 and orgId 9.
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
    }
    void TearDown() override
    {
        foundation::TimeZone::setDevice("");
        ScreenTest::TearDown();
        // Cleared last, so cells still configured while the base tears down find a live log, and
        // before the fixture goes, since the pointer aims at its member log_.
        lotteryHistoryCellLog = nullptr;
    }
    // The history shown alone, its first answer handled.
    std::shared_ptr<LoggedHistory> open(const Json& answer)
    {
        // The answer has to be in place before the screen is presented, since presenting it starts
        // the first load.
        service.on("GET", kHistoryPath, Reply::json(answer));
        auto page = std::make_shared<LoggedHistory>();
        navigation_ = present(page);
        // Either counter ends the wait, so a first answer that fails is not reported here but by
        // the row checks of the test.
        EXPECT_TRUE(runUntil([&] { return page->parsed + page->failed > 0; }, 10));
        settleAll();
        return page;
    }
    // A pull down (or up), run until the screen has handled the reply.
    void reload(LoggedHistory& page, const Reply& reply, bool isLoadMore = false)
    {
        service.on("GET", kHistoryPath, reply);
        // Read before the load starts, so that a reply handled at once is still noticed as a
        // change. The sum covers both outcomes; tests that care which one it was compare failed
        // themselves.
        const int handled = page.parsed + page.failed;
        page.reloadTableViewDataSourceIsLoadMore(isLoadMore);
        EXPECT_TRUE(runUntil([&] { return page.parsed + page.failed != handled; }, 10));
        settleAll();
    }
    void settleAll()
    {
        kit::testing::settle();
    }
    std::string lastPageNum() const { return service.last(kHistoryPath).param("pageNum"); }
    static std::string awardOf(const LoggedHistory& page, long row)
    {
        // A row past the end gives a readable text instead of a null access, so a wrong row count
        // shows up as a failed comparison.
        auto record = page.recordAt(row);
        return record ? record->awardName.str() : "<none>";
    }

    CellLog log_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(LotteryHistoryTest, PagesOfTenByPageNumberAndARefreshStartsOver)
{
    auto page = open(historyPage(1, 10));
    auto& table = *page->tableView();
    EXPECT_EQ(page->title(), "抽奖历史");
    ASSERT_EQ(page->numberOfRows(table, 0), 10);
    EXPECT_EQ(page->numberOfSections(table), 1);
    const auto first = service.last(kHistoryPath);
    EXPECT_EQ(first.method, "GET");
    EXPECT_EQ(first.param("userId"), "42");
    EXPECT_EQ(first.param("orgId"), "9");
    EXPECT_EQ(first.param("pageNum"), "1");
    EXPECT_EQ(first.param("pageSize"), "10");
    EXPECT_TRUE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(table));
    EXPECT_TRUE(page->noContentImageView()->isHidden());

    // 10 rows and 10 more make 20, and row 10 is the first of the second page.
    reload(*page, Reply::json(historyPage(11, 10)), true);
    EXPECT_EQ(lastPageNum(), "2");
    ASSERT_EQ(page->numberOfRows(table, 0), 20);
    EXPECT_EQ(awardOf(*page, 10), "奖品11") << "appended in answer order";

    reload(*page, Reply::json(historyPage(21, 3)), true);
    EXPECT_EQ(lastPageNum(), "3");
    EXPECT_EQ(page->numberOfRows(table, 0), 23) << "a short page is appended";

    // Page 4 is asked for but comes back empty, so the page number stays at 3 and the next load
    // asks for 4 again, not 5. That second try brings one row, 23 + 1 = 24.
    reload(*page, Reply::json(historyPage(0, 0)), true);
    EXPECT_EQ(lastPageNum(), "4");
    EXPECT_EQ(page->numberOfRows(table, 0), 23) << "an empty page appends nothing";
    EXPECT_THAT(messages(), ::testing::Contains("无更多内容"));
    reload(*page, Reply::json(historyPage(24, 1)), true);
    EXPECT_EQ(lastPageNum(), "4") << "the page that came back empty is asked for again";
    EXPECT_EQ(page->numberOfRows(table, 0), 24);

    // The refresh uses names from 101 on, so a row left over from the earlier pages could not pass
    // for a new one.
    reload(*page, Reply::json(historyPage(101, 2)));
    EXPECT_EQ(lastPageNum(), "1");
    ASSERT_EQ(page->numberOfRows(table, 0), 2) << "a refresh shows page 1 only";
    EXPECT_EQ(awardOf(*page, 0), "奖品101");
    // The refresh brought just two rows, yet a further page can still be asked for.
    reload(*page, Reply::json(historyPage(11, 10)), true);
    EXPECT_EQ(lastPageNum(), "2") << "paging starts over after a refresh";
}

TEST_F(LotteryHistoryTest, FirstPagesWithoutRowsShowTheEmptyPicture)
{
    // All four carry flag true, so the service has not refused; what is missing is a usable list.
    // Such a first page clears the table, unlike the failures in the next test, which leave it
    // alone.
    const std::pair<const char*, Json> answers[] = {
        {"empty list", {{"flag", true}, {"result", Json::array()}}},
        {"no result", {{"flag", true}}},
        {"null result", {{"flag", true}, {"result", nullptr}}},
        {"result not a list", {{"flag", true}, {"result", {{"awardName", "杯子"}}}}},
    };
    auto page = open(historyPage(1, 4));
    auto& table = *page->tableView();
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        // Four rows are put back before each case. Otherwise the second case would start from an
        // empty table and could not show that its own answer emptied it.
        reload(*page, Reply::json(historyPage(1, 4)));
        ASSERT_EQ(page->numberOfRows(table, 0), 4);
        reload(*page, Reply::json(answer));
        EXPECT_EQ(page->numberOfRows(table, 0), 0);
        EXPECT_FALSE(page->noContentImageView()->isHidden());
        EXPECT_FALSE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(table)) << "no load-more footer";
    }
}

TEST_F(LotteryHistoryTest, FailuresKeepTheRows)
{
    auto page = open(historyPage(1, 10));
    auto& table = *page->tableView();
    // One failure is well-formed JSON with flag false, the other a body that cannot be parsed;
    // both have to end in failureResultIsLoadMore.
    const std::pair<const char*, Reply> failures[] = {
        {"refused", Reply::json({{"flag", false}, {"msg", "服务繁忙"}})},
        {"not JSON", Reply::text("<html>502</html>")},
    };
    for (const auto& [name, reply] : failures) {
        for (const bool isLoadMore : {false, true}) {
            SCOPED_TRACE(std::string(name) + (isLoadMore ? ", further page" : ", first page"));
            const int failed = page->failed;
            reload(*page, reply, isLoadMore);
            // reload is satisfied by a parsed answer as well, so the failure is checked by its own
            // counter.
            EXPECT_EQ(page->failed, failed + 1);
            EXPECT_EQ(page->numberOfRows(table, 0), 10);
            EXPECT_TRUE(page->noContentImageView()->isHidden());
            advance(5);
        }
    }
    // Two of the four failures were further pages. Had each moved the page number on, this load
    // would ask for page 4 instead of 2.
    reload(*page, Reply::json(historyPage(11, 10)), true);
    EXPECT_EQ(lastPageNum(), "2") << "a failed further page is asked for again";
}

TEST_F(LotteryHistoryTest, DrawTimesCarryTheCalendarYearAroundNewYear)
{
    // The last two times separate the calendar year from the ISO week year. 2024-12-30 is a Monday
    // in week 1 of 2025, and 2027-01-01 a Friday in week 53 of 2026, so a week-year pattern would
    // print 2025-12-30 and 2026-01-01. The second time is 16:00 on 2025-12-31 in UTC, the device
    // zone set here, so a text in device time would show the wrong day as well.
    const struct {
        long long time;
        const char* shown;
    } cases[] = {
        {1767196740000LL, "2025-12-31 23:59"},
        {1767196800000LL, "2026-01-01 00:00"},
        {1735524000000LL, "2024-12-30 10:00"}, // already in the next year's first week
        {1798763400000LL, "2027-01-01 08:30"}, // still in the last year's last week
    };
    Json answer = {{"flag", true}, {"result", Json::array()}};
    // The expected text doubles as the award name, so the prize label proves that the cell belongs
    // to the row being checked.
    for (const auto& c : cases)
        answer["result"].push_back(draw(c.shown, c.time));
    auto page = open(answer);
    auto& table = *page->tableView();
    ASSERT_EQ(page->numberOfRows(table, 0), 4);
    for (long row = 0; row < 4; ++row) {
        SCOPED_TRACE(cases[row].shown);
        auto cell = std::dynamic_pointer_cast<LumoLotteryHistoryTableViewCell>(table.cellForRow({0, row}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->timeLabel()->text(), cases[row].shown);
        EXPECT_EQ(cell->prizeLabel()->text(), cases[row].shown);
        EXPECT_EQ(cell->contentLabel()->text(), "登录抽奖活动");
    }
}

TEST_F(LotteryHistoryTest, ARowIsLaidOutByItsConstraints)
{
    Json answer = historyPage(1, 1);
    // The null prize goes into row 0 while the frames are read from row 1, so it cannot affect the
    // positions below.
    answer["result"][0]["awardName"] = nullptr;
    answer["result"].push_back(draw("蓝牙耳机"));
    auto page = open(answer);
    auto& table = *page->tableView();
    auto cell = std::dynamic_pointer_cast<LumoLotteryHistoryTableViewCell>(table.cellForRow({0, 1}));
    ASSERT_TRUE(cell);
    // Frames come from constraints, so the layout has to run before they are read.
    cell->layoutIfNeeded();
    const kit::View& content = *cell->contentView();
    const auto& prize = *cell->prizeLabel();
    const auto& text = *cell->contentLabel();
    const auto& time = *cell->timeLabel();
    EXPECT_EQ(cell->selectionStyle(), kit::TableViewCellSelectionStyle::None);
    EXPECT_EQ(prize.textColor(), LumoLotteryHistoryTableViewCell::kPrizeColor);
    EXPECT_EQ(text.textColor(), LumoLotteryHistoryTableViewCell::kContentColor);
    EXPECT_EQ(time.textColor(), LumoLotteryHistoryTableViewCell::kTimeColor);
    EXPECT_EQ(UIViewFrame::origin(prize), (kit::Point{15, 15}));
    EXPECT_DOUBLE_EQ(UIViewFrame::x(text), 15);
    EXPECT_DOUBLE_EQ(UIViewFrame::y(text), UIViewFrame::bottom(prize) + 12);
    EXPECT_DOUBLE_EQ(UIViewFrame::y(time), 17);
    EXPECT_DOUBLE_EQ(UIViewFrame::right(time), UIViewFrame::width(content) - 15);
    EXPECT_GT(UIViewFrame::height(prize), 0);
    EXPECT_GT(UIViewFrame::height(text), 0);

    // The row is as high as the two lines with their gaps.
    const double height = 15 + prize.intrinsicContentSize().height + 12 + text.intrinsicContentSize().height + 12;
    // With labels 20 and 16 high, for example, the row would be 15 + 20 + 12 + 16 + 12 = 75. The
    // height the screen reports and the height the cell really has must both match.
    EXPECT_DOUBLE_EQ(page->heightForRow(table, {0, 1}).value(), height);
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*cell), height);
    EXPECT_EQ(page->recordAt(0)->awardName.str(), "") << "a null prize shows as empty";
    // There are two records, so index 2 is just past the end and gives null, which awardOf relies
    // on.
    EXPECT_EQ(page->recordAt(2), nullptr);
}

TEST_F(LotteryHistoryTest, RowHeightsAreMeasuredOncePerRowUntilAReload)
{
    auto page = open(historyPage(1, 6));
    auto& table = *page->tableView();
    ASSERT_EQ(page->numberOfRows(table, 0), 6);
    // Six rows, each measured once through the template cell while the screen was laid out.
    EXPECT_EQ(log_.templateConfigurations(), 6) << "one measure per row";
    std::vector<double> heights;
    for (long row = 0; row < 6; ++row)
        heights.push_back(page->heightForRow(table, {0, row}).value());
    EXPECT_EQ(log_.templateConfigurations(), 6) << "asked again, the heights come from the cache";

    // The reload drops the cached heights, and the layout makes the table ask for them again: 6 +
    // 6 = 12.
    table.reloadData();
    table.layoutIfNeeded();
    EXPECT_EQ(log_.templateConfigurations(), 12) << "a reload measures every row again";
    for (long row = 0; row < 6; ++row)
        EXPECT_DOUBLE_EQ(page->heightForRow(table, {0, row}).value(), heights[std::size_t(row)]);
    EXPECT_EQ(log_.templateConfigurations(), 12);

    reload(*page, Reply::json(historyPage(7, 4)), true);
    ASSERT_EQ(page->numberOfRows(table, 0), 10);
    // All ten rows are measured again, not just the four new ones: 12 + 10 = 22, where 16 would
    // mean that old heights were kept.
    EXPECT_EQ(log_.templateConfigurations(), 22) << "a further page reloads the table";
}

TEST_F(LotteryHistoryTest, RowsCannotBeSelected)
{
    auto page = open(historyPage(1, 3));
    auto& table = *page->tableView();
    auto cell = table.cellForRow({0, 1});
    ASSERT_TRUE(cell);
    // The tap itself has to succeed, or the checks below would hold simply because nothing was
    // touched.
    EXPECT_TRUE(kit::testing::tap(*cell));
    settleAll();
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_EQ(navigation_->topViewController(), page) << "no screen opens";
}

TEST_F(LotteryHistoryTest, TheScreenIsMadeByClassName)
{
    // An empty argument object is enough to make this screen.
    auto made = LumoScreenMakers::makeScreen("LumoLotteryHistoryViewController", Json::object());
    ASSERT_TRUE(std::dynamic_pointer_cast<LumoLotteryHistoryViewController>(made));
}

} // namespace
