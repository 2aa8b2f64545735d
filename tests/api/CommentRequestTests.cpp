// The comment, coin and lottery requests: paths, parameters and bodies, ids placed into an
// address as one value each, operations without a service failing at once, and answers and
// failures handed to the caller unchanged.
#include "tests/api/RequestTest.h"

#include "api/LumoShareRequestForCoin.h"
#include "api/LumoSharedRequestForComment.h"
#include "api/LumoSharedRequestForLottery.h"

#include "platform/net/Url.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using Query = std::map<std::string, std::string>;

// A value that an address would split if it were not encoded as one component.
const std::string kAwkwardId = "a b/c?d&e=f 评论";

class CommentCoinLotteryTest : public RequestTest {
protected:
    // The service answers with a failure envelope: failure is called once, success never.
    void expectFailureReachesCaller(const std::string& path, const Send& send)
    {
        service.on("*", path, testsupport::Reply::json({{"flag", false}, {"msg", "操作失败"}}));
        Outcome outcome;
        send(outcome.success(), outcome.failure());
        finish(outcome);
        EXPECT_EQ(outcome.failures, 1) << path;
        EXPECT_EQ(outcome.successes, 0) << path;
    }
};

using C = LumoSharedRequestForComment;
using Coin = LumoShareRequestForCoin;
using L = LumoSharedRequestForLottery;

TEST_F(CommentCoinLotteryTest, CommentOperationsSendTheirPathsAndParameters)
{
    signIn();
    expectRows({
        {"basicCourse/getCommentLs", [](auto s, auto f) { C::GetCommentListWithTargetType(1, 12, 2, s, f); }, "GET",
            {{"orgId", "9"}, {"objType", "1"}, {"objId", "12"}, {"pageSize", "10"}, {"pageNum", "2"}}},
        {"newBasicCourse/getCommentLs", [](auto s, auto f) { C::GetCommentListWithTargetType(8, "m-3", 2, 1, s, f); },
            "GET", {{"objType", "8"}, {"objId", "m-3"}, {"commentType", "2"}, {"pageSize", "10"}, {"pageNum", "1"}}},
        {"basicCourse/getCommentsNum", [](auto s, auto f) { C::GetCommentNumberWithTargetType(5, 31, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"objType", "5"}, {"objId", "31"}}},
        // A top-level comment on course 12: the ids in the address, parentId 0 in the body.
        {"basicCourse/publishComment",
            [](auto s, auto f) { C::PublishCommentWithTargetType(1, 12, {}, "很好", s, f); }, "POST",
            {{"userId", "42"}, {"objType", "1"}, {"objId", "12"}},
            {{"orgId", 9}, {"userId", 42}, {"objType", 1}, {"objId", 12}, {"parentId", 0}, {"remark", "很好"}}},
        // A reply whose parent id is the text "341" sends the number 341.
        {"basicCourse/publishComment",
            [](auto s, auto f) { C::PublishCommentWithTargetType(6, "act-2", "341", "同意", s, f); }, "POST",
            {{"userId", "42"}, {"objType", "6"}, {"objId", "act-2"}},
            {{"orgId", 9}, {"userId", 42}, {"objType", 6}, {"objId", "act-2"}, {"parentId", 341},
                {"remark", "同意"}}},
        // A target id with address characters arrives as that one value.
        {"basicCourse/publishComment",
            [](auto s, auto f) { C::PublishCommentWithTargetType(8, kAwkwardId, "x", "", s, f); }, "POST",
            {{"userId", "42"}, {"objType", "8"}, {"objId", kAwkwardId}},
            {{"orgId", 9}, {"userId", 42}, {"objType", 8}, {"objId", kAwkwardId}, {"parentId", 0}, {"remark", ""}}},
    });
    expectFailureReachesCaller(
        "newBasicCourse/getCommentLs", [](auto s, auto f) { C::GetCommentListWithTargetType(1, 12, 1, 1, s, f); });
}

TEST_F(CommentCoinLotteryTest, PublishingWithoutAUserOrTargetFailsAtOnce)
{
    // Signed out: no user id for the address.
    expectSendsNothing([](auto s, auto f) { C::PublishCommentWithTargetType(1, 12, 0, "x", s, f); });
    signIn();
    expectSendsNothing([](auto s, auto f) { C::PublishCommentWithTargetType(1, {}, 0, "x", s, f); });
}

TEST_F(CommentCoinLotteryTest, CoinOperationsSendTheirArgumentsAsGiven)
{
    signIn();
    expectRows({
        // The fourth argument travels as coinNums, whatever its keyword says; a number stays a number.
        {"virtualCoin/spendCoin4Object",
            [](auto s, auto f) { Coin::postVirtualSpendCoin4ObjectType("GMKC", 77, "课程", 5, s, f); }, "POST", {},
            {{"objType", "GMKC"}, {"objId", 77}, {"objName", "课程"}, {"coinNums", 5}}},
        // No user id and no organisation id.
        {"virtualCoin/getMyAvailableValue",
            [](auto s, auto f) { Coin::getGetMyAvailabelValueObjectType("coin", s, f); }, "GET",
            {{"objType", "coin"}}},
        // A count held as the text "5" stays a text.
        {"virtualCoin/offerCoin4Object",
            [](auto s, auto f) { Coin::postVirtualCoinOfferCoin4ObjectType("DSHT", "t-9", "话题", "5", s, f); },
            "POST", {}, {{"objType", "DSHT"}, {"objId", "t-9"}, {"objName", "话题"}, {"coinNums", "5"}}},
    });
    expectFailureReachesCaller("virtualCoin/offerCoin4Object",
        [](auto s, auto f) { Coin::postVirtualCoinOfferCoin4ObjectType("DSZL", 3, "资料", 1, s, f); });
}

TEST_F(CommentCoinLotteryTest, CoinOperationsWithoutAServiceFailAtOnce)
{
    signIn();
    expectSendsNothing([](auto s, auto f) { Coin::postVirtualGainCoinGainType("sign", 2.5, s, f); });
    expectSendsNothing([](auto s, auto f) { Coin::getVirtualCoinGetIntegral2CoinRuleWithSuccess(s, f); });
    expectSendsNothing([](auto s, auto f) { Coin::getVirtualCoinGetCoinDetailType("all", 1, 10, s, f); });
    expectSendsNothing([](auto s, auto f) { Coin::getVirtualCoinProductCenterPageNumber(1, 10, s, f); });
}

TEST_F(CommentCoinLotteryTest, LotteryOperationsSendTheirPathsAndParameters)
{
    signIn();
    const Query signedIn = {{"userId", "42"}, {"orgId", "9"}};
    auto with = [&](Query extra) {
        extra.insert(signedIn.begin(), signedIn.end());
        return extra;
    };
    expectRows({
        {"awardActivityManage/getAwardOfLogin", [](auto s, auto f) { L::GetAwardOfLoginSuccess(s, f); }, "GET",
            signedIn},
        {"awardActivityManage/getAwardOfObject",
            [](auto s, auto f) { L::GetAwardOfObjectWithEnterObjId(15, "5", s, f); }, "GET",
            with({{"enterObjId", "15"}, {"enterObjType", "5"}})},
        {"awardActivityManage/getAwardGroup", [](auto s, auto f) { L::GetAwardGroupWithActivityId("act-1", s, f); },
            "GET", with({{"activityId", "act-1"}})},
        // Without an entered object: five keys; with one: six.
        {"awardActivityManage/getAwardResult",
            [](auto s, auto f) { L::GetAwardResultWithActivityId(3, 4, {}, "5", s, f); }, "GET",
            with({{"activityId", "3"}, {"groupId", "4"}, {"enterObjType", "5"}})},
        {"awardActivityManage/getAwardResult",
            [](auto s, auto f) { L::GetAwardResultWithActivityId(3, 4, 15, "5", s, f); }, "GET",
            with({{"activityId", "3"}, {"groupId", "4"}, {"enterObjType", "5"}, {"enterObjId", "15"}})},
        // The page is handed on unchanged.
        {"awardActivityManage/getAwardHistory", [](auto s, auto f) { L::GetAwardHistoryWithPageNum("2", s, f); },
            "GET", with({{"pageNum", "2"}, {"pageSize", "10"}})},
        // The ids in the address and again in the body; the type a number, the price as given.
        {"awardActivityManage/checkAwardResult",
            [](auto s, auto f) { L::PostCheckAwardResultWithAwardResultId(88, 5, "春节抽奖", "5", s, f); }, "POST",
            with({{"awardResultId", "88"}}),
            {{"userId", 42}, {"orgId", 9}, {"awardResultId", 88}, {"awardType", 5}, {"activityName", "春节抽奖"},
                {"productPrice", "5"}}},
        {"awardActivityManage/checkAwardResult",
            [](auto s, auto f) { L::PostCheckAwardResultWithAwardResultId(kAwkwardId, 1, "", 0, s, f); }, "POST",
            with({{"awardResultId", kAwkwardId}}),
            {{"userId", 42}, {"orgId", 9}, {"awardResultId", kAwkwardId}, {"awardType", 1}, {"activityName", ""},
                {"productPrice", 0}}},
    });
    expectFailureReachesCaller(
        "awardActivityManage/getAwardOfLogin", [](auto s, auto f) { L::GetAwardOfLoginSuccess(s, f); });
}

TEST_F(CommentCoinLotteryTest, ConfirmingAnAwardWithoutItsIdsFailsAtOnce)
{
    expectSendsNothing([](auto s, auto f) { L::PostCheckAwardResultWithAwardResultId(88, 1, "a", 1, s, f); });
    signIn();
    expectSendsNothing([](auto s, auto f) { L::PostCheckAwardResultWithAwardResultId({}, 1, "a", 1, s, f); });
}

} // namespace
} // namespace apitest
