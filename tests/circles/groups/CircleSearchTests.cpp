// The circle search: the entry hands its kind and circle to each result list; the results of
// "group", "subject" and any other kind, searchId only for a circle other than 0 and the kind
// always sent; paging (appending, an empty further page, a failed one that skips nothing); taps
// on a circle and a topic; the category grid and its tiles.
#include "tests/circles/groups/CircleDetailTest.h"

#include "circles/groups/circles/LumoCategoryCollectionViewCell.h"
#include "circles/groups/circles/LumoCirclesJionGroupViewController.h"
#include "circles/groups/circles/LumoCirclesOfJoinCell.h"
#include "circles/groups/circles/LumoCirclesSearchCategoryCell.h"
#include "circles/groups/circles/LumoCirclesSearchViewController.h"
#include "circles/groups/circles/LumoCirclesSubjectSearchViewController.h"
#include "foundations/circles/LumoCirclesSubjectsCell.h"

#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "platform/kit/Label.h"
#include "platform/kit/text/SearchBar.h"

#include <gmock/gmock.h>

namespace circletest {
namespace driver = kit::testing;
namespace {

constexpr const char* kSearchCategoriesPath = "community/groupCategories";

// Entry i gets the id 40 + i and a name that differs from its title, so a test can tell which of
// the two a screen shows. The third entry is id 43, name "分类名3", title "分类3". A count of 0 gives
// an empty array, not null.
Json searchCategories(int count)
{
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back(Json{{"id", 40 + i}, {"name", "分类名" + std::to_string(i)}, {"title", "分类" + std::to_string(i)}});
    return list;
}

class CircleSearchTest : public CircleDetailTest {
protected:
    void SetUp() override
    {
        CircleDetailTest::SetUp();
        // Two rows on page 1, one on page 2, none after; circles for "group", topics otherwise.
        service.on("GET", kDetailSearchPath, [](const testsupport::RecordedRequest& request) {
            // std::stoi throws on an empty or non-numeric value, so each search request has to
            // carry a numeric page.
            const int page = std::stoi(request.param("page"));
            // Page 1 is already shorter than the page size of 10 that the list asks for. A list
            // that took a short page for the last one would never reach page 2.
            const int rows = page == 1 ? 2 : page == 2 ? 1 : 0;
            Json result = Json::array();
            for (int i = 0; i < rows; ++i) {
                // The ids stay unique across pages because a page has at most two rows: page 1
                // gives 10 and 11, page 2 gives 20.
                const long long id = page * 10 + i;
                // Only "group" gets circles. A missing or empty kind gets topics too, so a search
                // without a kind is answered with two rows and the list itself has to leave them
                // out.
                result.push_back(request.param("searchFlag") == "group" ? circle(id, "圈子" + std::to_string(id))
                                                                       : detailTopic(id, "话题" + std::to_string(id)));
            }
            return testsupport::Reply::json(answer(result));
        });
    }

    // The entry as the mediator makes it for the parameters, searching for the text.
    std::shared_ptr<LumoCirclesSubjectSearchViewController> search(const Json& params, const std::string& text)
    {
        // The mediator hands back a general screen. If it made another class the cast gives
        // nullptr, which is returned so that the test can stop at its own assertion.
        entry_ = std::dynamic_pointer_cast<LumoCirclesSearchViewController>(
            LumoViewControllerMediator::shareInstance().mediator_viewControllerForSearchViewWithInfo(params));
        if (!entry_)
            return nullptr;
        // The entry is put on screen before its bar is used, because the search pushes the result
        // list onto this navigation stack, and the last line here reads it from there.
        navigation_ = present(entry_);
        auto bar = entry_->searchBar();
        if (!bar)
            return nullptr;
        bar->setText(text);
        // The search button's handler is called directly, with the text already in the bar. The
        // handler empties the field, so the text has to be set again for another search.
        entry_->searchBarSearchButtonClicked(*bar);
        EXPECT_TRUE(bar->text().empty()) << "the field is emptied";
        driver::settle();
        // The result list is expected on top of the stack. Any other class there gives nullptr, so
        // callers that use the list check it or wait on its contents.
        return std::dynamic_pointer_cast<LumoCirclesSubjectSearchViewController>(navigation_->viewControllers().back());
    }

    // Counts what the table shows in its only checked section, not what the list holds, so rows
    // that were received but not displayed do not count.
    static long rows(LumoCirclesSubjectSearchViewController& list) { return list.tableView()->numberOfRows(0); }

    // Asks for the next page as a pull at the bottom would, without scrolling. The answer arrives
    // later, so callers wait for the request or for its rows before they check anything.
    void pullUp(LumoCirclesSubjectSearchViewController& list)
    {
        list.reloadTableViewDataSourceIsLoadMore(true);
    }

    // Kept because the category grid belongs to the entry, not to the result list that search()
    // returns. The grid test sets it without going through search().
    std::shared_ptr<LumoCirclesSearchViewController> entry_;
};

TEST_F(CircleSearchTest, EachKindGetsItsRowsAndTheCircleOnlyWhenNotZero)
{
    struct Case {
        Json params;
        const char* flag;
        const char* searchId; // nullptr: not sent
        long rows;
    };
    // An absent groupId and a groupId of 0 must both leave searchId out. The last case names no
    // kind: the flag goes out empty and no row is shown, although the service answers page 1 with
    // two topics.
    const Case cases[] = {
        {{{"searchFlag", "subject"}, {"groupId", 5}}, "subject", "5", 2},
        {{{"searchFlag", "group"}}, "group", nullptr, 2},
        {{{"searchFlag", "group"}, {"groupId", 0}}, "group", nullptr, 2},
        {{{"groupId", 0}}, "", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.dump());
        // Requests add up over the cases, so each case waits for one more than were there before
        // it. A fixed number would be met by an earlier case's request.
        const std::size_t before = service.count(kDetailSearchPath);
        // The text holds spaces and an ampersand. Sent unescaped, the ampersand would end the
        // value early and the key would read back as "质量 " only.
        auto list = search(c.params, "质量 & 安全");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(service.waitForRequests(kDetailSearchPath, before + 1, 5));
        // The wait above ends when the request arrives, not when its answer has been handled. The
        // case that expects 0 rows would pass too early without this.
        drain();
        EXPECT_EQ(list->title(), "质量 & 安全");
        const auto request = service.last(kDetailSearchPath);
        EXPECT_EQ(request.param("searchKey"), "质量 & 安全");
        EXPECT_EQ(request.param("page"), "1");
        EXPECT_EQ(request.param("pageSize"), "10");
        // The raw query is searched because an empty value has to be told apart from a missing
        // key, as in the last case, where the flag is "".
        EXPECT_NE(request.query.find("searchFlag="), std::string::npos) << "the kind is always sent";
        EXPECT_EQ(request.param("searchFlag"), c.flag);
        // Comparing two booleans checks both directions: searchId must be there when a value is
        // expected and must be absent when none is.
        EXPECT_EQ(request.query.find("searchId=") != std::string::npos, c.searchId != nullptr);
        if (c.searchId) {
            EXPECT_EQ(request.param("searchId"), c.searchId);
        }
        EXPECT_EQ(rows(*list), c.rows);
        if (std::string(c.flag) == "group") {
            // Two of the cases search for circles, one after the other. Exactly two cells each
            // time means that the cells of the earlier list are no longer found.
            const auto cells = driver::findAllOf<LumoCirclesOfJoinCell>();
            ASSERT_EQ(cells.size(), 2u);
            EXPECT_EQ(cells[0]->cellType(), LumoCirclesOfJoinCell::kCellTypeJoinable);
            EXPECT_EQ(cells[0]->reuseIdentifier(), "groupCell");
            // The row height has to come from the same calculation as the cell's own, fed with the
            // record that the cell shows, or the contents would not fit the row.
            EXPECT_DOUBLE_EQ(list->tableView()->rectForRow({0, 0}).height(),
                LumoCirclesOfJoinCell::getCellHeightWithInfo(*cells[0]->info()));
        } else if (std::string(c.flag) == "subject") {
            const auto cards = driver::findAllOf<LumoCirclesSubjectsCell>();
            ASSERT_EQ(cards.size(), 2u);
            EXPECT_EQ(cards[0]->reuseIdentifier(), "CirclesSubjectSearchViewController");
            EXPECT_FALSE(cards[0]->delegate()->answersDidClickedComment());
        }
    }
    // An empty text is sent as it is.
    const std::size_t sent = service.count(kDetailSearchPath);
    search({{"searchFlag", "subject"}}, "");
    ASSERT_TRUE(service.waitForRequests(kDetailSearchPath, sent + 1, 5));
    EXPECT_NE(service.last(kDetailSearchPath).query.find("searchKey="), std::string::npos);
    EXPECT_EQ(service.last(kDetailSearchPath).param("searchKey"), "");
}

// The requests run through pages 1, 2, 2 and 3. The page may move on only after an answer with
// rows has arrived, and the waits for 2, 3 and 4 requests count from the start of the test.
TEST_F(CircleSearchTest, FurtherPagesAppendAndAFailedOneSkipsNothing)
{
    auto list = search({{"searchFlag", "subject"}, {"groupId", 5}}, "质量");
    ASSERT_TRUE(settleUntil([&] { return list->topics().size() == 2; }));

    // A further page that fails is asked for again.
    service.on("GET", kDetailSearchPath, testsupport::Reply::withStatus(500));
    pullUp(*list);
    ASSERT_TRUE(service.waitForRequests(kDetailSearchPath, 2, 5));
    EXPECT_EQ(service.last(kDetailSearchPath).param("page"), "2");
    drain();
    EXPECT_EQ(list->topics().size(), 2u);
    advance(3);

    // Only page 2 has a topic here. A list that had wrongly moved on to page 3 would get an empty
    // page and stay at two topics.
    service.on("GET", kDetailSearchPath, [](const testsupport::RecordedRequest& request) {
        const int page = std::stoi(request.param("page"));
        return testsupport::Reply::json(
            answer(page == 2 ? Json::array({detailTopic(20, "话题20")}) : Json::array()));
    });
    pullUp(*list);
    ASSERT_TRUE(service.waitForRequests(kDetailSearchPath, 3, 5));
    EXPECT_EQ(service.last(kDetailSearchPath).param("page"), "2") << "not page 3";
    ASSERT_TRUE(settleUntil([&] { return list->topics().size() == 3; }));
    // The new topic goes to the end, after 10 and 11 from page 1.
    EXPECT_EQ(list->topics().back()->title.str(), "话题20");

    // An empty further page says so.
    pullUp(*list);
    ASSERT_TRUE(service.waitForRequests(kDetailSearchPath, 4, 5));
    EXPECT_EQ(service.last(kDetailSearchPath).param("page"), "3");
    // The message is awaited and not the number of topics, because that is 3 both before and after
    // the empty page.
    ASSERT_TRUE(settleUntil([] { return ::testing::Value(messages(), ::testing::Contains("无更多内容")); }));
    EXPECT_EQ(list->topics().size(), 3u);
}

TEST_F(CircleSearchTest, ACircleOpensItsDetailAndATopicItsDetail)
{
    standIn("LumoCirclesDetailViewController");
    standIn(LumoCirclesSubjectSearchViewController::kTopicDetailClassName);
    auto circles = search({{"searchFlag", "group"}}, "圈");
    ASSERT_TRUE(settleUntil([&] { return circles->circles().size() == 2; }));
    auto cells = driver::findAllOf<LumoCirclesOfJoinCell>();
    ASSERT_FALSE(cells.empty());
    ASSERT_TRUE(driver::tap(*cells.front(), {100, 20}));
    ASSERT_TRUE(settleUntil([&] { return made.size() == 1; }));
    EXPECT_EQ(made[0]->name, "LumoCirclesDetailViewController");
    // The expected id is read from the tapped cell, so the check holds whichever cell the search
    // of the screen returns first.
    EXPECT_EQ(made[0]->arguments["info"]["groupId"], cells.front()->info()->groupId.integerValue());

    auto topics = search({{"searchFlag", "subject"}}, "话题");
    ASSERT_TRUE(settleUntil([&] { return topics->topics().size() == 2; }));
    auto cards = driver::findAllOf<LumoCirclesSubjectsCell>();
    ASSERT_FALSE(cards.empty());
    ASSERT_TRUE(driver::tap(*cards.front()));
    ASSERT_TRUE(settleUntil([&] { return made.size() == 2; }));
    EXPECT_EQ(made[1]->name, LumoCirclesSubjectSearchViewController::kTopicDetailClassName);
    // The whole argument object is compared, so an additional argument fails the test just as a
    // missing one does.
    EXPECT_EQ(made[1]->arguments,
        (Json{{"subjectId", cards.front()->info()->subjectId.integerValue()}, {"viewType", 0}}));
}

TEST_F(CircleSearchTest, TheCategoryGridAsOneRow)
{
    struct Case {
        int count;
        double height;
    };
    // The heights fit 10 + 54 * (count / 3 + 1) in whole numbers: 0 and 2 tiles give 64, 3 give
    // 118 and 7 give 172. A count that fills its last row exactly still has one more row in its
    // height.
    for (const Case& c : {Case{0, 64}, Case{2, 64}, Case{3, 118}, Case{7, 172}})
        EXPECT_DOUBLE_EQ(LumoCirclesSearchCategoryCell::setCellHeightWithInfo(searchCategories(c.count)), c.height) << c.count;

    service.on("GET", kSearchCategoriesPath, testsupport::Reply::json(answer(searchCategories(7))));
    entry_ = std::dynamic_pointer_cast<LumoCirclesSearchViewController>(
        LumoViewControllerMediator::shareInstance().mediator_viewControllerForSearchViewWithInfo({{"searchFlag", "group"}}));
    // The width of 375 is fixed because the tile width checked below is worked out from it.
    navigation_ = present(entry_, {375, 667});
    drain();
    EXPECT_EQ(service.count(kSearchCategoriesPath), 0u) << "nothing loads the grid";
    EXPECT_EQ(entry_->tableView()->numberOfRows(0), 0);

    // Showing the entry does not fetch the categories, so the test asks for them itself. The table
    // then goes from no row to a single one that holds all the tiles.
    entry_->requestData();
    ASSERT_TRUE(settleUntil([&] { return entry_->tableView()->numberOfRows(0) == 1; }));
    EXPECT_EQ(service.last(kSearchCategoriesPath).param("userId"), std::to_string(kCircleUser));
    EXPECT_DOUBLE_EQ(entry_->tableView()->rectForRow({0, 0}).height(), 172);
    auto tiles = driver::findAllOf<LumoCategoryCollectionViewCell>();
    ASSERT_EQ(tiles.size(), 7u);
    EXPECT_EQ(tiles[2]->label()->text(), "分类3") << "the grid shows the title";
    // A third of the width less 10 is 115. The tile height of 44 and a gap of 10 make up the 54
    // that each further line of tiles adds to the row.
    EXPECT_DOUBLE_EQ(tiles[0]->frame().width(), 375.0 / 3 - 10);
    EXPECT_DOUBLE_EQ(tiles[0]->frame().height(), 44);
    EXPECT_DOUBLE_EQ(tiles[0]->frame().y(), 10);
    EXPECT_EQ(tiles[0]->label()->textColor(), graphics::Color::rgb(153, 153, 153));
    EXPECT_EQ(tiles[0]->label()->backgroundColor(), graphics::Color::rgb(238, 238, 238));

    ASSERT_TRUE(driver::tap(*tiles[2]));
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    auto category = std::dynamic_pointer_cast<LumoCirclesJionGroupViewController>(navigation_->viewControllers().back());
    ASSERT_NE(category, nullptr);
    // Tile 2 is the third category, so its id is 40 + 3. The tile shows the title but the opened
    // list is headed with the name, which is why the two differ in the test data.
    EXPECT_EQ(category->categoryId.integerValue(), 43);
    EXPECT_EQ(category->titleName.str(), "分类名3") << "titled with the name";

    // A failed request leaves the grid as it was.
    service.on("GET", kSearchCategoriesPath, testsupport::Reply::withStatus(500));
    entry_->requestData();
    ASSERT_TRUE(service.waitForRequests(kSearchCategoriesPath, 2, 5));
    // The array holds seven entries before the failure as well, so the failed answer has to be
    // handled first for the check below to mean anything.
    drain();
    EXPECT_EQ(entry_->categoryArray.size(), 7u);
}

} // namespace
} // namespace circletest
