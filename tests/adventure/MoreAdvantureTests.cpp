// "更多关卡" against the fake service: pages of game/getMyGames by pageNum, 92-point rows,
// the end of the list, pull-down starting over, the row's layout; a row opens the one-game
// details, which loads its own detail address; the details maker used by the course page.
#include "tests/adventure/AdvantureHomeTest.h"

#include "adventure/home/LumoAdvantureDetailsViewController.h"
#include "adventure/home/LumoAdvantureHeaderView.h"
#include "adventure/home/LumoMoreAdvantureCell.h"
#include "adventure/home/LumoMoreAdvantureViewController.h"
#include "adventure/records/LumoAdvantureInfo.h"

#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kit::testing;
using foundation::Json;

namespace advanturetest {
namespace {

// Gives the tests a list screen opened on a canned first page, plus helpers that answer further
// pages and read back what was asked and kept. The helpers work on the inherited service and
// navigation, so a test sets its replies through the same objects the screens use.
class MoreAdvantureTest : public AdvantureHomeTest {
protected:
    // Ids run from first to first + count - 1 and also appear in the names, so games(12, 10) ends
    // with 游戏21. A test can therefore tell from a name which page a row came from.
    static Json games(int first, int count)
    {
        // Starting from an explicit array keeps the result an empty list, not null, when count is
        // zero.
        auto result = Json::array();
        for (int i = first; i < first + count; ++i)
            result.push_back({{"gameId", i}, {"name", "游戏" + std::to_string(i)}, {"image", ""},
                {"description", "第" + std::to_string(i) + "个游戏"}});
        return Json{{"flag", true}, {"result", result}};
    }

    // The reply has to be registered before the screen is presented, because presenting starts the
    // first load. The request is awaited before the indicator, since an indicator that has not
    // started yet also counts as not animating.
    std::shared_ptr<LumoMoreAdvantureViewController> openList(const Json& first)
    {
        // Request counts in a test start from this list's own first page.
        service.clearLog();
        service.on("GET", kMoreGamesPath, testsupport::Reply::json(first));
        auto list = std::make_shared<LumoMoreAdvantureViewController>();
        navigation = present(list);
        EXPECT_TRUE(service.waitForRequests(kMoreGamesPath));
        EXPECT_TRUE(runUntil([&] { return !list->activityIndicatorView()->isAnimating(); }));
        settle();
        return list;
    }

    // Works for good and failing answers alike, because it waits for the request and checks
    // nothing about the rows. The count is taken before the load: with one request logged, it
    // waits for the second.
    void loadMore(LumoMoreAdvantureViewController& list, const Json& answer)
    {
        const auto before = service.count(kMoreGamesPath);
        service.on("GET", kMoreGamesPath, testsupport::Reply::json(answer));
        list.reloadTableViewDataSourceIsLoadMore(true);
        EXPECT_TRUE(service.waitForRequests(kMoreGamesPath, before + 1));
        settle();
    }

    // A request without pageNum makes at throw, so a missing key cannot pass as an empty page
    // number.
    std::string lastPageNum() const
    {
        return apitest::decodedQuery(service.last(kMoreGamesPath).query).at("pageNum");
    }

    // Reads the list's model, not its cells, and keeps its order, so back() is the row appended
    // last.
    static std::vector<std::string> names(const LumoMoreAdvantureViewController& list)
    {
        std::vector<std::string> texts;
        for (const auto& info : list.advantureInfos)
            texts.push_back(info->advantureName.str());
        return texts;
    }
};

// The pages hold 10, 1 and 10 rows. After the short second page there are 11 rows and the next
// request still asks for page 3, so the page number cannot be derived from the row count.
TEST_F(MoreAdvantureTest, PagesOfTenByPageNumAndPullDownStartsOver)
{
    auto list = openList(games(1, 10));
    EXPECT_EQ(list->title(), "更多关卡");
    // The whole map is compared, so an extra parameter fails as surely as a missing one.
    EXPECT_EQ(apitest::decodedQuery(service.last(kMoreGamesPath).query),
        (std::map<std::string, std::string>{{"orgId", "9"}, {"userId", "42"}, {"pageSize", "10"}, {"pageNum", "1"}}));
    auto& table = *list->tableView();
    EXPECT_EQ(table.numberOfRows(0), 10);
    EXPECT_EQ(table.rectForRow({0, 3}).height(), 92);

    loadMore(*list, games(11, 1));
    EXPECT_EQ(lastPageNum(), "2");
    EXPECT_EQ(list->advantureInfos.size(), 11u);
    loadMore(*list, games(12, 10));
    EXPECT_EQ(lastPageNum(), "3");
    EXPECT_EQ(names(*list).back(), "游戏21");

    // An empty further page: "无更多内容", the rows stay.
    service.on("GET", kMoreGamesPath, testsupport::Reply::json({{"flag", true}, {"result", Json::array()}}));
    list->reloadTableViewDataSourceIsLoadMore(true);
    // Waits for the message itself, as the row count stays at 21 and would give no sign that the
    // answer was handled.
    ASSERT_TRUE(runUntil([] { return !messages().empty(); }));
    EXPECT_THAT(messages(), testing::Contains("无更多内容"));
    EXPECT_EQ(list->advantureInfos.size(), 21u);
    advance(3);

    // A failed page only ends the loading.
    loadMore(*list, Json{{"flag", false}, {"msg", "出错了"}});
    EXPECT_EQ(list->advantureInfos.size(), 21u);

    service.on("GET", kMoreGamesPath, testsupport::Reply::json(games(50, 2)));
    // The log still holds the first page, the two further ones, the empty one and the failed one,
    // so only a count above this proves that the pull sent a request.
    const auto before = service.count(kMoreGamesPath);
    list->pullToRefresh();
    ASSERT_TRUE(service.waitForRequests(kMoreGamesPath, before + 1));
    // Two rows mean the old ones were replaced; appending would have given 23.
    ASSERT_TRUE(runUntil([&] { return list->advantureInfos.size() == 2; }));
    EXPECT_EQ(lastPageNum(), "1");
    EXPECT_THAT(names(*list), testing::ElementsAre("游戏50", "游戏51"));
}

// Cells are built straight from an info object, without a list or the service, for two screen
// widths and for a present and a null description.
TEST_F(MoreAdvantureTest, TheRowShowsPictureNameAndDescription)
{
    for (const double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        // Must come before the cell is made: the cell is given no width, and its expected frame
        // follows the screen.
        kit::Screen::main().setSize({width, 667});
        for (const Json& description : {Json("一行简介"), Json(nullptr)}) {
            const LumoAdvantureInfo info(Json{{"gameId", 1}, {"name", "游戏"}, {"description", description}});
            const auto cell = LumoMoreAdvantureCell::initWithAdvantureInfo(info);
            EXPECT_EQ(cell->frame().size, (kit::Size{width, 92}));
            EXPECT_EQ(cell->accessoryType(), kit::TableViewCellAccessoryType::DisclosureIndicator);
            const auto& picture = *cell->pictureView();
            // The picture is centred in the row, (92 - 45) / 2 = 23.5, and a corner radius of half
            // its side makes it a circle.
            EXPECT_EQ(picture.frame(), (kit::Rect{15, 23.5, 45, 45}));
            EXPECT_EQ(picture.layer().cornerRadius(), 22.5);
            EXPECT_EQ(picture.backgroundColor(), graphics::Color::rgb(238, 238, 238));
            // The info carries no image key, so a picture here can only be the placeholder.
            EXPECT_FALSE(picture.image().isNull()) << "the placeholder";
            // The text starts 10 points right of the picture, 15 + 45 + 10 = 70. At width 320 the
            // name is 225 wide and ends 25 points before the edge; the description is 200 wide and
            // ends 50 before it.
            EXPECT_EQ(cell->nameLabel()->frame(), (kit::Rect{70, 27, width - 95, 16}));
            EXPECT_EQ(cell->nameLabel()->text(), "游戏");
            EXPECT_EQ(cell->nameLabel()->font(), graphics::Font::system(16));
            EXPECT_EQ(cell->descLabel()->frame(), (kit::Rect{70, 49, width - 120, 15}));
            // A null description gives an empty label, and the frames checked above do not change
            // with it.
            EXPECT_EQ(cell->descLabel()->text(), description.is_null() ? "" : "一行简介");
            EXPECT_EQ(cell->descLabel()->textColor(), graphics::Color::rgb(102, 102, 102));
        }
    }
}

TEST_F(MoreAdvantureTest, ARowOpensTheGamesDetailsWhichLoadsItsOwnAddress)
{
    auto list = openList(games(1, 3));
    const std::string detailPath = "game/2/getGameDetail";
    // Registered before the tap, because opening the details starts their load. The id of the
    // tapped row, 2, is part of the path.
    service.on("GET", detailPath, testsupport::Reply::json(game(threeStages(), "游戏2闯关")));
    ASSERT_TRUE(tapText("游戏2"));
    auto details = std::dynamic_pointer_cast<LumoAdvantureDetailsViewController>(navigation->topViewController());
    ASSERT_TRUE(details);
    waitForLoad(*details, detailPath);
    EXPECT_EQ(details->advantureId.toJson(), Json(2));
    EXPECT_TRUE(details->hidesMoreAdvantureButton);
    EXPECT_EQ(details->title(), "闯关") << "the home's title replaces the row's";
    EXPECT_EQ(apitest::decodedQuery(service.last(detailPath).query),
        (std::map<std::string, std::string>{{"userId", "42"}, {"gameId", "2"}}));
    // The log was cleared when the list opened, so zero covers everything since then, including
    // the details' load.
    EXPECT_EQ(service.count(kDefaultGamePath), 0u);
    EXPECT_TRUE(details->navigationItem().rightBarButtonItems().empty());
    ASSERT_TRUE(details->headerView()->moreButton());
    EXPECT_TRUE(details->headerView()->moreButton()->isHidden());
    EXPECT_TRUE(details->headerView()->nameLabel()->attributedText()) << "the styled name";
    // One section per stage: three stages here, and a single one in the makers test below.
    EXPECT_EQ(details->tableView()->numberOfSections(), 3);

    // Only the details' sender object reaches it.
    const Json me = LumoAdvantureViewController::screenIdentity(details.get());
    foundation::NotificationCenter::defaultCenter().post(LumoAdvantureViewController::NotificationReEnterCurrentAdvanture,
        foundation::NotificationObject(LumoAdvantureViewController::NotificationObjectMainAdvanture),
        {{"stageId", 101}, {"index", 2}, {"vc", me}});
    settle();
    // Settling first gives a wrongly accepted notification time to show up as a summary.
    EXPECT_TRUE(summaries.empty());
    foundation::NotificationCenter::defaultCenter().post(LumoAdvantureViewController::NotificationReEnterCurrentAdvanture,
        foundation::NotificationObject(LumoAdvantureViewController::NotificationObjectMoreAdvanture),
        {{"stageId", 101}, {"index", 2}, {"vc", me}});
    settle();
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0]["stageId"], 101);

    // The refresh notification reaches it too, on its own address.
    foundation::NotificationCenter::defaultCenter().post(LumoAdvantureViewController::NotificationRefreshAdvanture);
    // The opening load was the first request on this path, so the second one is the refresh.
    EXPECT_TRUE(service.waitForRequests(detailPath, 2));
}

TEST_F(MoreAdvantureTest, MakersByClassName)
{
    const std::string detailPath = "game/31/getGameDetail";
    service.on("GET", detailPath, testsupport::Reply::json(game(Json::array({stage("阶段", 1, 2)}))));
    // The maker returns a general screen, so the test casts it to reach the details' own members.
    // The id given here has to turn up in the address, game/31/getGameDetail.
    auto made = LumoScreenMakers::makeScreen(
        "LumoAdvantureDetailsViewController", {{"advantureId", 31}, {"hidesMoreAdvantureButton", true}});
    auto details = std::dynamic_pointer_cast<LumoAdvantureDetailsViewController>(made);
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->hidesMoreAdvantureButton);
    navigation = present(details);
    waitForLoad(*details, detailPath);
    EXPECT_EQ(details->tableView()->numberOfSections(), 1);

    auto shortcut = std::dynamic_pointer_cast<LumoAdvantureViewController>(
        LumoScreenMakers::makeScreen("LumoAdvantureViewController", {{"withMoreAdvantureButton", true}}));
    ASSERT_TRUE(shortcut);
    // Asking for the button sets one flag and leaves the separate hiding flag at false.
    EXPECT_TRUE(shortcut->isNeedMoreAdvantureButton);
    EXPECT_FALSE(shortcut->hidesMoreAdvantureButton);
    EXPECT_TRUE(foundation::Class::named("LumoAdvantureViewController"));

    // Without an id nothing is asked and the screen stays empty.
    auto none = std::dynamic_pointer_cast<LumoAdvantureDetailsViewController>(
        LumoScreenMakers::makeScreen("LumoAdvantureDetailsViewController", Json::object()));
    ASSERT_TRUE(none);
    // Drops the request for game 31, so the check for no requests covers every path asked from
    // here on.
    service.clearLog();
    navigation = present(none);
    ASSERT_TRUE(runUntil([&] { return !none->activityIndicatorView()->isAnimating(); }));
    EXPECT_TRUE(service.requests().empty());
    EXPECT_FALSE(none->advantureDetailsInfo);
}

} // namespace
} // namespace advanturetest
