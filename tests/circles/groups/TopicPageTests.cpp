// The topics page and a circle's topic screen: segments and pager in step, red points cleared
// from the stored push records, the my-topics filter menu and its four requests, the post
// button's pop-up, the refresh notification, and a snapshot of the page.
#include "TopicTest.h"

#include "circles/groups/topics/LumoCirclesDiscussSubjectsListViewController.h"
#include "circles/groups/topics/LumoCirclesHotSubjectsListViewController.h"
#include "circles/groups/topics/LumoCirclesMyCommentSubjectsViewController.h"
#include "circles/groups/topics/LumoCirclesNewSubjectsListViewController.h"
#include "circles/groups/topics/LumoCirclesSubjectViewController.h"

#include "app/helpers/LumoBundleImage.h"
#include "storage/LumoCacheDatabase.h"
#include "ui/controls/LumoRedPointNotifications.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Application.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace topictest {
namespace {

// This code is the kind under which push records are stored, and it returns as objType in the
// removal messages.
constexpr const char* kMyTopicsCode = "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_MY_PARTICIPATE";

// The fixture answers the paths of both lists and of the four filters, and writes four
// notifications into one vector, so that a test can check their order as well as their content.
class TopicPageTest : public TopicTest {
protected:
    void SetUp() override
    {
        TopicTest::SetUp();
        // Each path answers with three topics of which the first is pinned. The filter test relies
        // on this when it checks that no mark is left.
        for (const char* path : {"community/listAllHotSubjects", "community/listAllNewSubjects",
                 "community/myAttendedSubjects", "community/myPostedSubjects", "community/myReplySubjects",
                 "community/subjectByInviteUser"})
            service.on("GET", path, testsupport::Reply::json(page(topics(1, 3, 1))));
        auto& center = foundation::NotificationCenter::defaultCenter();
        for (const char* name : {LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint,
                 LumoRedPointNotifications::NotificationRemoveRedPoint,
                 LumoCirclesMyCommentSubjectsViewController::kMenuShowNotification,
                 LumoCirclesMyCommentSubjectsViewController::kMenuHiddenNotification})
            tokens_.push_back(center.addObserver(name, [this](const foundation::Notification& notification) {
                posted.emplace_back(notification.name, notification.object.value());
            }));
    }
    void TearDown() override
    {
        // The observers capture the fixture, so they have to be removed before it is destroyed.
        for (auto token : tokens_)
            foundation::NotificationCenter::defaultCenter().removeObserver(token);
        TopicTest::TearDown();
    }

    std::shared_ptr<LumoCirclesSubjectViewController> openPage(kit::Size size = {375, 667})
    {
        auto screen = std::make_shared<LumoCirclesSubjectViewController>();
        navigation = present(screen, size);
        // The filter page asks for its topics as soon as the screen opens, before its segment is
        // chosen, so this request can be waited for.
        EXPECT_TRUE(service.waitForRequests("community/myAttendedSubjects"));
        letSettle();
        // Clearing here leaves only the notifications caused by the test's own steps.
        posted.clear();
        return screen;
    }

    static LumoCirclesMyCommentSubjectsViewController& myTopics(LumoCirclesSubjectViewController& screen)
    {
        // The cast relies on my topics being the third page.
        return static_cast<LumoCirclesMyCommentSubjectsViewController&>(*screen.viewControllers()[2]);
    }

    // A failed assertion leaves only this helper and not the calling test. The half second lets
    // the pager and the menu finish moving before anything is read.
    void tapSegment(LumoCirclesSubjectViewController& screen, long index)
    {
        ASSERT_TRUE(kit::testing::tap(*screen.segmentedControl()->platButtons()[std::size_t(index)]));
        advance(0.5);
        kit::testing::settle();
    }

    // The record has to be stored before the page opens if the page is to show a red point for it.
    static void storePush(const std::string& kind, long long objId)
    {
        LumoPushRecord record;
        record.objType = foundation::Text(kind);
        record.objId = objId;
        LumoCacheDatabase::shareInstance().insertCacheDBDateWithTableName(
            LumoCacheDatabase::kDateBaseApplePushLiseName, record);
    }

    std::shared_ptr<LumoBaseNavigationController> navigation;
    std::vector<std::pair<std::string, Json>> posted;

private:
    std::vector<foundation::NotificationCenter::Token> tokens_;
};

// The selected segment, the pager's offset and the current controller describe the same page. The
// test changes one of them at a time, by tap, swipe and notification, and checks that the others
// follow.
TEST_F(TopicPageTest, TheThreePagesSitUnderTheBarAndSegmentsAndSwipesStayInStep)
{
    auto screen = openPage({320, 568});
    const auto& bar = *screen->segmentedControl();
    EXPECT_EQ(bar.segmentedItems(), (std::vector<std::string>{"热门话题", "最新话题", "我参与的"}));
    EXPECT_EQ(bar.frame(), (kit::Rect{0, 0, 320, 44}));
    // Of 568 points, 64 go to the status and navigation bars, 49 to the tab bar and 44 to the
    // segments, which leaves 411.
    const double pager = 568 - 64 - 49 - 44;
    EXPECT_EQ(screen->scrollView()->frame(), (kit::Rect{0, 44, 320, pager})) << "a tab root leaves the tab bar room";
    EXPECT_EQ(screen->scrollView()->contentSize(), (kit::Size{960, pager}));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(screen->viewControllers()[i]->view()->frame().x(), 320.0 * double(i));
    // The margin on the right grows with the width, 320 * 28 / 375 or about 23.9 points here,
    // while the size of 53 and the distance of 130 from the bottom are fixed.
    EXPECT_EQ(screen->postButton()->frame(), (kit::Rect{320 - 320.0 * 28 / 375 - 53, screen->view()->frame().height() - 130 - 53, 53, 53}));

    tapSegment(*screen, 1);
    EXPECT_DOUBLE_EQ(screen->scrollView()->contentOffset().x, 320);
    EXPECT_EQ(screen->currentViewController(), screen->viewControllers()[1]);
    // The table of the page in view is the one that scrolls to its top, so the flag has to move
    // along with the selection.
    EXPECT_TRUE(static_cast<LumoCirclesBaseSubjectViewController&>(*screen->viewControllers()[1]).tableView()->scrollsToTop());
    EXPECT_FALSE(static_cast<LumoCirclesBaseSubjectViewController&>(*screen->viewControllers()[0]).tableView()->scrollsToTop());

    // A swipe is played by hand: the offset is set to the third page, 2 * 320, and then the
    // callback for the end of the movement is called.
    screen->scrollView()->setContentOffset({640, 0});
    screen->scrollViewDidEndDecelerating(*screen->scrollView());
    EXPECT_EQ(bar.selectedSegmentIndex(), 2);
    EXPECT_EQ(screen->currentViewController(), screen->viewControllers()[2]);
    EXPECT_TRUE(posted.empty()) << "segments without a red point post nothing";

    // A posted topic shows the newest topics.
    foundation::NotificationCenter::defaultCenter().post("LumoCirclePostSubjectRefresh");
    advance(0.5);
    EXPECT_EQ(bar.selectedSegmentIndex(), 1);
    EXPECT_EQ(screen->currentViewController(), screen->viewControllers()[1]);

    // Pushed on a stack, the page has no tab bar under it.
    auto pushed = std::make_shared<LumoCirclesSubjectViewController>();
    navigation->pushViewController(pushed, false);
    kit::testing::settle();
    // The pager gets 460 points here, 49 more than as a tab root.
    EXPECT_DOUBLE_EQ(pushed->scrollView()->frame().height(), 568 - 64 - 44);
    EXPECT_TRUE(dynamic_cast<LumoCirclesSubjectPage*>(pushed.get()));
    EXPECT_EQ(static_cast<LumoCirclesSubjectPage&>(*pushed).subjectSegmentedControl(), pushed->segmentedControl());
}

// Two kinds of records are stored, so the test can tell removal by kind from emptying the table.
TEST_F(TopicPageTest, ShowingASegmentWithARedPointDeletesItsRecordsAndPostsBothRemovals)
{
    storePush(kMyTopicsCode, 77);
    // The hot-topic record has to survive both the opening of the page and the tap on the third
    // segment.
    storePush("FUN_CONFIG_COMMUNITY_TOPIC_PAGE_HOT_TOPIC", 5);
    auto screen = openPage();
    const auto& buttons = screen->segmentedControl()->platButtons();
    ASSERT_TRUE(buttons[2]->redPointView()) << "the stored record raises the point";
    tapSegment(*screen, 2);
    const Json message{{"objType", kMyTopicsCode}, {"objId", 77}};
    // The removal for the segment comes first and the general one second. Both carry the kind and
    // object id of the stored record.
    EXPECT_THAT(posted, testing::ElementsAre(
                            std::pair<std::string, Json>{LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, message},
                            std::pair<std::string, Json>{LumoRedPointNotifications::NotificationRemoveRedPoint, message}));
    EXPECT_FALSE(buttons[2]->redPointView());
    const auto records = LumoCacheDatabase::shareInstance().queryCacheDBAllData();
    // The query may return nothing, and the record is read with front, so both the result and its
    // size are asserted first.
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u) << "the other kind stays";
    EXPECT_NE(records->front().objType.str(), kMyTopicsCode);
}

// The first tap on the segment only selects it; a tap while it is selected opens or closes the
// menu. Hence the pairs of taps in this test.
TEST_F(TopicPageTest, TheMyTopicsSegmentTogglesTheMenuOnlyWhenSelected)
{
    usePictures({{"topics_mine_arrow_up", graphics::Color::rgb(1, 0, 0)},
        {"topics_mine_arrow_down", graphics::Color::rgb(2, 0, 0)}});
    auto screen = openPage();
    auto& mine = myTopics(*screen);
    tapSegment(*screen, 2);
    EXPECT_FALSE(screen->showMenu());
    EXPECT_TRUE(mine.menuView()->isHidden());

    tapSegment(*screen, 2);
    EXPECT_TRUE(screen->showMenu());
    EXPECT_TRUE(showsPicture(screen->arrowView()->image(), "topics_mine_arrow_up"));
    EXPECT_FALSE(mine.menuView()->isHidden());
    EXPECT_FALSE(mine.touchBtn()->isHidden());
    // Four rows of 44 points make 176, and the touch area starts exactly where the menu ends.
    EXPECT_EQ(mine.menuView()->frame(), (kit::Rect{0, 0, 375, 4 * 44}));
    EXPECT_DOUBLE_EQ(mine.touchBtn()->frame().y(), 4 * 44);

    // Another segment leaves it open; back on it, the next tap closes it.
    tapSegment(*screen, 0);
    // The open state belongs to the screen and outlasts a change of segment, so coming back does
    // not toggle it.
    EXPECT_TRUE(screen->showMenu());
    tapSegment(*screen, 2);
    EXPECT_TRUE(screen->showMenu());
    tapSegment(*screen, 2);
    EXPECT_FALSE(screen->showMenu());
    EXPECT_TRUE(showsPicture(screen->arrowView()->image(), "topics_mine_arrow_down"));
    EXPECT_TRUE(mine.menuView()->isHidden());
    std::vector<std::string> names;
    for (const auto& [name, object] : posted)
        names.push_back(name);
    // One opening and one closing have been posted so far. Moving between segments adds nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"LumoCirclesMyJoinedMenuShowNotification",
                         "LumoCirclesMyJoinedMenuHiddenNotification"}));

    // The dimmed area closes it without a reload; leaving the screen closes it too.
    tapSegment(*screen, 2);
    // The log is cleared before both ways of closing, so the count at the end covers the dimmed
    // area and the pushed screen together.
    service.clearLog();
    ASSERT_TRUE(kit::testing::tap(*mine.touchBtn()));
    advance(0.5);
    EXPECT_FALSE(screen->showMenu());
    EXPECT_TRUE(mine.menuView()->isHidden());
    tapSegment(*screen, 2);
    // Any other screen on top will do; what closes the menu is that the page is no longer shown.
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    kit::testing::settle();
    EXPECT_FALSE(screen->showMenu());
    EXPECT_EQ(service.count("community/myAttendedSubjects"), 0u);
}

// Choosing a row does several things at once: it loads the filter's path, renames the segment,
// moves the tick and closes the menu. Each case checks all of them.
TEST_F(TopicPageTest, EachFilterRetitlesTheSegmentTicksItsRowAndRequestsItsPath)
{
    auto screen = openPage();
    auto& mine = myTopics(*screen);
    const auto& menu = *mine.menuView();
    ASSERT_EQ(menu.rows().size(), 4u);
    const auto labels = kit::testing::findAllOf<kit::Label>(menu.rows()[0].get(), false);
    ASSERT_FALSE(labels.empty());
    // The menu row carries the longer name, while the segment shows the short one listed in the
    // last case below.
    EXPECT_EQ(labels.front()->text(), "我参与的（全部）");
    EXPECT_TRUE(menu.imageViewArray()[0]->isHighlighted());

    struct Case {
        long index;
        std::string title;
        std::string path;
    };
    // Filter 0 is active at the start, so running from 3 down to 0 makes every case a real change,
    // including the return to the first filter.
    const std::vector<Case> cases = {
        {3, "@我的", "community/subjectByInviteUser"},
        {2, "我回复的", "community/myReplySubjects"},
        {1, "我发起的", "community/myPostedSubjects"},
        {0, "我参与的", "community/myAttendedSubjects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Going to another segment first gives each round the same start. From the second round on
        // my topics is already selected, and two taps alone would open the menu and close it
        // again.
        tapSegment(*screen, 0);
        tapSegment(*screen, 2);
        tapSegment(*screen, 2);
        ASSERT_TRUE(screen->showMenu());
        // The log is cleared once the menu is open, so that the request found afterwards comes
        // from the chosen row.
        service.clearLog();
        ASSERT_TRUE(kit::testing::tap(*menu.rows()[std::size_t(c.index)]));
        ASSERT_TRUE(service.waitForRequests(c.path));
        letSettle();
        advance(0.5);
        EXPECT_EQ(service.last(c.path).param("page"), "1");
        EXPECT_EQ(service.last(c.path).param("userId"), "42");
        EXPECT_EQ(screen->segmentedControl()->segmentedItems()[2], c.title);
        // The title is kept both in the list of items and on the button itself, and the two must
        // not differ.
        EXPECT_EQ(screen->segmentedControl()->platButtons()[2]->currentTitle(), c.title);
        EXPECT_FALSE(screen->showMenu());
        EXPECT_TRUE(menu.isHidden());
        // Exactly one row may be ticked, so the other three are checked as well as the chosen one.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(menu.imageViewArray()[i]->isHighlighted(), long(i) == c.index);
        EXPECT_EQ(mine.selectedIndex(), c.index);
        for (std::size_t i = 0; i < mine.topicCount(); ++i)
            EXPECT_EQ(mine.topicAt(long(i))->topFlag, 0) << "no filter shows a pinned mark";
        // A pull-down keeps the filter.
        service.clearLog();
        // The refresh has to ask the chosen filter's path again and not fall back to the first
        // one.
        mine.refreshNewTopicData();
        ASSERT_TRUE(service.waitForRequests(c.path));
        letSettle();
    }
}

// The pop-up is searched for under the key window, because it lies above the screen and not inside
// its view.
TEST_F(TopicPageTest, ThePostButtonOffersATopicOrAVoteAndOpensTheChosenEditor)
{
    auto screen = openPage();
    // The tag finds the button in the pop-up, and the class name is the editor that must then
    // open.
    for (const auto& [tag, editor] : std::vector<std::pair<int, std::string>>{
             {1, "LumoCirclesPostSubjectViewController"}, {2, "LumoCirclesVoteTableViewController"}}) {
        SCOPED_TRACE(editor);
        ASSERT_TRUE(kit::testing::tap(*screen->postButton()));
        kit::testing::settle();
        auto* popUp = kit::testing::findOf<LumoPostSubjectView>(kit::Application::shared().keyWindow().get());
        ASSERT_TRUE(popUp) << "on the key window";
        auto* button = kit::testing::findTag(tag, popUp);
        ASSERT_TRUE(button);
        ASSERT_TRUE(kit::testing::tap(*button));
        // The second gives the pop-up time to leave; the check below expects it to be gone.
        advance(1);
        kit::testing::settle();
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.back()->className, editor);
        EXPECT_EQ(made.back()->arguments["enterType"], 1);
        EXPECT_EQ(navigation->topViewController(), made.back());
        EXPECT_FALSE(kit::testing::findOf<LumoPostSubjectView>(kit::Application::shared().keyWindow().get()));
        // The page has to be on top again before the next round can tap its post button. The list
        // of made screens keeps growing, so the checks read its last entry.
        navigation->popViewController(false);
        kit::testing::settle();
    }
}

// The pictures are written for people to look at. The test asserts that they were saved and does
// not compare them with a stored image.
TEST_F(TopicPageTest, SnapshotOfTheTopicsPage)
{
    // The four rows differ on purpose: a pinned topic with long text, one with three pictures, a
    // vote, and an anonymous topic with an invitation.
    Json rows = topics(1, 4, 1);
    rows[1]["imgURLs"] = Json::array({"pic/a.png", "pic/b.png", "pic/c.png"});
    rows[2]["type"] = "VT03";
    rows[2]["title"] = "周末读书会选哪本书？";
    rows[3]["anonymousFlag"] = 1;
    rows[3]["invitee"] = true;
    rows[0]["content"] = "这周读完了《长安的荔枝》，大家觉得作者写的这段历史可信吗？欢迎一起讨论。";
    // This replaces the answer given in the set-up and has to come before the page opens, because
    // the list loads on opening.
    service.on("GET", "community/listAllHotSubjects", testsupport::Reply::json(page(rows)));
    storePush(kMyTopicsCode, 9);
    auto screen = openPage();
    letSettle();
    const auto path = home() / "circles_topics_page.png";
    ASSERT_TRUE(kit::testing::keepSnapshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));

    // My topics with the filter menu open, its red point gone.
    tapSegment(*screen, 2);
    // The segment is now selected, so this second tap opens the menu.
    tapSegment(*screen, 2);
    ASSERT_TRUE(screen->showMenu());
    EXPECT_FALSE(screen->segmentedControl()->platButtons()[2]->redPointView());
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "circles_my_topics_menu.png"));
}

// This screen shows the newest list first and the hottest second, the reverse of the topics page,
// so the controllers are checked by class and not only by title.
TEST_F(TopicPageTest, ACircleTopicScreenPagesNewestThenHottestAndPostsIntoItsCircle)
{
    // A plain controller takes the bottom of the stack, so the topic screen is a pushed one and
    // has no tab bar below it.
    auto root = std::make_shared<kit::ViewController>();
    navigation = present(root, {375, 667});
    // The screen is made by its name with the circle's values as arguments. The cast gives null if
    // another class comes back.
    auto screen = std::dynamic_pointer_cast<LumoCirclesDiscussSubjectsListViewController>(LumoScreenMakers::makeScreen(
        "LumoCirclesDiscussSubjectsListViewController", {{"groupId", 7}, {"categoryId", 3}, {"titleName", "读书会"}}));
    ASSERT_TRUE(screen);
    navigation->pushViewController(screen, false);
    EXPECT_TRUE(service.waitForRequests("community/listAllHotSubjects"));
    letSettle();
    EXPECT_EQ(screen->title(), "读书会");
    EXPECT_EQ(screen->segmentedControl()->segmentedItems(), (std::vector<std::string>{"最新话题", "最热话题"}));
    EXPECT_TRUE(dynamic_cast<LumoCirclesNewSubjectsListViewController*>(screen->viewControllers()[0].get()));
    EXPECT_TRUE(dynamic_cast<LumoCirclesHotSubjectsListViewController*>(screen->viewControllers()[1].get()));
    // The height is 667 - 64 - 44 = 559, with nothing taken off for a tab bar.
    EXPECT_EQ(screen->scrollView()->frame(), (kit::Rect{0, 44, 375, 667 - 64 - 44}));
    EXPECT_FALSE(screen->segmentedControl()->hiddenBottomLine());

    const auto items = screen->navigationItem().rightBarButtonItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->title(), "发帖");
    // The action is called directly and not through a tap on the bar button, whose title is
    // checked above.
    screen->postSubjects();
    kit::testing::settle();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.back()->className, "LumoCirclesPostSubjectViewController");
    // The editor receives the two ids of the circle and a view type of 0. The circle's name is not
    // passed on.
    EXPECT_EQ(made.back()->arguments, (Json{{"categoryId", 3}, {"groupId", 7}, {"viewType", 0}}));
}

} // namespace
} // namespace topictest
