// The circle detail: the makers the screen switch uses, the two pages of the circle's topics
// (their requests, result2, the segments and the pager in step), the floating post button for
// members and others, the search item, two details of different circles stacked, and a
// snapshot.
#include "tests/circles/groups/CircleDetailTest.h"

#include "circles/groups/circles/LumoCirclesIntroductionViewController.h"
#include "circles/groups/circles/LumoCirclesSearchViewController.h"
#include "foundations/circles/LumoCirclesSubjectsCell.h"

#include "foundations/circles/LumoPostSubjectView.h"

#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Window.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace circletest {
namespace driver = kit::testing;
namespace {

// Runs a circle's detail inside a navigation stack against a recording service, and checks the
// frames, the requests and the arguments handed on to other screens. The fixture adds two steps:
// finding a bar button by its tag, and going through the post button with its pop-up. openDetail
// keeps one stack for the test, so a second detail lies over the first and stack counts include
// the plain root. The topic replies take their ids from the circle and the sort code, so a title
// tells which request filled a page.
class CircleDetailScreenTest : public CircleDetailTest {
protected:
    // The bar item of the type on the detail's right.
    static kit::Button* rightItem(kit::ViewController& screen, long type)
    {
        // The button's tag holds the item type. Items whose custom view is no button are passed
        // over, and null comes back when nothing matches, so callers assert before they tap.
        for (const auto& item : screen.navigationItem().rightBarButtonItems())
            if (auto button = std::dynamic_pointer_cast<kit::Button>(item->customView()); button && button->tag() == type)
                return button.get();
        return nullptr;
    }

    // Taps the post button and, when the pop-up shows, its choice.
    void post(LumoCirclesDetailViewController& detail, long choice)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on into its own
        // expectations.
        ASSERT_TRUE(driver::tap(*detail.postSubjectButton()));
        driver::settle();
        // The search starts at the key window rather than the detail's view, so the pop-up needn't
        // be a child of the detail. Not finding it is no failure here: non-members get none, and
        // the caller checks what followed.
        auto* popUp = driver::findOf<LumoPostSubjectView>(kit::Application::shared().keyWindow().get());
        if (!popUp)
            return;
        // The choice is the tag of the pop-up's button: below, 1 leads to the topic editor and 2
        // to the vote editor.
        auto* button = driver::findTag(int(choice), popUp);
        ASSERT_TRUE(button);
        ASSERT_TRUE(driver::tap(*button));
        advance(1);
        driver::settle();
    }
};

TEST_F(CircleDetailScreenTest, BothMakersTakeWhatTheSwitchSends)
{
    auto& mediator = LumoViewControllerMediator::shareInstance();
    auto detail = std::dynamic_pointer_cast<LumoCirclesDetailViewController>(
        mediator.Mediator_viewControllerForCiclesDetailWithInfo(Json{{"info", circle(5, "质量圈", "d", 2)}}));
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->info, nullptr);
    EXPECT_EQ(detail->info->name.str(), "质量圈");
    EXPECT_EQ(detail->info->status, 2u);
    // Nothing has been pushed yet: making the detail is enough to change the shared current
    // circle.
    EXPECT_EQ(LumoCirclesViewController::shared()->groupId.integerValue(), 5) << "the current circle";
    // A bare id is no circle dictionary, so the maker gives null instead of a detail without its
    // info.
    EXPECT_EQ(LumoScreenMakers::makeScreen("LumoCirclesDetailViewController", Json{{"info", "5"}}), nullptr) << "no circle";

    struct Case {
        Json params;
        std::string flag;
        long long groupId;
        bool groupAbsent;
    };
    // An absent groupId and a groupId of 0 both read as 0, and only isNothing tells them apart. An
    // absent searchFlag is different: it becomes an empty text.
    for (const Case& c : {Case{{{"searchFlag", "subject"}, {"groupId", 5}}, "subject", 5, false},
             Case{{{"searchFlag", "group"}}, "group", 0, true}, Case{{{"groupId", 0}}, "", 0, false}}) {
        SCOPED_TRACE(c.params.dump());
        auto search = std::dynamic_pointer_cast<LumoCirclesSearchViewController>(
            mediator.mediator_viewControllerForSearchViewWithInfo(c.params));
        ASSERT_NE(search, nullptr);
        EXPECT_FALSE(search->searchFlag.isNothing()) << "the kind is always a text";
        EXPECT_EQ(search->searchFlag.str(), c.flag);
        EXPECT_EQ(search->groupId.integerValue(), c.groupId);
        EXPECT_EQ(search->groupId.isNothing(), c.groupAbsent);
    }
}

TEST_F(CircleDetailScreenTest, HotAndNewTopicsOfTheCircleUnderTheHeaderAndSegments)
{
    auto detail = openDetail(circle(5, "质量圈", "d", 2), {320, 568});
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(pagesLoaded(*detail));
    EXPECT_EQ(detail->title(), "质量圈");

    // Keyed by sort code, so repeated requests fall together and the order of arrival doesn't
    // matter. The map sorts its keys, which is why 001 is expected before 002.
    std::map<std::string, std::string> sortOfPage;
    for (const auto& request : service.requests(kDetailTopicsPath)) {
        EXPECT_EQ(request.param("disGrpId"), "5");
        EXPECT_EQ(request.param("page"), "1");
        EXPECT_EQ(request.param("pageSize"), "10");
        sortOfPage[request.param("sortBy")] = request.param("sortBy");
    }
    EXPECT_THAT(sortOfPage, ::testing::ElementsAre(::testing::Key("001"), ::testing::Key("002")));
    // For circle 5 the base is 5 * 100 = 500, so sort 002 starts at 501, and sort 001 adds 50 and
    // starts at 551. The reply's `result` is empty, so these titles can only come from `result2`.
    EXPECT_EQ(page(*detail, 0)->topics().front()->title.str(), "话题501") << "hot: 002, from result2";
    EXPECT_EQ(page(*detail, 1)->topics().front()->title.str(), "话题551") << "new: 001";

    // The header's height is read, not fixed, and the frames below are stated from it. The pager
    // gets the rest, 568 - 64 - 44 = 460 less the header, and its content is two pages of 320
    // wide.
    const double header = detail->headerView()->frame().height();
    EXPECT_EQ(detail->headerView()->frame(), (kit::Rect{0, 0, 320, header}));
    const auto& bar = *detail->segmentedControl();
    EXPECT_EQ(bar.segmentedItems(), (std::vector<std::string>{"热门话题", "最新话题"}));
    EXPECT_EQ(detail->pageCodes(), (std::vector<std::string>{LumoCirclesDetailViewController::kHotPageCode,
                                       LumoCirclesDetailViewController::kNewPageCode}));
    EXPECT_EQ(bar.frame(), (kit::Rect{0, header, 320, 44}));
    EXPECT_EQ(detail->scrollView()->frame(), (kit::Rect{0, header + 44, 320, 568 - 64 - 44 - header}));
    EXPECT_EQ(detail->scrollView()->contentSize(), (kit::Size{640, 568 - 64 - 44 - header}));

    // A swipe to the second page selects its segment; only the shown list scrolls to top.
    detail->scrollView()->setContentOffset({320, 0});
    // An offset of 320 is one page width, hence index 1. The delegate method is called by hand
    // because setting the offset in code is no drag that could come to rest.
    detail->scrollViewDidEndDecelerating(*detail->scrollView());
    EXPECT_EQ(bar.selectedSegmentIndex(), 1);
    EXPECT_EQ(detail->currentViewController(), detail->viewControllers()[1]);
    EXPECT_TRUE(page(*detail, 1)->tableView()->scrollsToTop());
    EXPECT_FALSE(page(*detail, 0)->tableView()->scrollsToTop());
    // And a tap on the first segment goes back.
    ASSERT_TRUE(driver::tap(*bar.platButtons()[0]));
    advance(0.5);
    EXPECT_DOUBLE_EQ(detail->scrollView()->contentOffset().x, 0);
    EXPECT_TRUE(page(*detail, 0)->tableView()->scrollsToTop());
}

TEST_F(CircleDetailScreenTest, ThePostButtonRefusesNonMembersAndOpensTheEditorsForMembers)
{
    standIn(LumoCirclesDetailViewController::kTopicEditorClassName);
    standIn(LumoCirclesDetailViewController::kVoteEditorClassName);
    // Status 2 is the member used further down. Trying 7 besides 0 and 1 shows that a higher
    // number alone doesn't let a user post.
    for (long long status : {0, 1, 7}) {
        SCOPED_TRACE("status " + std::to_string(status));
        auto detail = openDetail(circle(5, "质量圈", "d", status));
        ASSERT_NE(detail, nullptr);
        post(*detail, 1);
        EXPECT_THAT(messages(), ::testing::Contains(LumoCirclesDetailViewController::kNotJoinedMessage));
        EXPECT_FALSE(driver::findOf<LumoPostSubjectView>(kit::Application::shared().keyWindow().get()));
        EXPECT_TRUE(made.empty());
        // Takes the refused detail off, so the next status starts from the root again.
        navigation_->popViewController(false);
        advance(3);
        driver::settle();
    }

    Json member = circle(5, "质量圈", "d", 2);
    // The circle carries its publishType as a text code, while both editors are expected to
    // receive the number 3.
    member["publishType"] = "APB00";
    auto detail = openDetail(member);
    // Floating over the stack's lower right corner while the detail is on top.
    const auto& button = *detail->postSubjectButton();
    // The button belongs to the stack's view, not the detail's, so a pushed screen doesn't cover
    // it by itself. It has to be hidden and shown again as the detail loses and regains the top,
    // which the checks after the push and the pop follow.
    EXPECT_EQ(button.superview(), navigation_->view().get());
    // With the default size of 375 by 667 this puts the corner at x 294 and y 549.
    EXPECT_EQ(button.frame(), (kit::Rect{375 - 28 - 53, 667 - 65 - 53, 53, 53}));
    EXPECT_FALSE(button.isHidden());

    post(*detail, 1);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, LumoCirclesDetailViewController::kTopicEditorClassName);
    EXPECT_EQ(made[0]->arguments,
        (Json{{"enterType", 3}, {"groupStr", "质量圈"}, {"publishType", 3}, {"groupId_", 5}}));
    EXPECT_TRUE(button.isHidden()) << "covered by the editor";
    navigation_->popViewController(false);
    driver::settle();
    EXPECT_FALSE(button.isHidden());

    post(*detail, 2);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->name, LumoCirclesDetailViewController::kVoteEditorClassName);
    // The whole object is compared, so an extra key fails too: unlike the topic editor, the vote
    // editor gets no groupStr.
    EXPECT_EQ(made[1]->arguments, (Json{{"enterType", 3}, {"publishType", 3}, {"groupId_", 5}}));
}

TEST_F(CircleDetailScreenTest, TheSearchItemLooksForTopicsOfThisCircle)
{
    // Status 0 is on purpose no member: searching is open to those who may not post.
    auto detail = openDetail(circle(5, "质量圈", "d", 0));
    auto* search = rightItem(*detail, long(LumoCirclesDetailViewController::kSearchItemType));
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(driver::tap(*search));
    // Three screens: the root, the detail and the search.
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 3; }));
    auto entry = std::dynamic_pointer_cast<LumoCirclesSearchViewController>(navigation_->viewControllers().back());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->searchFlag.str(), "subject");
    EXPECT_EQ(entry->groupId.integerValue(), 5);
}

TEST_F(CircleDetailScreenTest, TwoDetailsStackedKeepTheirOwnCircles)
{
    standIn(LumoCirclesDetailViewController::kTopicEditorClassName);
    // The two circles differ in status as well as id, 2 below and 0 above, which the post at the
    // end depends on.
    auto lower = openDetail(circle(5, "质量圈", "d", 2));
    ASSERT_TRUE(pagesLoaded(*lower));
    auto upper = openDetail(circle(6, "安全圈", "d", 0));
    ASSERT_TRUE(pagesLoaded(*upper));
    EXPECT_EQ(LumoCirclesViewController::shared()->groupId.integerValue(), 6);
    for (long index : {0, 1}) {
        // Both sides are pointers, so each page must hold its own detail's very object, not an
        // equal copy.
        EXPECT_EQ(page(*lower, index)->GroupInfo(), lower->info);
        EXPECT_EQ(page(*upper, index)->GroupInfo(), upper->info);
    }

    navigation_->popViewController(false);
    driver::settle();
    // Counted before the refresh, because the earlier loads of both details are in the record as
    // well. Only after the wait is the last request the refreshed one.
    const std::size_t before = service.count(kDetailTopicsPath);
    page(*lower, 1)->pullToRefresh();
    ASSERT_TRUE(service.waitForRequests(kDetailTopicsPath, before + 1, 5));
    EXPECT_EQ(service.last(kDetailTopicsPath).param("disGrpId"), "5") << "the lower detail's own circle";

    // Its post button too.
    post(*lower, 1);
    // With circle 6's status 0 the post would have been refused and `made` left empty, so one
    // entry shows that the lower detail went by its own member status.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->arguments["groupId_"], 5);
}

TEST_F(CircleDetailScreenTest, TheHeaderOpensTheIntroductionWithTheSameCircle)
{
    Json dictionary = circle(5, "质量圈", "每周一次的质量复盘", 2);
    dictionary["remark"] = "本周五下午三点例会";
    auto detail = openDetail(dictionary);
    ASSERT_TRUE(driver::tap(*detail->headerView()->introductionButton(), {20, 20}));
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 3; }));
    auto introduction = std::dynamic_pointer_cast<LumoCirclesIntroductionViewController>(navigation_->viewControllers().back());
    ASSERT_NE(introduction, nullptr);
    // A comparison of pointers: the introduction shares the detail's circle object.
    EXPECT_EQ(introduction->info, detail->info);
}

TEST_F(CircleDetailScreenTest, SnapshotOfACircleDetail)
{
    // The last two numbers are the member count, 128, and the topic count, 36.
    Json dictionary = circle(5, "产品质量讨论圈", "每周一次的质量复盘", 2, "AD02", 128, 36);
    dictionary["remark"] = "本周五下午三点在三楼会议室例会，请各位准备好本周的问题清单。";
    auto detail = openDetail(dictionary);
    ASSERT_TRUE(pagesLoaded(*detail));
    drain();
    advance(1);
    driver::settle();
    const auto path = home() / "circle_detail.png";
    ASSERT_TRUE(driver::keepSnapshot(path));
    // The test asks only that the picture was written and compares no pixels, so a changed look
    // won't fail here.
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace circletest
