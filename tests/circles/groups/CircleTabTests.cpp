// The circles tab root and the circles page: pages by the module's configuration, the search
// item on the two circle pages and the kind of search it opens, the anonymous-name table, the
// circles page's two lists, and a picture of the circles page.
#include "tests/circles/groups/CircleListTest.h"

#include "circles/groups/circles/LumoCirclesAllCirclesListViewController.h"
#include "circles/groups/circles/LumoCirclesViewController.h"
#include "circles/groups/topics/LumoCirclesInfoModelViewController.h"
#include "circles/groups/topics/LumoCirclesModuleViewController.h"

#include "foundations/circles/LumoNickName.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "storage/NSObjectDB.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/controls/SegmentedControl.h"

#include <gmock/gmock.h>

namespace circletest {
namespace driver = kit::testing;
using ::testing::ElementsAre;

namespace {

constexpr const char* kTopicsCode = "MODEL_CONFIG_COMMUNITY_TOPIC_PAGE";
constexpr const char* kCirclesCode = "MODEL_CONFIG_COMMUNITY_PAGE";

// Without a display value the page has no "attributes" at all. The tests use three forms: no
// attribute and "Y", which are shown, and "N", which is hidden.
Json circleTabPage(const char* code, const char* name, const char* display = nullptr)
{
    Json page{{"pageCode", code}, {"pageName", name}};
    if (display)
        page["attributes"] = Json::array({{{"attrCode", "DISPLAY_PAGE_FLAG"}, {"attrValue", display}}});
    return page;
}

// Replaces the whole shared configuration with one that has this single module. Call it before
// making the root, which takes its pages from there.
void useCircleModule(Json pages)
{
    LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(Json::array(
        {{{"moduleCode", "MODEL_CONFIG_COMMUNITY"}, {"moduleName", "圈子"}, {"modulePageConfgs", std::move(pages)}}})));
}

class CircleTabTest : public CircleListTest {
protected:
    void SetUp() override
    {
        CircleListTest::SetUp();
        // Whatever page the tab shows gets an empty answer, except the circle lists below.
        service.otherwise([](const testsupport::RecordedRequest&) {
            return testsupport::Reply::json(Json{{"flag", true}, {"msg", ""}, {"result", Json::array()}});
        });
        standIn("LumoCirclesSearchViewController");
    }

    // Finds the button by its tag among the custom views on the right of the bar, and gives
    // nullptr when the shown page has no search. The pointer is not owning: use it only while the
    // item stays in the bar.
    static kit::Button* searchItem(kit::ViewController& root)
    {
        for (const auto& item : root.navigationItem().rightBarButtonItems())
            if (auto button = std::dynamic_pointer_cast<kit::Button>(item->customView());
                button && button->tag() == long(LumoCirclesModuleViewController::kSearchItemType))
                return button.get();
        return nullptr;
    }

    // Taps the search item and answers the arguments the search was made with.
    Json search(kit::ViewController& root)
    {
        // Earlier searches are dropped first, so that the front entry read at the end belongs to
        // this tap.
        made.clear();
        kit::Button* item = searchItem(root);
        if (!item || !driver::tap(*item))
            return nullptr;
        settleUntil([&] { return !made.empty(); }, 2);
        // Without a search the result is a null Json, which equals no argument object. The
        // caller's comparison then fails with a message, and an empty record is never read.
        if (made.empty())
            return nullptr;
        // The search now covers the root. It is taken off again so that a later call in the same
        // test can tap the item once more.
        root.navigationController()->popViewController(false);
        driver::settle();
        return made.front()->arguments;
    }
};

TEST_F(CircleTabTest, TheSearchItemSearchesWhatTheShownPageShows)
{
    useCircleModule(Json::array({circleTabPage(kTopicsCode, "话题"), circleTabPage(kCirclesCode, "圈子")}));
    auto root = std::make_shared<LumoCirclesModuleViewController>();
    present(root);
    EXPECT_THAT(root->pageCodes(), ElementsAre(kTopicsCode, kCirclesCode));
    EXPECT_THAT(root->segmentedItems(), ElementsAre("话题", "圈子"));
    ASSERT_NE(root->pageConfig(), nullptr);
    EXPECT_EQ(root->pageConfig()->pageCode.str(), kTopicsCode);
    // The tab belongs to no circle and passes 0, a value for which the result list sends no
    // searchId.
    EXPECT_EQ(search(*root), (Json{{"searchFlag", "subject"}, {"groupId", 0}}));

    // The kind of search has to follow the shown page: the same item that searched for topics
    // above searches for circles after the switch.
    root->gotoPageIndex(1);
    driver::settle();
    EXPECT_EQ(root->pageConfig()->pageCode.str(), kCirclesCode);
    // The page is cast to foundation::Object first, because objectCast works on that base and the
    // current page is held as a view controller.
    EXPECT_TRUE(foundation::objectCast<LumoCirclesInfoModelViewController>(
        std::dynamic_pointer_cast<foundation::Object>(root->currentViewController())));
    EXPECT_EQ(search(*root), (Json{{"searchFlag", "group"}, {"groupId", 0}}));
}

TEST_F(CircleTabTest, AHiddenTopicsPageLeavesTheCirclesPageAlone)
{
    useCircleModule(Json::array({circleTabPage(kTopicsCode, "话题", "N"), circleTabPage(kCirclesCode, "圈子", "Y")}));
    auto root = std::make_shared<LumoCirclesModuleViewController>();
    present(root);
    EXPECT_THAT(root->pageCodes(), ElementsAre(kCirclesCode));
    // With the topics page gone the circles page is the first one and is shown at once, so the
    // search is for circles without any switch of page.
    EXPECT_EQ(search(*root), (Json{{"searchFlag", "group"}, {"groupId", 0}}));
}

TEST_F(CircleTabTest, WithoutTheModuleThereAreNoPagesAndNoSearch)
{
    auto root = std::make_shared<LumoCirclesModuleViewController>();
    present(root);
    EXPECT_TRUE(root->viewControllers().empty());
    EXPECT_EQ(searchItem(*root), nullptr);
    EXPECT_EQ(root->pageConfig(), nullptr);
    EXPECT_EQ(root->searchFlag(), "");
    // The handler is called directly because there is no item to tap. With no page shown the kind
    // is the empty string that searchFlag() gave above.
    root->clickBarButtonItem(*std::make_shared<kit::Button>(), 21);
    driver::settle();
    EXPECT_EQ(made.size(), 1u) << "the search still opens, for nothing in particular";
    EXPECT_EQ(made.front()->arguments, (Json{{"searchFlag", ""}, {"groupId", 0}}));
}

TEST_F(CircleTabTest, MakingTheRootMakesTheNicknameTableAndRegistersTheTab)
{
    // A missing table gives no value at all, whereas an existing table without rows gives an empty
    // result. That difference is what shows when the table was made.
    EXPECT_FALSE(NSObjectDB::selectWithPredicate<LumoNickName>().has_value()) << "a fresh device has no table";
    auto root = std::make_shared<LumoCirclesModuleViewController>();
    // The view is still not loaded, so it is the making of the root and not its display that
    // creates the table.
    EXPECT_FALSE(root->isViewLoaded());
    EXPECT_TRUE(NSObjectDB::selectWithPredicate<LumoNickName>().has_value());

    const foundation::Class* registered = foundation::Class::named("LumoCirclesModuleViewController");
    ASSERT_NE(registered, nullptr);
    EXPECT_TRUE(registered->isSubclassOf(*foundation::Class::named("LumoConfigMainViewController")));
    // Each of these screens must be registered under its name and be able to be created from it.
    for (const char* name : {"LumoCirclesInfoModelViewController", "LumoCirclesViewController",
             "LumoCirclesAllCirclesListViewController", "LumoCirclesJionGroupViewController",
             "LumoCirclesInviteViewController", "LumoCirclesColleaguesViewController"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(foundation::Class::named(name), nullptr);
        EXPECT_TRUE(foundation::Class::named(name)->canCreate());
    }
}

TEST_F(CircleTabTest, TheCirclesPageShowsMyCirclesAndAllCircles)
{
    // These answers are for exact paths and take precedence over the empty answer from SetUp. They
    // are in place before the root is shown, because showing it starts the loading. One
    // description is empty and one has a line break, so the picture covers both.
    service.on("GET", "community/myAllGroups",
        testsupport::Reply::json(answer(Json::array({circle(1, "产品经理交流圈", "产品设计、需求与评审经验分享", 2),
            circle(2, "安全生产", "每月安全知识与事故案例", 2, "AT00"),
            circle(3, "新员工之家", "", 2, "FR01", 128, 36),
            circle(4, "读书会", "每周共读一本书\n周五晚线下分享", 2, "AD02", 45, 210)}))));
    service.on("GET", "community/queryAvailableGroups",
        testsupport::Reply::json(answer(Json::array({circle(5, "摄影爱好者", "", 0), circle(6, "跑步打卡", "每天五公里，坚持打卡", 1)}))));
    useCircleModule(Json::array({circleTabPage(kCirclesCode, "圈子")}));
    auto root = std::make_shared<LumoCirclesModuleViewController>();
    present(root);
    auto page = std::dynamic_pointer_cast<LumoCirclesInfoModelViewController>(root->currentViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_THAT(page->segmentedItems(), ElementsAre("我的圈子", "所有圈子"));
    // The order matches the segments: index 0 is the user's own circles and index 1 all circles,
    // which is the index chosen further down.
    ASSERT_EQ(page->viewControllers().size(), 2u);
    auto mine = std::dynamic_pointer_cast<LumoCirclesViewController>(page->viewControllers()[0]);
    auto all = std::dynamic_pointer_cast<LumoCirclesAllCirclesListViewController>(page->viewControllers()[1]);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(all, nullptr);
    // The shared instance is where the current circle's id is kept. The page needs a list of its
    // own, so that showing it and setting that id stay apart.
    EXPECT_NE(mine, LumoCirclesViewController::shared()) << "the page is not the shared holder";
    // The rows have to be there before the picture is taken, or it would show an empty list.
    ASSERT_TRUE(settleUntil([&] { return mine->rows().size() == 4; }));
    EXPECT_EQ(page->currentViewController(), mine);
    advance(3);
    driver::settle();
    ASSERT_TRUE(driver::keepSnapshot(home() / "circles-page-mine.png"));

    page->segmentedControl()->setSelectedSegmentIndex(1);
    // The index is set first and the handler is then called by hand, as a tap would do, because
    // the handler is what switches the page to the selected segment.
    page->clickSegmentrdControl(*page->segmentedControl());
    ASSERT_TRUE(settleUntil([&] { return all->rows().size() == 2; }));
    advance(3);
    driver::settle();
    ASSERT_TRUE(driver::keepSnapshot(home() / "circles-page-all.png"));
}

} // namespace
} // namespace circletest
