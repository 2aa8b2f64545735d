// The case lists against the fake service: the organisation's cases and a circle's cases, page
// by page; the 116-point cards with their issue lines and pictures; a tap opening the case
// detail by the case's subject id; the maker by name.
#include "tests/circles/groups/CaseTest.h"

#include "circles/groups/cases/LumoCirclesCasesDetailViewController.h"
#include "circles/groups/cases/LumoCirclesMoreCasesCell.h"
#include "circles/groups/cases/LumoCirclesMoreCasesViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoBundleImage.h"

#include "ui/views/UIImageViewUrlString.h"

#include "platform/foundation/files/FileReader.h"
#include "platform/kit/NavigationController.h"

#include <gmock/gmock.h>

namespace circletest {
namespace driver = kit::testing;
namespace {

// Each test sets its routes on the fake service first, then calls open, which presents a list
// controller inside a navigation controller, and waits with settleUntil until caseDictionaries has
// the expected size. The recorded requests, the table and the cells are read after that wait,
// because the rows come from answers the list has to receive first. A route set after open could
// come too late for the first page. The dictionaries are built by caseDictionary, wrapped by
// answer, and the stack kept in navigation_ shows what a tap has pushed.
class CaseListTest : public CaseTest {
protected:
    std::shared_ptr<LumoCirclesMoreCasesViewController> open(long viewType, foundation::Number groupId = {})
    {
        auto list = std::make_shared<LumoCirclesMoreCasesViewController>();
        // Both properties are set before the list is presented, because presenting it is all a
        // test does to start the first request, and that request must already carry them.
        list->viewType = viewType;
        list->groupId = groupId;
        navigation_ = present(list, {375, 667});
        return list;
    }

    // Holds the stack of the list opened last; a further open replaces it.
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

// Case numbers count up from firstNo and subject ids are 9000 plus the number, so caseListPage(11,
// 3) gives cases 11 to 13 with ids 9011 to 9013 and continues caseListPage(1, 10) without overlap.
Json caseListPage(long long firstNo, int count)
{
    // Starting from an explicit array keeps a count of 0 an empty list instead of a null value.
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(caseDictionary(9000 + firstNo + i, firstNo + i));
    return list;
}

TEST_F(CaseListTest, EachListAsksForItsOwnCasesPageByPage)
{
    struct Case {
        const char* name;
        long viewType;
        const char* path;
        // The other list's route, which must stay unasked during the round.
        const char* otherPath;
    };
    const Case cases[] = {
        {"the organisation's cases", 0, kCaseListPath, kCircleCasesPath},
        {"a circle's cases", 1, kCircleCasesPath, kCaseListPath},
    };
    LoginResultInfo::sharedLoginResult()->authToken = "auth-77";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second round would still see the first round's requests to
        // discussCase/list, which is then the path that must have a count of 0.
        service.clearLog();
        // Page 1 is a full page of 10 and any other page a short one of 3, so the row count alone
        // tells which pages the list holds.
        service.on("GET", c.path, [](const testsupport::RecordedRequest& request) {
            return testsupport::Reply::json(answer(request.param("page") == "1" ? caseListPage(1, 10) : caseListPage(11, 3)));
        });
        // Both rounds pass group 12, so the empty groupId expected of the organisation's list
        // shows that the list leaves it out, not that it had none to send.
        auto list = open(c.viewType, 12);
        ASSERT_TRUE(settleUntil([&] { return list->caseDictionaries().size() == 10; }));
        const auto first = service.last(c.path);
        EXPECT_EQ(first.param("page"), "1");
        EXPECT_EQ(first.param("pageSize"), "10");
        if (c.viewType == 1) {
            EXPECT_EQ(first.param("groupId"), "12");
            EXPECT_EQ(first.param("XAuthToken"), "auth-77");
        } else {
            EXPECT_EQ(first.param("orgId"), "3");
            EXPECT_EQ(first.param("groupId"), "");
        }
        EXPECT_EQ(service.count(c.otherPath), 0u);

        // Loading more appends: 10 rows and the 3 of page 2 make 13.
        list->reloadTableViewDataSourceIsLoadMore(true);
        ASSERT_TRUE(settleUntil([&] { return list->caseDictionaries().size() == 13; }));
        EXPECT_EQ(service.last(c.path).param("page"), "2");
        // A pull starts over at page 1 and replaces the rows, so 13 fall back to 10 instead of
        // growing to 23.
        list->pullToRefresh();
        ASSERT_TRUE(settleUntil([&] { return list->caseDictionaries().size() == 10; }));
        EXPECT_EQ(service.last(c.path).param("page"), "1");
        EXPECT_EQ(list->title(), "更多案例");
    }
}

TEST_F(CaseListTest, CardsAre116PointsWithThePictureAboveTheIssueLine)
{
    Json page = Json::array({caseDictionary(9012, 12), caseDictionary(9013, 13)});
    // This case has no caseNo, which the issue line must show as number 0.
    page.push_back(Json{{"subjectId", 9020}, {"title", "没有期号"}, {"imgURL", ""}});
    service.on("GET", kCaseListPath, testsupport::Reply::json(answer(page)));
    auto list = open(0);
    ASSERT_TRUE(settleUntil([&] { return list->caseDictionaries().size() == 3; }));
    auto& table = *list->tableView();
    // Each case is a section of its own with one card; the 8 point header checked below is the gap
    // between cards.
    EXPECT_EQ(table.numberOfSections(), 3);
    // The height adds up from the frames checked below: 8 above the picture, 82 for the picture
    // and 26 for the issue line, which starts at 90.
    EXPECT_EQ(table.rectForRow({0, 0}).height(), 116);
    EXPECT_EQ(table.rectForHeader(1).height(), 8);
    EXPECT_EQ(table.separatorStyle(), kit::TableViewSeparatorStyle::None);

    std::vector<std::string> terms;
    // Three cards of 116 points with their gaps take about 370 of the 667 points, so all of them
    // have a cell on screen.
    for (auto* cell : driver::findAllOf<LumoCirclesMoreCasesCell>()) {
        // Frames are read right after this, so any pending layout has to run first.
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->reuseIdentifier(), "moreCasesIdentifier");
        EXPECT_EQ(cell->image()->frame(), (kit::Rect{8, 8, 375 - 16, 82}));
        EXPECT_EQ(cell->termLabel()->frame().y(), 90);
        EXPECT_EQ(cell->termLabel()->frame().x(), 8);
        EXPECT_EQ(cell->termLabel()->frame().height(), 26);
        // The right edge is checked, 8 points in from the screen's side, so the label's width may
        // follow its text.
        EXPECT_EQ(cell->awardsLabel()->frame().x() + cell->awardsLabel()->frame().width(), 375 - 8);
        // An empty address shows the placeholder at once, without asking for a picture.
        EXPECT_TRUE(cell->image()->image().samePixels(LumoBundleImage::named("image_placeholder")));
        terms.push_back(cell->termLabel()->text());
    }
    EXPECT_THAT(terms, ::testing::ElementsAre("第12期 >", "第13期 >", "第0期 >"));
}

TEST_F(CaseListTest, ATapOpensTheDetailOfTheCasesSubjectIdAndAMakerTakesTheArguments)
{
    service.on("GET", kCaseListPath, testsupport::Reply::json(answer(Json::array({caseDictionary(9012, 12)}))));
    // The detail pushed by the tap sends its own requests, so its routes are served before the
    // list opens.
    serveCase(caseDictionary(9012, 12));
    auto list = open(0);
    ASSERT_TRUE(settleUntil([&] { return list->caseDictionaries().size() == 1; }));
    auto* cell = driver::findOf<LumoCirclesMoreCasesCell>();
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver::tap(*cell));
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    auto detail = std::dynamic_pointer_cast<LumoCirclesCasesDetailViewController>(navigation_->viewControllers().back());
    ASSERT_TRUE(detail);
    // caseDictionary gives this case the record id 9012 + 5000 = 14012, so a mix-up of the two ids
    // would show here.
    EXPECT_EQ(detail->caseId.integerValue(), 9012) << "the subject id, not the record id";
    EXPECT_EQ(detail->caseNo, 12);
    ASSERT_TRUE(service.waitForRequests(kCaseDetailPath));
    EXPECT_EQ(service.last(kCaseDetailPath).param("caseId"), "9012");

    // The maker finds the class by name because CaseTest::SetUp has registered the case screens.
    // The screen is never presented; only the properties filled from the arguments are checked.
    auto made = std::dynamic_pointer_cast<LumoCirclesMoreCasesViewController>(
        LumoScreenMakers::makeScreen("LumoCirclesMoreCasesViewController", {{"viewType", 1}, {"groupId", 44}}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->viewType, 1);
    EXPECT_EQ(made->groupId.integerValue(), 44);
    auto madeDetail = std::dynamic_pointer_cast<LumoCirclesCasesDetailViewController>(LumoScreenMakers::makeScreen(
        "LumoCirclesCasesDetailViewController", {{"caseId", 9012}, {"caseNo", 12}, {"isShowHistoryCase", true}}));
    ASSERT_TRUE(madeDetail);
    EXPECT_EQ(madeDetail->caseId.integerValue(), 9012);
    EXPECT_EQ(madeDetail->caseNo, 12);
    EXPECT_TRUE(madeDetail->isShowHistoryCase);
}

TEST_F(CaseListTest, SnapshotOfTheOrganisationsCases)
{
    const auto read = foundation::FileReader::read(
        std::filesystem::path(LUMO_DEMO_PICTURES_DIR) / "pictures" / "cover-fire.png", 1 << 22);
    ASSERT_TRUE(read);
    // The real picture is served under the relative address that the first case carries as its
    // imgURL; the second case has none and keeps the placeholder.
    service.on("GET", "pictures/cover.png",
        testsupport::Reply::bytes(std::string(read.bytes->begin(), read.bytes->end()), "image/png"));
    Json page = Json::array({caseDictionary(9012, 12, "pictures/cover.png"), caseDictionary(9011, 11)});
    page[0]["winnersInfo"] = "一等奖：林晓雨";
    service.on("GET", kCaseListPath, testsupport::Reply::json(answer(page)));
    auto list = open(0);
    ASSERT_TRUE(settleUntil([&] { return list->caseDictionaries().size() == 2; }));
    auto cells = driver::findAllOf<LumoCirclesMoreCasesCell>();
    ASSERT_FALSE(cells.empty());
    // The first cell is the one with a picture to load; a snapshot taken earlier could catch it
    // without its picture.
    ASSERT_TRUE(settleUntil([&] { return !UIImageViewUrlString::isLoading(*cells.front()->image()); }));
    drain();
    ASSERT_TRUE(driver::keepSnapshot(home() / "case-list.png"));
}

} // namespace
} // namespace circletest
