// The search requests: paths, parameters, the one JSON body, the person group only when stored,
// and answers and failures handed to the caller unchanged.
#include "tests/api/RequestTest.h"

#include "api/LumoSharedRequestForSearch.h"

#include "platform/net/Url.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using Query = std::map<std::string, std::string>;
using S = LumoSharedRequestForSearch;

using SearchRequestTest = RequestTest;

// Sends rows through expectRows(), which gives each its own answer and compares the decoded query
// as a map. Pair order therefore does not matter, but a missing or extra name fails. Session and
// stored person group are set first because the operations read both.
TEST_F(SearchRequestTest, OperationsSendTheirPathsAndParameters)
{
    signIn();
    storePersonGroup(7);
    const Query common = {{"userId", "42"}, {"orgId", "9"}, {"personGrpId", "7"}};
    // Takes a row's own pairs by value and adds the common ones. insert() keeps a name already
    // there, so a row's value would win over the common one. With reqParam added, four pairs are
    // expected.
    auto with = [&](Query extra) {
        extra.insert(common.begin(), common.end());
        return extra;
    };
    // Five pairs, shared by the three "most" lists, which differ in path alone.
    const Query page3 = with({{"pageNum", "3"}, {"pageSize", "10"}});
    // Ids are text in a query but numbers in the JSON body, hence "42" and 42. The id "k/2 & 3"
    // tests encoding: pairs are split at "&" before decoding, so a bare one would cut the value
    // short. The POST row's empty query means nothing may go in the address.
    expectRows({
        {"search/getCompetencyClassDetail",
            [](auto s, auto f) { S::GetCompetencyCategoryDetailsWithRequestParam("c1", s, f); }, "GET",
            with({{"reqParam", "c1"}})},
        // An empty request parameter is left out.
        {"search/getCompetencyClassDetail",
            [](auto s, auto f) { S::GetCompetencyCategoryDetailsWithRequestParam("", s, f); }, "GET", common},
        // Never a person group, even with one stored.
        {"search/getCompetencyDetail", [](auto s, auto f) { S::GetCompetencyDetailsWithSuccess(s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}}},
        {"search/getCompetencyCourseNum", [](auto s, auto f) { S::GetCompetencyInfoWithCompetencyId(11, s, f); },
            "GET", with({{"competencyId", "11"}})},
        {"search/getCompetencyCourseInfo",
            [](auto s, auto f) { S::GetCompetencyCourseListWithCompetencyId("k/2 & 3", 3, s, f); }, "GET",
            with({{"competencyId", "k/2 & 3"}, {"pageNum", "3"}, {"pageSize", "10"}})},
        // The only JSON body of the class; the search text arrives as typed.
        {"search/searchCourseLs", [](auto s, auto f) { S::SearchCourseListWithSearchText("安全 a/b?c&d", 3, s, f); },
            "POST", {},
            {{"userId", 42}, {"orgId", 9}, {"pageNum", 3}, {"pageSize", 10}, {"titleLike", "安全 a/b?c&d"},
                {"personGrpId", 7}}},
        {"search/searchMorestFavoriteNum", [](auto s, auto f) { S::GetMostFavoriteCourseListWithPageNumber(3, s, f); },
            "GET", page3},
        {"search/searchMorestAppraise", [](auto s, auto f) { S::GetMostAppraiseCourseListWithPageNumber(3, s, f); },
            "GET", page3},
        {"search/searchMorestCommentNum", [](auto s, auto f) { S::GetMostCommentCourseListWithPageNumber(3, s, f); },
            "GET", page3},
    });
}

// Tells "none stored" from "zero stored", so the order matters: the first rows must run before any
// group is set.
TEST_F(SearchRequestTest, APersonGroupIsSentOnlyWhenStored)
{
    signIn();
    expectRows({
        {"search/searchMorestAppraise", [](auto s, auto f) { S::GetMostAppraiseCourseListWithPageNumber(1, s, f); },
            "GET", {{"userId", "42"}, {"orgId", "9"}, {"pageNum", "1"}, {"pageSize", "10"}}},
        {"search/searchCourseLs", [](auto s, auto f) { S::SearchCourseListWithSearchText("a", 1, s, f); }, "POST",
            {}, {{"userId", 42}, {"orgId", 9}, {"pageNum", 1}, {"pageSize", 10}, {"titleLike", "a"}}},
    });
    // Zero is a stored value like others and arrives as "0". Testing the number for being non-zero
    // instead of present would drop it.
    storePersonGroup(0);
    expectRows({
        {"search/getCompetencyCourseNum", [](auto s, auto f) { S::GetCompetencyInfoWithCompetencyId(2, s, f); },
            "GET", {{"userId", "42"}, {"orgId", "9"}, {"competencyId", "2"}, {"personGrpId", "0"}}},
    });
}

// The reply is readable JSON, so the false flag alone has to turn it into a failure.
TEST_F(SearchRequestTest, AFailureEnvelopeReachesFailure)
{
    service.on("*", "search/searchCourseLs", testsupport::Reply::json({{"flag", false}, {"msg", "搜索失败"}}));
    Outcome outcome;
    // Called directly because sent() expects success.
    S::SearchCourseListWithSearchText("a", 1, outcome.success(), outcome.failure());
    finish(outcome);
    // Checking both counts shows that failure was called once and success not at all.
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

} // namespace
} // namespace apitest
