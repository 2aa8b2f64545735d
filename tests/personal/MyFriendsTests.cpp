// The friends list against the fake service: the footer's total, load-more to the last friend,
// pull-down replacing rows and footer, the search bar that filters nothing, and failures.
#include "tests/personal/PersonalListsTest.h"

#include "personal/friends/MyFridensCell.h"
#include "personal/friends/MyFriendsViewController.h"

#include "foundations/personal/OtherPersonInfoViewController.h"

#include "ui/views/UIViewFrame.h"

namespace {

using namespace personaltest;

constexpr const char* kFriendsPath = "personalCenter/myFriends";

// Builds friends numbered from first to first + count - 1, with 100 added for the user id, so
// friend 2 has id 102. The total is passed separately because a page usually holds fewer friends
// than the footer counts.
Json friendsAnswer(int first, int count, Json total)
{
    Json list = Json::array();
    for (int i = first; i < first + count; ++i)
        list.push_back({{"userId", 100 + i}, {"nickName", "学友" + std::to_string(i)}, {"avasterURL", ""}, {"level", 1}});
    return {{"flag", true}, {"list", list}, {"totalCount", std::move(total)}};
}

class MyFriendsTest : public PersonalListsTest {};

TEST_F(MyFriendsTest, TheFooterCountsEveryFriendAndLoadMoreReachesThem)
{
    auto list = openList<MyFriendsViewController>(kFriendsPath, friendsAnswer(1, 10, 25));
    auto& table = *list->tableView();
    EXPECT_EQ(list->numberOfRows(table, 0), 10);
    ASSERT_TRUE(list->countLabel());
    EXPECT_EQ(list->countLabel()->text(), "25名好友");
    auto query = apitest::decodedQuery(service.last(kFriendsPath).query);
    EXPECT_EQ(query.at("page"), "1");
    EXPECT_EQ(query.at("pageSize"), "10");
    EXPECT_NE(kit::testing::findText("以下是你的企业同事，已加的学友"), nullptr);

    // Pages of 10, 10 and 5 make up the 25 friends; the last one is shorter than the page size of
    // 10.
    reload(*list, kFriendsPath, Reply::json(friendsAnswer(11, 10, 25)), true);
    reload(*list, kFriendsPath, Reply::json(friendsAnswer(21, 5, 25)), true);
    EXPECT_EQ(list->numberOfRows(table, 0), 25);
    EXPECT_EQ(apitest::decodedQuery(service.last(kFriendsPath).query).at("page"), "3");
    EXPECT_EQ(list->myFriends().back()->nickname, "学友25");
    EXPECT_EQ(list->countLabel()->text(), "25名好友") << "further pages keep the footer";

    // Pull-down replaces rows and footer.
    reload(*list, kFriendsPath, Reply::json(friendsAnswer(1, 3, 3)));
    EXPECT_EQ(list->numberOfRows(table, 0), 3);
    EXPECT_EQ(list->countLabel()->text(), "3名好友");

    // The answer handed over here names a total of 25, yet the footer must still read 3
    // afterwards: a failed request changes neither rows nor footer.
    checkFailures(*list, kFriendsPath, friendsAnswer(1, 10, 25), [&] { return list->numberOfRows(table, 0); });
    EXPECT_EQ(list->countLabel()->text(), "3名好友");
}

TEST_F(MyFriendsTest, TypingInTheSearchBarChangesNothing)
{
    auto list = openList<MyFriendsViewController>(kFriendsPath, friendsAnswer(1, 4, 4));
    // Taken before typing, since opening the list has already sent a request. An equal count
    // afterwards shows that neither the text nor the return key asked the service again.
    const auto requests = service.count(kFriendsPath);
    ASSERT_TRUE(kit::testing::typeInto(*list->searchBar(), "学友2"));
    kit::testing::pressReturn();
    settleAll();
    EXPECT_EQ(list->numberOfRows(*list->tableView(), 0), 4);
    EXPECT_EQ(service.count(kFriendsPath), requests);
}

TEST_F(MyFriendsTest, ARowShowsTheFriendAndOpensTheProfile)
{
    auto list = openList<MyFriendsViewController>(kFriendsPath, friendsAnswer(1, 2, 2));
    auto& table = *list->tableView();
    auto cell = std::dynamic_pointer_cast<MyFridensCell>(list->cellForRow(table, {0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), "学友1");
    EXPECT_EQ(UIViewFrame::origin(*cell->headImageView()), (kit::Point{16, 9}));
    EXPECT_DOUBLE_EQ(cell->nameLabel()->frame().midY(), cell->headImageView()->frame().midY());
    // The friend's picture address is empty in the test data, so no picture can come from the
    // service and the image has to be there without one.
    EXPECT_FALSE(cell->headImageView()->image().isNull()) << "the placeholder shows";

    // Registered before the tap, because opening the profile can request this path at once.
    service.on("GET", "personalCenter/myUser3rdInfo", Reply::json(page(Json::object())));
    // Row 1 is the second friend, hence id 102 and "学友2" below. Picking a row other than the first
    // shows that the index is really used.
    list->didSelectRow(table, {0, 1});
    settleAll();
    auto profile = std::dynamic_pointer_cast<OtherPersonInfoViewController>(navigation_->topViewController());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->userId(), foundation::Number(102));
    EXPECT_EQ(profile->userName(), "学友2");
    EXPECT_TRUE(profile->hidesBottomBarWhenPushed());
}

} // namespace
