// The assessment home and its two lists against the fake service: the list record and the card
// texts, the request of each page, pull-down and load-more, empty and failed pages, the card
// layout with and without a cover, what a tap opens on each page, and the home's back.
#include "tests/assessment/HomeTest.h"

#include "assessment/home/LumoAllAssessmentListViewController.h"
#include "assessment/home/LumoAssessmentHomeListViewController.h"
#include "assessment/home/LumoAssessmentHomeViewCell.h"
#include "assessment/home/LumoAssessmentIntroductionViewController.h"
#include "assessment/home/LumoMyJoinAssessmentListViewController.h"

#include "tests/api/RequestTest.h"
#include "ui/pagers/LumoPageFactory.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/ActivityIndicator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace kit::testing;
using foundation::Json;

namespace assessmenttest {
namespace {

// --- The record and the card texts --------------------------------------------------------------

class AssessmentHomeRecordTest : public HomeTest { };

TEST_F(AssessmentHomeRecordTest, ReadsEveryKeyAndTurnsNullsIntoDefaults)
{
    // The expected values follow from the fixture's item: it puts the exam id 500 above the id, so
    // 7 gives 507 here, and item 21 gives 521 in the report test at the end.
    const auto full = record(item(7, "领导力测评", "第一行\n第二行", true, 12));
    EXPECT_EQ(full->Id.integerValue(), 7);
    EXPECT_EQ(full->parentId.integerValue(), 1);
    EXPECT_EQ(full->openType, 1);
    EXPECT_EQ(full->name.str(), "领导力测评");
    EXPECT_EQ(full->code.str(), "CP7");
    EXPECT_EQ(full->desc.str(), "第一行\n第二行");
    EXPECT_EQ(full->levelId.integerValue(), 6);
    EXPECT_EQ(full->imgUrl.str(), kCoverPath);
    EXPECT_EQ(full->joinedCount, 12);
    EXPECT_EQ(full->examId.integerValue(), 507);

    // Integers read from texts; nulls and missing keys read as the defaults.
    const auto texts = record(Json{{"id", "8"}, {"openType", "2"}, {"joinedUserCount", "15"}});
    EXPECT_EQ(texts->openType, 2);
    EXPECT_EQ(texts->joinedCount, 15);
    // The four inputs are an object full of nulls, an empty object, a bare null and a plain text.
    // The last two aren't objects at all, so the record has to check the kind of value before it
    // looks up a key.
    for (const Json& empty : {Json{{"name", nullptr}, {"description", nullptr}, {"imgUrl", nullptr},
                                  {"joinedUserCount", nullptr}, {"openType", nullptr}},
             Json::object(), Json(nullptr), Json("无")}) {
        SCOPED_TRACE(empty.dump());
        const auto none = record(empty);
        EXPECT_EQ(none->name.str(), "");
        EXPECT_EQ(none->desc.str(), "");
        EXPECT_TRUE(none->imgUrl.empty());
        EXPECT_EQ(none->joinedCount, 0);
        EXPECT_EQ(none->openType, 0);
        // A missing count goes through the same text as a real one and reads as 0, so the card
        // does not need a case of its own for it.
        EXPECT_EQ(LumoAssessmentHomeListInfo::participantsTextOfCount(none->joinedCount), "0人参与");
    }
    // The number is written without a thousands separator.
    EXPECT_EQ(LumoAssessmentHomeListInfo::participantsTextOfCount(1234), "1234人参与");
}

TEST_F(AssessmentHomeRecordTest, TheSummaryKeepsTheFirstTwoNonEmptyLines)
{
    struct Case {
        std::string description;
        std::string summary;
    };
    // Empty lines are dropped before the lines are counted. In the first case the split gives four
    // parts, one of them empty; the first two that remain are joined with a single line break. If
    // the empty part counted, the summary would lose "第二段". Text made of nothing but line breaks
    // gives an empty summary.
    const Case cases[] = {
        {"第一段\n\n第二段\n第三段", "第一段\n第二段"},
        {"\n\n\n", ""},
        {"", ""},
        {"只有一段", "只有一段"},
        {"\n\n开头是空行\n", "开头是空行"},
        {"甲\n乙", "甲\n乙"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(LumoAssessmentHomeListInfo::cardSummaryOfDescription(c.description), c.summary);
    }
}

// --- The card ------------------------------------------------------------------------------------

class AssessmentHomeCardTest : public HomeTest {
protected:
    // Expected heights are measured with the system font and not written as numbers, so the card
    // tests hold whatever the metrics of that font are.
    static double lineHeight(const std::string& text, double size)
    {
        return graphics::TextMeasurer::boundingSize(text, graphics::Font::system(size), {0, 0}).height;
    }
};

TEST_F(AssessmentHomeCardTest, TheCardLaysOutWithAndWithoutCover)
{
    for (const double width : {320.0, 375.0, 414.0}) {
        // The height function takes just the record, so the width has to come from the main
        // screen. It must be set before any height is asked or any cell is made.
        kit::Screen::main().setSize({width, 667});
        // The panel leaves 10 points free at either side, so on a screen of 375 points it is 355
        // wide.
        const double panelWidth = width - 20;
        const double twoLines = 2 * lineHeight("单行", 15);
        const double titleHeight = lineHeight("沟通能力测评", 16);
        for (const bool withCover : {false, true}) {
            SCOPED_TRACE(testing::Message() << width << (withCover ? " cover" : " no cover"));
            const auto model = record(item(3, "沟通能力测评", "第一段\n\n第二段\n第三段", withCover, 27));
            // The cover's height is a fixed share of the panel's width: 355 * 0.44 = 156.2 points
            // on a 375 screen. Without a cover it takes no room at all.
            const double cover = withCover ? panelWidth * 0.44 : 0;
            const double height = LumoAssessmentHomeViewCell::getCellHeightWithModel(model);
            // The fixed 25 + 30 points add up as follows: 5 above and 5 below the panel, 15 above
            // the title, 15 between title and summary, and 15 below the summary. Changing one of
            // these gaps in the cell means changing the height function too.
            EXPECT_DOUBLE_EQ(height, twoLines + titleHeight + 25 + cover + 30);

            auto cell = LumoAssessmentHomeViewCell::initWithStyle(kit::TableViewCellStyle::Default, "x");
            cell->setModel(model);
            EXPECT_EQ(cell->backgroundColor(), graphics::Color::rgb(238, 238, 238));
            EXPECT_EQ(cell->selectionStyle(), kit::TableViewCellSelectionStyle::None);
            // The cell takes on the computed height as soon as the record is set, before any table
            // lays it out.
            EXPECT_EQ(cell->frame().height(), height);
            const auto& panel = *cell->panelView();
            EXPECT_EQ(panel.frame(), (kit::Rect{10, 5, panelWidth, height - 10}));
            EXPECT_EQ(panel.layer().cornerRadius(), 6);
            EXPECT_TRUE(panel.clipsToBounds());
            EXPECT_EQ(cell->coverView()->isHidden(), !withCover);
            if (withCover) {
                EXPECT_EQ(cell->coverView()->frame(), (kit::Rect{0, 0, panelWidth, cover}));
                // Nothing has been awaited since setModel, so the picture seen here can't depend
                // on the download of the cover.
                EXPECT_FALSE(cell->coverView()->image().isNull()) << "the placeholder while it loads";
            }

            const auto& title = *cell->titleLabel();
            const auto& count = *cell->countLabel();
            EXPECT_EQ(title.text(), "沟通能力测评");
            EXPECT_EQ(title.numberOfLines(), 1);
            EXPECT_EQ(title.font(), graphics::Font::system(16));
            EXPECT_EQ(title.textColor(), graphics::Color::rgb(51, 51, 51));
            EXPECT_DOUBLE_EQ(title.frame().y(), cover + 15);
            EXPECT_DOUBLE_EQ(title.frame().x(), 10);
            // The title gives way to the count: the count is as wide as it needs to be at the
            // right edge, and the title ends 10 points before it. A long title is therefore cut,
            // not the number of participants.
            EXPECT_DOUBLE_EQ(title.frame().maxX(), count.frame().x() - 10);
            EXPECT_EQ(count.text(), "27人参与");
            EXPECT_EQ(count.font(), graphics::Font::system(12));
            EXPECT_EQ(count.textColor(), graphics::Color::rgb(153, 153, 153));
            EXPECT_EQ(count.textAlignment(), graphics::TextAlignment::Right);
            EXPECT_DOUBLE_EQ(count.frame().maxX(), panelWidth - 10);
            // The two labels have different font sizes, so they are aligned by their middles and
            // not by their tops. Halving the heights can leave a rounding error, hence the
            // tolerance.
            EXPECT_NEAR(count.frame().midY(), title.frame().midY(), 1e-9);

            const auto& summary = *cell->summaryLabel();
            EXPECT_EQ(summary.text(), "第一段\n第二段");
            EXPECT_EQ(summary.numberOfLines(), 2);
            EXPECT_EQ(summary.font(), graphics::Font::system(15));
            EXPECT_EQ(summary.frame(), (kit::Rect{10, title.frame().maxY() + 15, panelWidth - 20, twoLines}));
        }
        // The cover adds exactly its height.
        EXPECT_DOUBLE_EQ(LumoAssessmentHomeViewCell::getCellHeightWithModel(record(item(1, "甲", "乙", true)))
                - LumoAssessmentHomeViewCell::getCellHeightWithModel(record(item(1, "甲", "乙", false))),
            panelWidth * 0.44);
    }
}

TEST_F(AssessmentHomeCardTest, TheSummaryShareIsCappedAtTwoLines)
{
    const double oneLine = lineHeight("单行", 15);
    // The part of the height that does not depend on the description. It stays the same for an
    // empty description, so the gaps around the summary are not removed along with its text.
    const double base = lineHeight("测评", 16) + 25 + 30;
    struct Case {
        std::string description;
        double share;
    };
    // The cap applies to lines as shown and not just to line breaks: the last text has no break at
    // all, yet its 240 characters wrap far beyond two lines and still count as two.
    const Case cases[] = {
        {"", 0},
        {"一行", oneLine},
        {"一\n二", 2 * oneLine},
        {"一\n二\n三\n四", 2 * oneLine},
        {std::string(40, 'x') + std::string(200, 'y'), 2 * oneLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_NEAR(LumoAssessmentHomeViewCell::getCellHeightWithModel(record(item(1, "测评", c.description))),
            base + c.share, 1e-9);
    }
    // The participants show 0 for a missing count, and a reused cell shows its new record.
    auto cell = LumoAssessmentHomeViewCell::initWithStyle(kit::TableViewCellStyle::Default, "x");
    // The first record has a cover and a count, and the second has neither. Setting them on the
    // same cell shows that setModel also clears what the previous record left behind, as happens
    // when a table reuses a cell.
    cell->setModel(record(item(1, "甲", "乙", true, 9)));
    cell->setModel(record(Json{{"id", 2}, {"name", "乙"}}));
    EXPECT_EQ(cell->countLabel()->text(), "0人参与");
    EXPECT_EQ(cell->titleLabel()->text(), "乙");
    EXPECT_TRUE(cell->coverView()->isHidden());
}

// --- The lists against the service ---------------------------------------------------------------

struct ListKind {
    const char* name;
    // A factory and not a finished list, because each test opens fresh lists, some of them several
    // times for the same kind.
    std::function<std::shared_ptr<LumoAssessmentListPageViewController>()> make;
    // The value the list must send as "type" in its requests. It is a text because the decoded
    // query holds texts.
    const char* type;
};

// The order matches the home's pages: all assessments first, the joined ones second. The tests
// loop over both, since the two lists differ in the type they ask for and otherwise have to behave
// alike.
const ListKind kListKinds[] = {
    {"所有测评", [] { return std::make_shared<LumoAllAssessmentListViewController>(); }, "2"},
    {"我参与的", [] { return std::make_shared<LumoMyJoinAssessmentListViewController>(); }, "1"},
};

// A test first calls open() and then loadMore() or pullDown(). These helpers set the service's
// answer first and then trigger the request, so the list can't receive an earlier answer by
// mistake.
class AssessmentListTest : public HomeTest {
protected:
    // The list as a root screen, after its first page has been shown.
    std::shared_ptr<LumoAssessmentListPageViewController> open(const ListKind& kind, const Json& first)
    {
        // Clearing the log makes the wait below count requests of this list alone. Without it, a
        // request left from an earlier round of a loop would end the wait too soon.
        service.clearLog();
        service.on("GET", kListPath, testsupport::Reply::json(first));
        auto list = kind.make();
        navigation_ = present(list);
        EXPECT_TRUE(service.waitForRequests(kListPath));
        // The arrival of the request does not mean that the answer has been shown. The spinner
        // stops when the list has dealt with it, and just then can the rows be checked.
        EXPECT_TRUE(runUntil([&] { return !list->activityIndicatorView()->isAnimating(); }));
        settle();
        return list;
    }

    // Asks the next page through the list base, answered by the reply.
    void loadMore(LumoAssessmentListPageViewController& list, const testsupport::Reply& reply)
    {
        // The count is taken before the request is triggered, so the wait for one more can't be
        // met by the requests already in the log.
        const auto before = service.count(kListPath);
        service.on("GET", kListPath, reply);
        // Calls the list's own entry point with true for a further page, so that the test does not
        // depend on scroll positions.
        list.reloadTableViewDataSourceIsLoadMore(true);
        EXPECT_TRUE(service.waitForRequests(kListPath, before + 1));
        settle();
        advance(2);
    }

    // Pulls the list down, answered by the reply.
    void pullDown(LumoAssessmentListPageViewController& list, const testsupport::Reply& reply)
    {
        const auto before = service.count(kListPath);
        service.on("GET", kListPath, reply);
        // This goes through a real drag of 200 points downwards, so the pull-to-refresh control is
        // exercised along with the request.
        drag(*list.tableView(), {0, 200}, true);
        EXPECT_TRUE(service.waitForRequests(kListPath, before + 1));
        settle();
        advance(2);
    }

    // Returns the parameters decoded and as a map, so a comparison does not depend on their order
    // in the query.
    std::map<std::string, std::string> lastQuery() const
    {
        return apitest::decodedQuery(service.last(kListPath).query);
    }

    static std::vector<std::string> names(const LumoAssessmentListPageViewController& list)
    {
        std::vector<std::string> texts;
        for (const auto& info : list.assessmentInfos())
            texts.push_back(info->name.str());
        return texts;
    }

    // Holds the navigation of the latest list. Opening another list in the same test replaces it.
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(AssessmentListTest, EachPageAsksItsTypeWithThePersonGroup)
{
    for (const auto& kind : kListKinds) {
        struct Group {
            // An absent value and a stored 0 are different cases: with no group stored the request
            // carries "-1", while a stored 0 is sent as "0". Treating 0 as missing would fail the
            // second round.
            std::optional<long long> stored;
            const char* sent;
        };
        for (const auto& group : {Group{std::nullopt, "-1"}, Group{0, "0"}, Group{7, "7"}}) {
            SCOPED_TRACE(testing::Message() << kind.name << " group " << group.sent);
            // Resets the cached configuration, because the group stored in the previous round
            // would otherwise still be there when the next list kind starts again with none.
            LumoConfig::sharedConfig().localConfig()->localCacheConfig = nullptr;
            if (group.stored)
                storePersonGroup(*group.stored);
            service.clearLog();
            open(kind, page(1, 3));
            EXPECT_EQ(service.last(kListPath).method, "GET");
            // The whole map is compared, so an additional parameter fails the test just as a
            // missing one does.
            EXPECT_EQ(lastQuery(), (std::map<std::string, std::string>{{"userId", "42"}, {"orgId", "9"},
                                       {"type", kind.type}, {"groupId", group.sent}, {"page", "1"}, {"pageSize", "10"}}));
        }
    }
}

TEST_F(AssessmentListTest, LoadMoreAppendsAndPullDownReplaces)
{
    for (const auto& kind : kListKinds) {
        SCOPED_TRACE(kind.name);
        // The first argument of page() is the first id and the second the number of items. Ten
        // items match the requested page size, so this is a full page.
        auto list = open(kind, page(1, 10));
        ASSERT_EQ(list->assessmentInfos().size(), 10u);
        EXPECT_EQ(list->tableView()->numberOfRows(0), 10);

        // Items 11 to 14 arrive as the second page. They have to follow the ten that are shown, so
        // index 10 holds "测评11" and the total is 14.
        loadMore(*list, testsupport::Reply::json(page(11, 4)));
        EXPECT_EQ(lastQuery().at("page"), "2");
        EXPECT_EQ(lastQuery().at("type"), kind.type);
        const auto loaded = names(*list);
        ASSERT_EQ(loaded.size(), 14u);
        EXPECT_EQ(loaded.front(), "测评1");
        EXPECT_EQ(loaded[10], "测评11");
        EXPECT_EQ(loaded.back(), "测评14");

        pullDown(*list, testsupport::Reply::json(page(40, 2)));
        // Pulling down starts again at page 1, although page 2 was the last one loaded. The 14
        // rows give way to the two new ones.
        EXPECT_EQ(lastQuery().at("page"), "1");
        EXPECT_THAT(names(*list), ::testing::ElementsAre("测评40", "测评41"));
        EXPECT_EQ(list->tableView()->numberOfRows(0), 2);
        const auto cell = std::dynamic_pointer_cast<LumoAssessmentHomeViewCell>(list->tableView()->cellForRow({0, 1}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel()->text(), "测评41");
        // The same identifier is expected from both kinds of list, the joined one included.
        EXPECT_EQ(cell->reuseIdentifier(), "allAssessmentListCell1");
    }
}

TEST_F(AssessmentListTest, EmptyPagesAndFailuresKeepWhatIsShown)
{
    for (const auto& kind : kListKinds) {
        SCOPED_TRACE(kind.name);
        // An empty first page shows the no-content picture.
        auto empty = open(kind, Json{{"flag", true}, {"result", Json::array()}});
        EXPECT_TRUE(empty->assessmentInfos().empty());
        EXPECT_FALSE(empty->noContentImageView()->isHidden());

        // A second, separate list, since the first one has no rows that could be kept.
        auto list = open(kind, page(1, 10));
        EXPECT_TRUE(list->noContentImageView()->isHidden());
        // An empty further page keeps the rows and says "无更多内容".
        service.on("GET", kListPath, testsupport::Reply::json({{"flag", true}, {"result", Json::array()}}));
        // The entry point is called directly and not through loadMore(), because the message has
        // to be looked for before the clock is moved on.
        list->reloadTableViewDataSourceIsLoadMore(true);
        ASSERT_TRUE(runUntil([] { return !messages().empty(); }));
        EXPECT_THAT(messages(), ::testing::Contains("无更多内容"));
        EXPECT_EQ(list->assessmentInfos().size(), 10u);
        advance(3);

        // Failures of either direction keep the rows and stop the indicators.
        for (const auto& reply : {testsupport::Reply::withStatus(500), testsupport::Reply::json({{"flag", false}})}) {
            // Two kinds of failure are tried: an HTTP error, and a proper answer whose flag is
            // false. Each is met by a further page and by a pull down, four failures in a row on
            // the same list.
            loadMore(*list, reply);
            EXPECT_EQ(list->assessmentInfos().size(), 10u);
            pullDown(*list, reply);
            EXPECT_EQ(list->assessmentInfos().size(), 10u);
            EXPECT_EQ(list->tableView()->numberOfRows(0), 10);
            EXPECT_FALSE(list->activityIndicatorView()->isAnimating());
        }
        // The next further page after the failures is page 2 again.
        loadMore(*list, testsupport::Reply::json(page(11, 1)));
        // The page number may move on only after a page with content. Neither the empty answer nor
        // the failures count, so the request asks for page 2, and its single item makes 11 rows.
        EXPECT_EQ(lastQuery().at("page"), "2");
        EXPECT_EQ(list->assessmentInfos().size(), 11u);
    }
}

TEST_F(AssessmentListTest, TheListsLookOfThePage)
{
    auto list = open(kListKinds[0], page(1, 2));
    EXPECT_EQ(list->tableView()->backgroundColor(), graphics::Color::rgb(238, 238, 238));
    EXPECT_EQ(list->tableView()->separatorStyle(), kit::TableViewSeparatorStyle::None);
    EXPECT_EQ(list->tableView()->contentInset().bottom, 64);
    EXPECT_TRUE(list->pullToRefreshControl());
    // The table must take its row height from the same function the cell uses for its own,
    // otherwise the panel would not fit its row.
    EXPECT_EQ(list->heightForRow(*list->tableView(), {0, 0}),
        LumoAssessmentHomeViewCell::getCellHeightWithModel(list->assessmentInfoAt(0)));
}

// --- The home ------------------------------------------------------------------------------------

class AssessmentHomeTest : public HomeTest {
protected:
    // The home pushed above a root screen; both pages have shown their first page.
    std::shared_ptr<LumoAssessmentHomeListViewController> openHome(const Json& all, const Json& joined)
    {
        service.clearLog();
        // Both pages ask the same path at nearly the same time, so one fixed answer would not do:
        // the handler looks at the type, "1" for the joined list. It captures copies of the
        // answers because it is still called after this function has returned.
        service.on("GET", kListPath, [all, joined](const testsupport::RecordedRequest& request) {
            return testsupport::Reply::json(request.param("type") == "1" ? joined : all);
        });
        // An empty screen lies below the home, so that there is something to go back to when the
        // home is popped.
        navigation_ = present(std::make_shared<kit::ViewController>());
        auto home = std::make_shared<LumoAssessmentHomeListViewController>();
        navigation_->pushViewController(home, false);
        settle();
        EXPECT_TRUE(service.waitForRequests(kListPath, 2));
        // Both spinners have to stop, not just the one on the visible page, because the tests read
        // the records of the second page without opening it first.
        EXPECT_TRUE(runUntil([&] {
            for (const auto& page : home->viewControllers())
                if (std::static_pointer_cast<RefreshTableViewController>(page)->activityIndicatorView()->isAnimating())
                    return false;
            return true;
        }));
        settle();
        return home;
    }

    static std::shared_ptr<LumoAssessmentListPageViewController> pageOf(
        const LumoAssessmentHomeListViewController& home, std::size_t index)
    {
        // An index out of range throws through at(), while a page of another class gives null.
        return std::dynamic_pointer_cast<LumoAssessmentListPageViewController>(home.viewControllers().at(index));
    }

    // Taps the card of the row on the page, as the user would.
    void tapCard(LumoAssessmentHomeListViewController& home, long index, long row)
    {
        // The page is brought into view first and given time to arrive, since the tap goes to the
        // cell on the screen.
        home.gotoPageIndex(index);
        advance(1);
        settle();
        auto page = pageOf(home, std::size_t(index));
        auto cell = page->tableView()->cellForRow({0, row});
        // A fatal check in a helper leaves just the helper. The test that called it goes on, and
        // its next check on the top screen then fails too.
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tap(*cell));
        advance(1);
        settle();
    }

    // Takes the answer by value and changes the copy, so the same type can be put on every item
    // without touching the caller's page.
    static Json withOpenType(Json answer, long long openType)
    {
        for (auto& element : answer["result"])
            element["openType"] = openType;
        return answer;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(AssessmentHomeTest, TheHomeShowsBothPagesUnderTheSegments)
{
    auto home = openHome(page(1, 3), page(20, 2));
    EXPECT_THAT(home->segmentedItems(), ::testing::ElementsAre("所有测评", "我参与的"));
    EXPECT_THAT(home->pageCodes(),
        ::testing::ElementsAre("FUN_CONFIG_ASSESSMENT", "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_MY_PARTICIPATE"));
    ASSERT_EQ(home->viewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoAllAssessmentListViewController>(home->viewControllers()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoMyJoinAssessmentListViewController>(home->viewControllers()[1]));
    EXPECT_DOUBLE_EQ(home->segmentedControl()->frame().width(), 200);
    // The two pages have different numbers of items, so equal counts or swapped ones would reveal
    // that an answer reached the wrong list.
    EXPECT_EQ(pageOf(*home, 0)->assessmentInfos().size(), 3u);
    EXPECT_EQ(pageOf(*home, 1)->assessmentInfos().size(), 2u);
    // Made by class name, as the code-to-screen registry makes it.
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoAssessmentHomeListViewController>(
        LumoPageFactory::screenWithClassName("LumoAssessmentHomeListViewController")));
}

TEST_F(AssessmentHomeTest, ATapOpensTheIntroductionOnTheFirstPageAndTheReportOnTheSecond)
{
    // The page decides what opens and the record's openType does not: the four values, 0 and 7
    // among them, have to give the same screens.
    for (const long long openType : {0LL, 1LL, 2LL, 7LL}) {
        SCOPED_TRACE(openType);
        // The arguments are collected across screens. They are cleared in each round because
        // exactly one report is expected below.
        reportArguments.clear();
        auto home = openHome(withOpenType(page(1, 3), openType), withOpenType(page(20, 2), openType));
        tapCard(*home, 0, 1);
        auto introduction
            = std::dynamic_pointer_cast<LumoAssessmentIntroductionViewController>(navigation_->topViewController());
        ASSERT_TRUE(introduction);
        // The introduction has to receive the record of the tapped row, which is row 1 of the
        // first page and so item 2.
        EXPECT_EQ(introduction->model, pageOf(*home, 0)->assessmentInfoAt(1));
        EXPECT_TRUE(reportArguments.empty());
        // Back to the home, as the second tap needs it on top again.
        navigation_->popViewController(false);
        settle();

        tapCard(*home, 1, 1);
        ASSERT_TRUE(std::dynamic_pointer_cast<ReportStandIn>(navigation_->topViewController()));
        ASSERT_EQ(reportArguments.size(), 1u);
        // Row 1 of a page that starts at 20 is item 21, whose exam id is 521. Both ids have to
        // reach the report, and nothing else may.
        EXPECT_EQ(reportArguments[0], (Json{{"assessmentId", 21}, {"examId", 521}}));
    }
}

TEST_F(AssessmentHomeTest, BackReturnsThePagerToTheFirstPageThenPops)
{
    auto home = openHome(page(1, 3), page(20, 2));
    home->gotoPageIndex(1);
    advance(1);
    // One page is as wide as the screen, so the second page starts at an offset of exactly one
    // screen width.
    EXPECT_DOUBLE_EQ(home->scrollView()->contentOffset().x, kit::Screen::main().size().width);
    std::optional<double> offsetWhenPopped;
    kit::Button back;
    home->clickBackBarButtonItem(back);
    // The offset is read straight after the click and before the clock moves. It has to be 0
    // already, so the pager is put back at once and not by an animation that would run while the
    // home is being popped.
    offsetWhenPopped = home->scrollView()->contentOffset().x;
    advance(1);
    settle();
    EXPECT_EQ(offsetWhenPopped, 0);
    EXPECT_EQ(home->scrollView()->contentOffset(), (kit::Point{0, 0}));
    // Just the root screen is left, so a single press of back leaves the home even from the second
    // page.
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

TEST_F(AssessmentHomeTest, PicturesOfBothPages)
{
    // The items are chosen to show the variants of the card side by side: with a cover and three
    // paragraphs, with text alone, and with an empty description and no participants.
    auto all = Json{{"flag", true},
        {"result", {item(1, "领导力360度测评", "了解你在团队中的领导风格与影响力。\n\n从沟通、决策、激励三个维度给出建议。\n第三行不会显示",
                        true, 1286),
                       item(2, "职业性格测评", "十五分钟认识自己的职业性格。", false, 342),
                       item(3, "沟通能力自测", "", false, 0)}}};
    auto joined = Json{{"flag", true},
        {"result", {item(1, "领导力360度测评", "了解你在团队中的领导风格与影响力。\n从沟通、决策、激励三个维度给出建议。", true, 1286),
                       item(4, "时间管理测评", "你的时间都去哪儿了？", false, 58)}}};
    auto home = openHome(all, joined);
    // Let the covers load.
    ASSERT_TRUE(runUntil([&] { return service.count(kCoverPath) >= 1; }));
    settle();
    // The snapshots are kept for looking at. No pixel is compared here, so a change in their look
    // does not fail the test.
    keepSnapshot("assessment-home-all.png");
    home->gotoPageIndex(1);
    advance(1);
    settle();
    keepSnapshot("assessment-home-joined.png");
}

} // namespace
} // namespace assessmenttest
