// The topic lists inside a circle's detail (their base) and the circles of a category: topics
// read from `result2`, the circle each list keeps (the one its own detail announced, the current
// circle when it was made), taps that open a topic only for members, the header band, the reload
// notification; and the category list's request, title and taps that open a joined circle only.
#include "tests/circles/groups/CircleListTest.h"

#include "circles/groups/circles/LumoCirclesGroupBaseViewController.h"
#include "circles/groups/circles/LumoCirclesJionGroupViewController.h"
#include "circles/groups/circles/LumoCirclesOfJoinCell.h"
#include "foundations/circles/LumoCirclesSubjectsCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/RefreshControl.h"

#include <gmock/gmock.h>

namespace circletest {
namespace driver = kit::testing;
namespace {

constexpr const char* kGroupTopicsPath = "discussGroup/subjectsOfGroup";
constexpr const char* kCategoryPath = "community/queryGroupsOfCategory";

// The subjectId is ten times the id, so 501 goes with 5010 and a mix-up of the two shows. The
// groupId is 5 for each topic, even when another circle asked for it.
Json groupTopic(long long id, const std::string& title)
{
    return Json{{"id", id}, {"subjectId", id * 10}, {"groupId", 5}, {"groupName", "质量圈"}, {"title", title},
        {"content", "内容"}, {"type", "UR01"}, {"anonymousFlag", 0},
        {"user", {{"userId", 3}, {"nickName", "张三"}}}, {"createDate", 0}};
}

// A hot-topics list as the circle detail makes it.
class CircleTestGroupList : public LumoCirclesGroupBaseViewController {
public:
    // The base does the paging and the request. A list only adds its sort order, which reaches the
    // service as sortBy.
    void queryDataSourceIsLoadMore(bool isLoadMore) override { queryGroupSubjects(isLoadMore, foundation::Value("002")); }
};

// A circle detail: it holds its circle, makes one topic list and announces its circle.
class CircleTestDetail : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT_NAMED(CircleTestDetail, "CircleTestDetail")
public:
    // Must be set before the view loads. The list takes over this very object, so a later change
    // to it is seen by both.
    std::shared_ptr<LumoDiscussGroupInfo> info;
    std::shared_ptr<CircleTestGroupList> list;

    // The order matters: the list is made, becomes a child and has its view loaded before the
    // circle is announced, so that it is there to receive the announcement and belongs to the
    // screen that posts it.
    void viewDidLoad() override
    {
        kit::ViewController::viewDidLoad();
        list = std::make_shared<CircleTestGroupList>();
        addChildViewController(list);
        view()->addSubview(list->view());
        // shared_from_this() needs a shared_ptr that already owns the detail, so make it with
        // make_shared before anything loads its view.
        foundation::NotificationCenter::defaultCenter().post(LumoCirclesGroupBaseViewController::kGroupInfoNotification,
            foundation::NotificationObject(shared_from_this()), Json{{"DiscussGroupInfo", circleJson}});
    }
    Json circleJson;
};

// The topic detail, made by name with its topic set by name.
class CircleTestTopicDetail : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT_NAMED(CircleTestTopicDetail, "CircleTestTopicDetail")
public:
    foundation::Number subjectId;
    std::shared_ptr<LumoDiscussSubjectInfo> info;
    // Starts at -1, so that the 0 expected after a tap can only have been written by the list.
    long long viewType = -1;
};

// These descriptions make the named members reachable by name and must stand in the same namespace
// as the classes. Without viewType in the list below, the value could not be set by name and would
// stay at -1.
BOOST_DESCRIBE_STRUCT(CircleTestDetail, (), (info))
BOOST_DESCRIBE_STRUCT(CircleTestTopicDetail, (), (subjectId, info, viewType))

class CircleTopicListTest : public CircleListTest {
protected:
    void SetUp() override
    {
        CircleListTest::SetUp();
        // Registered before any detail is built, since the lookup by name depends on it.
        foundation::registerClasses<CircleTestDetail, CircleTestTopicDetail>();
        // The topic detail is made by name; its topic is set on it by name.
        replaceScreenMaker(LumoCirclesGroupBaseViewController::kDetailClassName,
            [](const Json&) { return std::make_shared<CircleTestTopicDetail>(); });
        service.on("GET", kGroupTopicsPath, [](const testsupport::RecordedRequest& request) {
            // The topics travel in result2; result holds something else.
            const long long group = std::stoll(request.param("disGrpId"));
            return testsupport::Reply::json(Json{{"flag", true}, {"result", Json::array({groupTopic(999, "不应显示")})},
                {"result2", Json::array({groupTopic(group * 100 + 1, "话题一"), groupTopic(group * 100 + 2, "话题二")})}});
        });
    }

    // The detail of the circle, pushed over a root screen; the switch sets the current circle
    // when it builds a detail, so the test does the same.
    std::shared_ptr<CircleTestDetail> openDetail(const Json& circleJson)
    {
        // Has to come before the push: the list is made while the detail's view loads and keeps
        // the circle that is current at that moment for its requests.
        LumoCirclesViewController::shared()->setGroupId(foundation::Number::fromJson(circleJson["groupId"]));
        auto detail = std::make_shared<CircleTestDetail>();
        detail->circleJson = circleJson;
        detail->info = LumoDiscussGroupInfo::groupInfoWithDictionary(circleJson);
        // Only the first call presents a root. Later details are pushed onto the same stack, so
        // the earlier one stays alive underneath and still hears announcements.
        if (!navigation_)
            navigation_ = present(std::make_shared<kit::ViewController>(), {375, 667});
        navigation_->pushViewController(detail, false);
        driver::settle();
        return detail;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(CircleTopicListTest, TopicsComeFromResult2OnAGreyPageUnderABand)
{
    auto detail = openDetail(circle(5, "质量圈", "d", 2));
    auto& list = *detail->list;
    ASSERT_TRUE(settleUntil([&] { return list.topics().size() == 2; }));
    const auto request = service.last(kGroupTopicsPath);
    EXPECT_EQ(request.param("disGrpId"), "5");
    EXPECT_EQ(request.param("sortBy"), "002");
    EXPECT_EQ(request.param("page"), "1");
    EXPECT_EQ(request.param("pageSize"), "10");
    EXPECT_EQ(list.topics().front()->title.str(), "话题一");
    EXPECT_EQ(list.tableView()->backgroundColor(), graphics::Color::rgb(246, 246, 246));
    EXPECT_EQ(list.heightForHeader(*list.tableView(), 0), 10.0);
    const auto band = list.viewForHeader(*list.tableView(), 0);
    EXPECT_EQ(band->backgroundColor(), graphics::Color::rgb(246, 246, 246));
    EXPECT_DOUBLE_EQ(band->frame().height(), 10);
    const auto cards = driver::findAllOf<LumoCirclesSubjectsCell>();
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards.front()->reuseIdentifier(), LumoCirclesGroupBaseViewController::kReuseIdentifier);
    EXPECT_FALSE(cards.front()->delegate()->answersDidClickedComment());
    EXPECT_NE(list.pullToRefreshControl(), nullptr);

    foundation::NotificationCenter::defaultCenter().post(LumoCirclesGroupBaseViewController::kRefreshNotification);
    ASSERT_TRUE(service.waitForRequests(kGroupTopicsPath, 2, 5));
    // Page 1 again, so the notification reloads the list from the start and does not load a
    // further page.
    EXPECT_EQ(service.last(kGroupTopicsPath).param("page"), "1");
}

// Two details are stacked to show that the lists do not disturb each other. Request 1 is the lower
// list's, request 2 the upper one's and request 3 the lower one's again.
TEST_F(CircleTopicListTest, EachListKeepsTheCircleOfTheDetailThatMadeIt)
{
    auto lower = openDetail(circle(5, "质量圈", "d", 2));
    ASSERT_TRUE(settleUntil([&] { return lower->list->topics().size() == 2; }));
    auto upper = openDetail(circle(6, "安全圈", "d", 0));
    ASSERT_TRUE(settleUntil([&] { return upper->list->topics().size() == 2; }));
    EXPECT_EQ(service.last(kGroupTopicsPath).param("disGrpId"), "6");

    ASSERT_NE(lower->list->GroupInfo(), nullptr);
    EXPECT_EQ(lower->list->GroupInfo()->groupId.integerValue(), 5) << "another detail's announcement is not taken";
    // Pointers are compared: the list holds the object of its detail and not a second one built
    // from the announced data.
    EXPECT_EQ(lower->list->GroupInfo(), lower->info) << "the detail's own record";
    EXPECT_EQ(upper->list->GroupInfo(), upper->info);

    // Opening the upper detail made 6 the current circle. A list that looked the circle up at each
    // request would now ask for 6.
    lower->list->pullToRefresh();
    ASSERT_TRUE(service.waitForRequests(kGroupTopicsPath, 3, 5));
    EXPECT_EQ(service.last(kGroupTopicsPath).param("disGrpId"), "5") << "not the current circle";

    // An announcement by a screen that is not the list's detail changes nothing.
    foundation::NotificationCenter::defaultCenter().post(LumoCirclesGroupBaseViewController::kGroupInfoNotification,
        foundation::NotificationObject(std::make_shared<kit::ViewController>()), Json{{"DiscussGroupInfo", circle(9, "x", "d", 2)}});
    EXPECT_EQ(lower->list->GroupInfo(), lower->info);
}

TEST_F(CircleTopicListTest, TapsOpenATopicOnlyForMembers)
{
    auto detail = openDetail(circle(5, "质量圈", "d", 1));
    auto& list = *detail->list;
    ASSERT_TRUE(settleUntil([&] { return list.topics().size() == 2; }));
    auto cards = driver::findAllOf<LumoCirclesSubjectsCell>();
    ASSERT_FALSE(cards.empty());
    ASSERT_TRUE(driver::tap(*cards.front()));
    driver::settle();
    EXPECT_THAT(messages(), ::testing::Contains("请先加入该圈子"));
    // The stack still holds just the root and the detail, so the tap opened nothing.
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);

    // The detail's header wrote the join into the circle it shares with the list.
    advance(5);
    // Nothing is announced or reloaded after this write. The list sees the new status only because
    // it shares the object, and because it checks membership at the moment of the tap.
    detail->info->status = LumoDiscussGroupInfo::kStatusJoined;
    ASSERT_TRUE(driver::tap(*cards.front()));
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 3; }));
    auto topic = std::dynamic_pointer_cast<CircleTestTopicDetail>(navigation_->viewControllers().back());
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->subjectId.integerValue(), cards.front()->info()->subjectId.integerValue());
    // The topic screen gets the record the card shows, so a change made there would reach the list
    // as well.
    EXPECT_EQ(topic->info, cards.front()->info()) << "the list's own record";
    EXPECT_EQ(topic->viewType, 0);
}

// The list stands alone here, without a detail. The current circle's id is enough to load its
// topics, but with no circle record it can't tell that the user is a member and treats the tap as
// a stranger's.
TEST_F(CircleTopicListTest, WithoutAnAnnouncedCircleEveryTapAsksToJoin)
{
    LumoCirclesViewController::shared()->setGroupId(5);
    auto list = std::make_shared<CircleTestGroupList>();
    navigation_ = present(list);
    ASSERT_TRUE(settleUntil([&] { return list->topics().size() == 2; }));
    EXPECT_EQ(service.last(kGroupTopicsPath).param("disGrpId"), "5");
    EXPECT_EQ(list->GroupInfo(), nullptr);
    auto cards = driver::findAllOf<LumoCirclesSubjectsCell>();
    ASSERT_FALSE(cards.empty());
    ASSERT_TRUE(driver::tap(*cards.back()));
    driver::settle();
    EXPECT_THAT(messages(), ::testing::Contains("请先加入该圈子"));
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

// A fixture of its own, because the category list needs neither the test details nor the topic
// answers set up above.
class CircleCategoryListTest : public CircleListTest {};

TEST_F(CircleCategoryListTest, ListsTheCategoryAndOpensOnlyJoinedCircles)
{
    standIn("LumoCirclesDiscussSubjectsListViewController");
    service.on("GET", kCategoryPath,
        testsupport::Reply::json(answer(Json::array({circle(21, "已加入圈", "d", 2), circle(22, "审核中圈", "d", 1), circle(23, "未加入圈", "d", 0)}))));
    auto list = std::make_shared<LumoCirclesJionGroupViewController>();
    // The category and the title are set before the list is shown, because the first request and
    // the heading are made from them.
    list->categoryId = 904;
    list->titleName = "管理";
    auto navigation = present(list);
    ASSERT_TRUE(settleUntil([&] { return list->circles().size() == 3; }));
    EXPECT_EQ(service.last(kCategoryPath).param("categoryId"), "904");
    EXPECT_EQ(service.last(kCategoryPath).param("page"), "1");
    EXPECT_EQ(list->title(), "管理");
    EXPECT_EQ(list->pullToRefreshControl(), nullptr) << "load more only";

    // Looks the cell up afresh on each call, so that no cell pointer is kept while the screen
    // settles between taps. It gives nullptr when no cell shows that circle.
    auto cellOf = [](long long groupId) -> LumoCirclesOfJoinCell* {
        for (auto* cell : driver::findAllOf<LumoCirclesOfJoinCell>())
            if (cell->info()->groupId.integerValue() == groupId)
                return cell;
        return nullptr;
    };
    // Circle 22 is still waiting for approval and 23 was never joined. Neither tap opens a screen,
    // and unlike in the topic lists no message asks the user to join.
    for (long long notJoined : {22, 23}) {
        ASSERT_NE(cellOf(notJoined), nullptr);
        ASSERT_TRUE(driver::tap(*cellOf(notJoined)));
        driver::settle();
    }
    EXPECT_TRUE(made.empty()) << "a circle not joined opens nothing";
    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(driver::tap(*cellOf(21)));
    ASSERT_TRUE(settleUntil([&] { return navigation->viewControllers().size() == 2; }));
    ASSERT_EQ(made.size(), 1u);
    // The category passed on is 921 and not the list's own 904, and the title is the circle's
    // name, so the arguments describe the tapped circle and not the list it was in.
    EXPECT_EQ(made.front()->arguments, (Json{{"groupId", 21}, {"categoryId", 921}, {"titleName", "已加入圈"}}));
}

} // namespace
} // namespace circletest
