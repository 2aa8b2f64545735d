// The hottest and newest topic lists: pinned marks over pages, the offline first page per
// function code, the refresh notification, no skipped page after a failure, and opening a topic.
#include "TopicTest.h"
#include "tests/support/fakeservice/AnswerGate.h"

#include "circles/groups/topics/LumoCirclesHotSubjectsListViewController.h"
#include "circles/groups/topics/LumoCirclesNewSubjectsListViewController.h"

#include "app/session/LumoUserOfflineCopy.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/testing/Driver.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace topictest {
namespace {

constexpr const char* kHotPath = "community/listAllHotSubjects";
constexpr const char* kNewPath = "community/listAllNewSubjects";

// open returns a list whose first page has been handled, and waitFor takes the total number of
// requests to a path since the log was last cleared, not the number of new ones. Opening a second
// list replaces navigation, so each test holds its lists itself.
class TopicListTest : public TopicTest {
protected:
    // Serves `pages[page - 1]` for the page asked for, an empty page past them.
    void servePages(const std::string& path, std::vector<Json> pages)
    {
        // The pages move into the handler because it runs for later requests, after this function
        // has returned.
        service.on("GET", path, [pages = std::move(pages)](const net::testing::RecordedRequest& request) {
            // Pages count from 1, so page 2 reads index 1. A missing or unreadable number becomes
            // 0 through atoi and is raised to 1, which serves the first page.
            const std::size_t index = std::size_t(std::max(1, std::atoi(request.param("page").c_str()))) - 1;
            return testsupport::Reply::json(page(index < pages.size() ? pages[index] : Json::array()));
        });
    }

    template <class List> std::shared_ptr<List> open(const std::string& path, std::size_t requests = 1)
    {
        auto list = std::make_shared<List>();
        navigation = present(list);
        EXPECT_TRUE(service.waitForRequests(path, requests));
        letSettle();
        return list;
    }

    // Waits for the list's `count`-th request to the path to be answered.
    void waitFor(const std::string& path, std::size_t count)
    {
        EXPECT_TRUE(service.waitForRequests(path, count));
        letSettle();
    }

    static std::vector<long long> flags(const LumoCirclesBaseSubjectViewController& list)
    {
        std::vector<long long> marks;
        for (std::size_t i = 0; i < list.topicCount(); ++i)
            marks.push_back(list.topicAt(long(i))->topFlag);
        return marks;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// Both pages mark their first six topics as pinned. The first page uses six of the ten places, so
// on the second only rows 10 to 13 keep the mark and rows 14 and 15 lose it.
TEST_F(TopicListTest, OnlyTheFirstTenPinnedTopicsSinceTheFirstPageKeepTheirMark)
{
    Json first = topics(1, 10, 6);
    // A negative flag must end up as 0 and must not use one of the ten places.
    first[7]["topFlag"] = -4;
    servePages(kHotPath, {first, topics(11, 10, 6)});
    auto hot = open<LumoCirclesHotSubjectsListViewController>(kHotPath);
    hot->reloadTableViewDataSourceIsLoadMore(true);
    waitFor(kHotPath, 2);
    ASSERT_EQ(hot->topicCount(), 20u);
    std::vector<long long> expected(20, 0);
    for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13})
        expected[std::size_t(i)] = 1;
    EXPECT_EQ(flags(*hot), expected);
    // The counter stops at the limit although the two pages sent twelve pinned topics.
    EXPECT_EQ(hot->isTopFalgCount(), 10);
    EXPECT_EQ(service.last(kHotPath).param("page"), "2");
    EXPECT_EQ(service.last(kHotPath).param("pageSize"), "10");
    EXPECT_EQ(service.last(kHotPath).param("userId"), "42");

    // The visible card of a pinned row shows the mark.
    auto card = std::dynamic_pointer_cast<LumoCirclesSubjectsCell>(hot->tableView()->cellForRow({0, 0}));
    // The cast gives null when the row has no visible card or the card is of another class.
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->toTopImageView()->image().isNull());

    // A pull-down counts again from 0.
    hot->refreshNewTopicData();
    waitFor(kHotPath, 3);
    ASSERT_EQ(hot->topicCount(), 10u);
    // The first page alone gives 6. A counter that went on from the former pages would have left
    // no place for these marks.
    EXPECT_EQ(hot->isTopFalgCount(), 6);

    // The newest list never shows the mark.
    servePages(kNewPath, {topics(1, 10, 6)});
    auto fresh = open<LumoCirclesNewSubjectsListViewController>(kNewPath);
    ASSERT_EQ(fresh->topicCount(), 10u);
    EXPECT_EQ(flags(*fresh), std::vector<long long>(10, 0));
}

// The steps build on each other: fill the stored copies online, fail online, then fail offline.
// The two lists use different ids, so a copy read under the wrong function code would show.
TEST_F(TopicListTest, WithoutNetworkAFirstPageShowsTheCopyOfItsOwnList)
{
    servePages(kHotPath, {topics(1, 10), topics(11, 3)});
    servePages(kNewPath, {topics(50, 4)});
    auto hot = open<LumoCirclesHotSubjectsListViewController>(kHotPath);
    hot->reloadTableViewDataSourceIsLoadMore(true);
    waitFor(kHotPath, 2);
    ASSERT_EQ(hot->topicCount(), 13u);
    auto copy = LumoUserOfflineCopy::read(LumoCirclesHotSubjectsListViewController::kFunctionCode);
    ASSERT_TRUE(copy);
    EXPECT_EQ((*copy)["result"].size(), 10u) << "a further page is not stored";
    auto fresh = open<LumoCirclesNewSubjectsListViewController>(kNewPath);
    ASSERT_EQ(fresh->topicCount(), 4u);

    // With network, a failed first page keeps the rows.
    service.on("GET", kHotPath, testsupport::Reply::withStatus(500));
    // Being online, the list takes the error as no reason to fall back on its copy, so all 13 rows
    // stay.
    hot->refreshNewTopicData();
    waitFor(kHotPath, 3);
    // The failure puts up an alert, which has to go before the next steps.
    while (kit::testing::alert())
        kit::testing::pressAlertButton(0);
    EXPECT_EQ(hot->topicCount(), 13u);

    // Without, each list shows its own stored first page.
    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    hot->refreshNewTopicData();
    fresh->refreshNewTopicData();
    // The wait watches the rows and not the service. The hottest list falls from 13 to 10 because
    // its copy holds the first page alone.
    ASSERT_TRUE(runUntil([&] { return hot->topicCount() == 10 && fresh->topicCount() == 4; }));
    EXPECT_EQ(hot->topicAt(0)->Id.integerValue(), 1);
    EXPECT_EQ(fresh->topicAt(0)->Id.integerValue(), 50);

    // A further page that fails without network uses no copy and skips no page.
    hot->reloadTableViewDataSourceIsLoadMore(true);
    letSettle();
    EXPECT_EQ(hot->topicCount(), 10u);
    net::Reachability::shared().setStatus(net::NetworkStatus::ReachableViaWiFi);
    // The path still answers with an error from the earlier step, so the pages are served anew.
    servePages(kHotPath, {topics(1, 10), topics(11, 3)});
    service.clearLog();
    hot->reloadTableViewDataSourceIsLoadMore(true);
    waitFor(kHotPath, 1);
    // The failed attempt must not have moved the page number on. If it had, this request would ask
    // for page 3 and topics 11 to 13 would be lost.
    EXPECT_EQ(service.last(kHotPath).param("page"), "2");
    EXPECT_EQ(hot->topicCount(), 13u);
}

// Two requests are under way at once and the older one is answered last. Its answer must not
// overwrite the copy that the refresh has stored.
TEST_F(TopicListTest, ALateFurtherPageAfterARefreshIsNotStoredAsTheFirstPage)
{
    // Page 2 answers only after the refresh's page 1 has been handled.
    auto second = std::make_shared<testsupport::AnswerGate>();
    // The handler shares ownership of the gate, and for page 2 it passes the request on to a held
    // reply. Page 1 is answered at once.
    service.on("GET", kNewPath, [second](const net::testing::RecordedRequest& request) {
        if (request.param("page") == "2")
            return second->hold(testsupport::Reply::json(page(topics(200, 2))))(request);
        return testsupport::Reply::json(page(topics(1, 10)));
    });
    auto fresh = open<LumoCirclesNewSubjectsListViewController>(kNewPath);
    fresh->reloadTableViewDataSourceIsLoadMore(true);
    // The wait covers only the arrival of the request, because its answer stays held until the
    // gate opens.
    ASSERT_TRUE(service.waitForRequests(kNewPath, 2));
    fresh->refreshNewTopicData();
    ASSERT_TRUE(service.waitForRequests(kNewPath, 3));
    // Page 1 has to be handled and stored before the gate opens, or the answers would come in
    // their usual order.
    letSettle();
    second->open();
    letSettle();
    auto copy = LumoUserOfflineCopy::read(LumoCirclesNewSubjectsListViewController::kFunctionCode);
    ASSERT_TRUE(copy);
    // Ten rows starting with id 1 are the refresh's page. The late answer would have left two rows
    // starting with id 200.
    EXPECT_EQ((*copy)["result"].size(), 10u);
    EXPECT_EQ((*copy)["result"][0]["id"], 1);
}

// The hottest list is first grown to 20 rows, so that the fall to 10 shows a real restart and not
// just another request.
TEST_F(TopicListTest, APostedTopicReloadsEveryLiveListFromPageOne)
{
    servePages(kHotPath, {topics(1, 10), topics(11, 10)});
    servePages(kNewPath, {topics(1, 10)});
    auto hot = open<LumoCirclesHotSubjectsListViewController>(kHotPath);
    hot->reloadTableViewDataSourceIsLoadMore(true);
    waitFor(kHotPath, 2);
    auto fresh = open<LumoCirclesNewSubjectsListViewController>(kNewPath);
    // With an empty log, one request on each path is enough to prove that both lists reacted to
    // the notification.
    service.clearLog();
    foundation::NotificationCenter::defaultCenter().post("LumoCirclePostSubjectRefresh");
    waitFor(kHotPath, 1);
    waitFor(kNewPath, 1);
    EXPECT_EQ(service.last(kHotPath).param("page"), "1");
    EXPECT_EQ(service.last(kNewPath).param("page"), "1");
    EXPECT_EQ(hot->topicCount(), 10u);
}

// Both ways lead to the same screen, but a row hands over the record and the comment button does
// not, which leaves the detail with the id alone.
TEST_F(TopicListTest, ARowOpensTheDetailWithTheTopicAndTheCommentButtonWithItsIdOnly)
{
    servePages(kNewPath, {topics(1, 3)});
    auto fresh = open<LumoCirclesNewSubjectsListViewController>(kNewPath);
    ASSERT_EQ(fresh->topicCount(), 3u);
    // The selection is made by calling the delegate method directly. Row 1 holds the second topic,
    // whose subject id is 1002.
    fresh->didSelectRow(*fresh->tableView(), {0, 1});
    kit::testing::settle();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->className, "LumoCirclesDiscussDetailViewController");
    EXPECT_EQ(made[0]->arguments["subjectId"], 1002);
    EXPECT_EQ(made[0]->arguments["viewType"], 0);
    EXPECT_EQ(made[0]->info, fresh->topicAt(1)) << "the list's own record";
    EXPECT_EQ(navigation->topViewController(), made[0]);

    // The list has to be on top again before the button of its first card can be tapped.
    navigation->popViewController(false);
    kit::testing::settle();
    auto card = std::dynamic_pointer_cast<LumoCirclesSubjectsCell>(fresh->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(card);
    ASSERT_TRUE(kit::testing::tap(*card->commentButton()));
    kit::testing::settle();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->arguments["subjectId"], 1001);
    EXPECT_FALSE(made[1]->info);
}

} // namespace
} // namespace topictest
