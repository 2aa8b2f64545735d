// The famous-teacher list, its search and result list against the fake learning service: what
// they ask for, the rows, the count line, the detail page a tap opens, and what failed answers
// leave on screen.
#include "foundations/themes/LumoFamousTeacherCell.h"
#include "foundations/themes/LumoFamousTeacherSearchResultViewController.h"
#include "foundations/themes/LumoFamousTeacherSearchViewController.h"
#include "foundations/themes/LumoFamousTeacherViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEmptyViewController.h"
#include "app/config/LumoEntranceConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/session/LoginResultInfo.h"
#include "tests/api/ApiTest.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/RefreshControl.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/SearchBar.h"
#include "platform/kit/text/TextField.h"

#include <gmock/gmock.h>

using foundation::Json;
using testsupport::Reply;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
namespace driver = kit::testing;

namespace {

// Teacher screens are opened in a navigation stack of fixed size and driven by taps, typing and
// drags, while a fake service answers one path for both the plain list and the search. A test sets
// the answer first, then opens the screen, waits for the request or the rows, and lets the kit
// settle before it reads the table or the overlay messages. The rows and the page number of the
// list page are the state that paging, refreshing and failing are judged by.
constexpr const char* kListPath = "teacher/list";

// Ids and names count up from first, so ("老师", 11, 3) gives 老师11 to 老师13. The label holds two tags
// joined by a comma, which the detail test counts. size is sent as given and not derived from
// count.
Json teachersPage(const std::string& prefix, int first, int count, int size = 0)
{
    Json result = Json::array();
    for (int i = first; i < first + count; ++i)
        result.push_back({{"id", i}, {"name", prefix + std::to_string(i)}, {"description", "讲师"},
            {"label", "安全,管理"}});
    return {{"flag", true}, {"msg", ""}, {"result", result}, {"size", size}};
}

class FamousTeacherListTest : public apitest::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // Organisation 5 and user 7 are set before any screen opens, as each is sent along with
        // the list request.
        chooseOrganisation(5);
        LoginResultInfo::sharedLoginResult()->userId = 7;
    }

    // Puts the screen at the root of a new stack, replacing the one held before, and returns it
    // with its own type. The width of 375 is what the header frames in the search test are worked
    // out from.
    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen)
    {
        navigation = std::make_shared<LumoBaseNavigationController>(screen);
        show(navigation, {375, 667});
        return screen;
    }

    void waitForRequests(std::size_t count)
    {
        // The count covers all requests for the path since the test began, so a caller waiting for
        // a new one passes the old count plus one. It shows that a request arrived, not that its
        // answer has been handled.
        EXPECT_TRUE(runUntil([&] { return service.count(kListPath) >= count; }, 10)) << "no request";
    }

    // Waits until the list has no load running: indicator, pull-down control and footer idle.
    bool loadingEnds(RefreshTableViewController& list)
    {
        // A load may show in either control, so both have to be idle. Settling inside the
        // condition lets pending layout and animations finish before each look.
        return runUntil([&] {
            driver::settle();
            return !list.activityIndicatorView()->isAnimating() && !list.pullToRefreshControl()->isRefreshing();
        }, 10);
    }

    static std::vector<std::string> names(const LumoFamousTeacherListPage& list)
    {
        std::vector<std::string> out;
        for (const auto& info : list.teacherInfos())
            out.push_back(info->name.str());
        return out;
    }

    static kit::ViewController* top() { return driver::topViewController(); }

    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(FamousTeacherListTest, TheRegistryMakesTheListWhichPagesTenAtATime)
{
    // The answer depends on the page asked for: ten teachers for page 1 and three for any other,
    // so the row count tells which pages have arrived.
    service.on("GET", kListPath, [](const testsupport::RecordedRequest& request) {
        return Reply::json(request.param("page") == "1" ? teachersPage("老师", 1, 10) : teachersPage("老师", 11, 3));
    });
    // The screen is made from its module code, not constructed here, so the entry in the entrance
    // table is tested too.
    auto made = LumoEntranceConfig().viewControllerByModuleCode("FUN_STUDY_COURSE_PAGE_SHOTCUT_MSB");
    auto list = std::dynamic_pointer_cast<LumoFamousTeacherViewController>(made);
    ASSERT_NE(list, nullptr);
    open(list);
    waitForRequests(1);
    ASSERT_TRUE(runUntil([&] { return list->teacherInfos().size() == 10; }));
    const auto first = service.last(kListPath);
    EXPECT_EQ(first.param("orgId"), "5");
    EXPECT_EQ(first.param("userId"), "7");
    EXPECT_EQ(first.param("page"), "1");
    EXPECT_EQ(first.param("pageSize"), "10");
    // The raw query is searched as well, because an empty value alone would not show that the
    // parameter was sent by name.
    EXPECT_THAT(first.query, ::testing::HasSubstr("searchText=")) << "the list sends an empty search text";
    EXPECT_EQ(first.param("searchText"), "");
    EXPECT_EQ(list->tableView()->numberOfRows(0), 10);
    EXPECT_EQ(list->tableView()->separatorStyle(), kit::TableViewSeparatorStyle::None);

    list->reloadTableViewDataSourceIsLoadMore(true);
    waitForRequests(2);
    // 10 + 3 = 13 rows, and index 10 is the first teacher of page 2.
    ASSERT_TRUE(runUntil([&] { return list->teacherInfos().size() == 13; }));
    EXPECT_EQ(service.last(kListPath).param("page"), "2");
    EXPECT_EQ(names(*list)[10], "老师11") << "a further page is appended in server order";

    // Pulling down starts over at page 1.
    list->pullToRefresh();
    waitForRequests(3);
    // The list stood at 13, so a size of 10 can only be reached once the answer for page 1 has
    // replaced the rows.
    ASSERT_TRUE(runUntil([&] { return list->teacherInfos().size() == 10; }));
    EXPECT_EQ(service.last(kListPath).param("page"), "1");
}

TEST_F(FamousTeacherListTest, RowsAreTeacherCellsOfTheirOwnHeight)
{
    service.on("GET", kListPath, Reply::json(teachersPage("老师", 1, 2)));
    auto list = open(std::make_shared<LumoFamousTeacherViewController>());
    ASSERT_TRUE(runUntil([&] { return list->teacherInfos().size() == 2; }));
    driver::settle();
    auto& table = *list->tableView();
    // A cell built from the same record gives the expected height, so the check follows the cell's
    // layout and needs no fixed number.
    const LumoFamousTeacherCell expected(*list->teacherInfos()[0]);
    EXPECT_EQ(table.rectForRow({0, 0}).height(), expected.frame().height());
    EXPECT_NE(driver::findText("老师1"), nullptr);
    EXPECT_NE(driver::findText("老师2"), nullptr);
}

TEST_F(FamousTeacherListTest, LoadingPastTheLastPageSaysThereIsNoMore)
{
    service.on("GET", kListPath, [](const testsupport::RecordedRequest& request) {
        // Page 2 is a successful answer with no rows, which is reported to the user and is not
        // treated as a failure.
        return Reply::json(request.param("page") == "1" ? teachersPage("老师", 1, 10) : teachersPage("老师", 0, 0));
    });
    auto list = open(std::make_shared<LumoFamousTeacherViewController>());
    ASSERT_TRUE(runUntil([&] { return list->teacherInfos().size() == 10; }));
    list->reloadTableViewDataSourceIsLoadMore(true);
    waitForRequests(2);
    ASSERT_TRUE(runUntil([&] { return driver::overlayTexts() == std::vector<std::string>{"无更多内容"}; }));
    EXPECT_EQ(list->teacherInfos().size(), 10u);
    // The number goes on only with a page that has rows; staying at 1 means that the next load
    // asks for page 2 again.
    EXPECT_EQ(list->pageNumber(), 1) << "the empty page is asked for again next time";
}

TEST_F(FamousTeacherListTest, ATapOpensTheDetailPageOrTheEmptyScreenUntilItExists)
{
    service.on("GET", kListPath, Reply::json(teachersPage("老师", 1, 2)));
    auto list = open(std::make_shared<LumoFamousTeacherViewController>());
    ASSERT_TRUE(runUntil([&] { return list->teacherInfos().size() == 2; }));
    driver::settle();

    // No maker has been set for the detail class yet, so the tap has to lead to the empty screen.
    ASSERT_TRUE(driver::tapText("老师2"));
    driver::settle();
    EXPECT_NE(dynamic_cast<LumoEmptyViewController*>(top()), nullptr);
    // Back to the list without animation, so that the second tap starts from the same place and
    // the stack count below is not raised by the empty screen.
    navigation->popViewController(false);
    driver::settle();

    Json handed;
    // From here on the detail class name has a maker. It keeps the arguments it was given and
    // returns a plain controller, so what the list hands over can be checked without a real detail
    // page.
    LumoScreenMakers::setScreenMaker(LumoFamousTeacherListPage::kDetailsClassName, [&](const Json& arguments) {
        handed = arguments;
        return std::make_shared<kit::ViewController>();
    });
    ASSERT_TRUE(driver::tapText("老师1"));
    driver::settle();
    // The teacher travels as JSON under teacherInfo and is read back into a record here. The tags
    // must survive the trip: 安全,管理 gives two.
    const LumoFamousTeacherInfo received(handed["teacherInfo"]);
    EXPECT_EQ(received.id.integerValue(), 1);
    EXPECT_EQ(received.name.str(), "老师1");
    ASSERT_TRUE(received.tagNames);
    EXPECT_EQ(received.tagNames->size(), 2u);
    // The list and the detail screen.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_FALSE(list->tableView()->indexPathForSelectedRow()) << "the row is deselected";
}

TEST_F(FamousTeacherListTest, TheSearchItemLeadsToTheSearchAndItsResults)
{
    // The search text decides the answer, so three rows with the prefix 王老师 can only come from a
    // request that carried 王.
    service.on("GET", kListPath, [](const testsupport::RecordedRequest& request) {
        if (request.param("searchText") == "王")
            return Reply::json(teachersPage("王老师", 1, 3, 3));
        return Reply::json(teachersPage("老师", 1, 10));
    });
    auto list = open(std::make_shared<LumoFamousTeacherViewController>());
    ASSERT_TRUE(runUntil([&] { return list->teacherInfos().size() == 10; }));
    auto* item = driver::findTag(int(LumoFamousTeacherViewController::kSearchItemType));
    ASSERT_NE(item, nullptr) << "the search item";
    ASSERT_TRUE(driver::tap(*item));
    driver::settle();
    auto* search = dynamic_cast<LumoFamousTeacherSearchViewController*>(top());
    ASSERT_NE(search, nullptr);
    ASSERT_NE(search->searchBar(), nullptr);
    EXPECT_EQ(search->searchBar()->placeholder(), "输入关键字");

    // The field is tapped first because typing goes to whatever has the focus; the return key then
    // starts the search.
    ASSERT_TRUE(driver::tap(*search->searchBar()->searchField()));
    ASSERT_TRUE(driver::type("王"));
    ASSERT_TRUE(driver::pressReturn());
    driver::settle();
    auto* results = dynamic_cast<LumoFamousTeacherSearchResultViewController*>(top());
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->title(), "王");
    // The list behind made the first request, so the second one belongs to the results.
    waitForRequests(2);
    ASSERT_TRUE(runUntil([&] { return results->teacherInfos().size() == 3; }));
    driver::settle();
    const auto request = service.last(kListPath);
    EXPECT_EQ(request.param("searchText"), "王");
    EXPECT_EQ(request.param("page"), "1");
    EXPECT_EQ(request.param("pageSize"), "10");
    EXPECT_EQ(request.param("orgId"), "5");
    EXPECT_EQ(request.param("userId"), "7");
    EXPECT_EQ(search->searchBar()->text(), "") << "the bar is emptied after a search";

    const auto& header = results->tableView()->tableHeaderView();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->frame(), (kit::Rect{0, 0, 375, 30}));
    EXPECT_EQ(header->backgroundColor(), graphics::Color::rgb(239, 239, 239));
    auto* label = driver::findOf<kit::Label>(header.get());
    ASSERT_NE(label, nullptr);
    // The label is inset by 15 on both sides: 375 - 2 × 15 = 345.
    EXPECT_EQ(label->frame(), (kit::Rect{15, 0, 345, 30}));
    const auto& text = *label->attributedText();
    EXPECT_EQ(text.string(), "共搜索到3个名师");
    EXPECT_EQ(text.attributesAt(0).foregroundColor, graphics::Color::rgb(51, 51, 51));
    // Positions count characters from 0: 共搜索到 fills 0 to 3, the count 3 is at 4 and 个 at 5. With a
    // count of two digits, position 5 would still be part of the number.
    EXPECT_EQ(text.attributesAt(4).foregroundColor, graphics::Color::rgb(187, 187, 187)) << "the count in light grey";
    EXPECT_EQ(text.attributesAt(5).foregroundColor, graphics::Color::rgb(51, 51, 51));
    EXPECT_EQ(text.attributesAt(4).font, graphics::Font::system(12));
}

TEST_F(FamousTeacherListTest, WithoutSearchTextNothingIsAskedAndTheListIsEmpty)
{
    // A default-made text stands for no search text at all, which differs from the empty text used
    // further down. The load still has to end, or the screen would keep its indicator running.
    auto results = open(LumoFamousTeacherSearchResultViewController::initWithSearchText(foundation::Text()));
    ASSERT_TRUE(loadingEnds(*results));
    driver::settle();
    EXPECT_EQ(service.count(kListPath), 0u);
    EXPECT_TRUE(results->teacherInfos().empty());
    EXPECT_FALSE(results->noContentImageView()->isHidden()) << "the empty state";

    // An empty text is a search for everything.
    auto empty = LumoFamousTeacherSearchResultViewController::initWithSearchText(foundation::Text(""));
    navigation->pushViewController(empty, false);
    // The first screen sent nothing, so one request in total is the one from this second screen.
    waitForRequests(1);
    EXPECT_THAT(service.last(kListPath).query, ::testing::HasSubstr("searchText="));
}

// Every failed answer ends the load, keeps the rows shown and shows only the network core's own
// message, for the list and for the search results, on a refresh and on a further page.
TEST_F(FamousTeacherListTest, FailedAnswersEndTheLoadAndKeepTheRows)
{
    struct Case {
        const char* name;
        // Brings the failure about, either by changing what the service answers or by taking the
        // network away.
        std::function<void(testsupport::FakeService&)> fail;
        // The complete list of messages on screen, so a second message from the list itself would
        // fail the test.
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"flag false",
            [](testsupport::FakeService& s) {
                s.on("GET", kListPath, Reply::json({{"flag", false}, {"msg", "名师暂不可用"}}));
            },
            {"名师暂不可用"}},
        {"not JSON",
            [](testsupport::FakeService& s) { s.on("GET", kListPath, Reply::text("<html>busy</html>", "text/html")); },
            {LumoNetworkRequest::kCheckNetworkMessage}},
        {"time-out",
            [](testsupport::FakeService& s) { s.on("GET", kListPath, Reply::json(teachersPage("迟", 1, 1)).after(3)); },
            {LumoNetworkRequest::kTimeoutMessage}},
        {"no network",
            [](testsupport::FakeService&) { net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable); },
            {LumoNetworkRequest::kCheckNetworkMessage}},
    };
    // Two kinds of list times four failures make eight runs, each with a new screen.
    for (const bool searching : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (searching ? " (search)" : " (list)"));
            // The first page under the client's own idle time-out: only the time-out case's pages
            // run under a short one, so that an answer slowed by a busy machine never passes for one.
            core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
            // Clears what the previous run left in the kit. Reachability goes back to its probe as
            // well, since the no-network case had fixed it at NotReachable and the next first page
            // could not load.
            driver::resetKit();
            net::Reachability::shared().useProbe();
            // Replaces the failing answer of the previous case, so that each run begins with ten
            // good rows.
            service.on("GET", kListPath, Reply::json(teachersPage("老师", 1, 10, 10)));
            std::shared_ptr<LumoFamousTeacherListPage> list;
            if (searching)
                list = open(LumoFamousTeacherSearchResultViewController::initWithSearchText(foundation::Text("老")));
            else
                list = open(std::make_shared<LumoFamousTeacherViewController>());
            ASSERT_TRUE(runUntil([&] { return list->teacherInfos().size() == 10; }));
            ASSERT_TRUE(loadingEnds(*list));
            const auto before = names(*list);
            // The service keeps counting across the runs, so the requests of this one are measured
            // from here.
            const std::size_t sent = service.count(kListPath);

            // Shortened after the first page is in. The answer comes after 3 seconds against a
            // limit of 0.5, so the client gives up well before it arrives.
            if (c.name == std::string("time-out"))
                core().setTimeoutInterval(0.5);
            c.fail(service);
            // Dragging the table down by 200 and letting go starts the refresh the way a user
            // would.
            driver::drag(*list->tableView(), {0, 200}, true);
            // Without network nothing reaches the service.
            const bool reachesService = c.name != std::string("no network");
            if (reachesService)
                waitForRequests(sent + 1);
            ASSERT_TRUE(loadingEnds(*list));
            driver::settle();
            // The late answer holds one teacher named 迟1, so rows taken from it would show up in
            // this comparison.
            EXPECT_EQ(names(*list), before) << "a failed refresh keeps the rows";
            EXPECT_EQ(list->tableView()->numberOfRows(0), 10);
            EXPECT_THAT(driver::overlayTexts(), ElementsAreArray(c.messages));

            advance(5); // the message goes away
            list->reloadTableViewDataSourceIsLoadMore(true);
            // The refresh was request sent + 1, so the further page has arrived once the count is
            // above that; without network the count is left out. The page number must also be back
            // at 1 and the message on screen, because the arrival of the request alone does not
            // mean that its failure has been handled.
            ASSERT_TRUE(runUntil([&] {
                driver::settle();
                return (!reachesService || service.count(kListPath) > sent + 1) && list->pageNumber() == 1
                    && driver::overlayTexts().size() == c.messages.size();
            }, 10)) << "the failed further page leaves the page number";
            driver::settle();
            EXPECT_EQ(names(*list), before) << "a failed further page keeps the rows";
            EXPECT_THAT(driver::overlayTexts(), ElementsAreArray(c.messages));
            EXPECT_FALSE(list->activityIndicatorView()->isAnimating());
        }
    }
}

} // namespace
