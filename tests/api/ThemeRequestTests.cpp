// The theme and column requests: paths, parameters, the type filter of the suggested themes,
// the page sizes, request parameters left out or sent, the person group only when stored, and
// answers and failures handed to the caller unchanged.
#include "tests/api/RequestTest.h"

#include "api/LumoSharedRequestForTheme.h"

#include "platform/net/Url.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using Query = std::map<std::string, std::string>;
using ThemeRequestT = LumoSharedRequestForTheme;

class ThemeRequestTest : public RequestTest {
protected:
    // One GET operation and the query the service must receive.
    struct GetRow {
        std::string path;
        Send send;
        Query query;
    };

    void expectRows(const std::vector<GetRow>& rows)
    {
        for (const auto& row : rows)
            RequestTest::expectRows({{row.path, row.send, "GET", row.query}});
    }
};

TEST_F(ThemeRequestTest, OperationsSendTheirPathsAndParameters)
{
    // Signed in, yet no user or organisation id is sent: only the person group.
    signIn();
    storePersonGroup(7);
    auto with = [](Query extra) {
        extra.emplace("personGrpId", "7");
        return extra;
    };
    expectRows({
        {"newTopical/getSuggestTopicalLs", [](auto s, auto f) { ThemeRequestT::GetSuggestThemeListWithType(1, s, f); },
            with({{"topicalColumnType", "1"}})},
        {"newTopical/getMoreSuggestTopicalLs",
            [](auto s, auto f) { ThemeRequestT::GetMoreSuggestThemeListWithType(2, 4, s, f); },
            with({{"pageNum", "4"}, {"pageSize", "10"}, {"topicalColumnType", "2"}})},
        // Everything on one page.
        {"newTopical/getTopicalLs", [](auto s, auto f) { ThemeRequestT::GetThemeSeriesListWithType(3, "r1", 1, s, f); },
            with({{"type", "3"}, {"pageNum", "1"}, {"pageSize", "9999"}, {"reqParam", "r1"}})},
        {"newTopical/getSeriesTopicalLs", [](auto s, auto f) { ThemeRequestT::GetThemeListWithType(2, "s-4", 2, s, f); },
            with({{"seriesId", "s-4"}, {"topicalColumnType", "2"}, {"pageNum", "2"}, {"pageSize", "10"}})},
        {"newTopical/getClassOrSeriesLs", [](auto s, auto f) { ThemeRequestT::GetThemeListByReqParam("cls", 3, s, f); },
            with({{"topicalColumnType", "3"}, {"reqParam", "cls"}})},
        // Five series of a parent.
        {"newTopical/getSeriesLsWithTopical", [](auto s, auto f) { ThemeRequestT::GetThemeListSeriesId(60, 2, s, f); },
            with({{"seriesParentId", "60"}, {"pageNum", "2"}, {"pageSize", "5"}})},
        {"newTopical/getTopicCourseLs", [](auto s, auto f) { ThemeRequestT::GetThemeDetailsWithThemeId("th-1", s, f); },
            with({{"topicalId", "th-1"}})},
        {"newTopical/getSeriesLs", [](auto s, auto f) { ThemeRequestT::GetThemeSearchSeriesListWithType(1, "r2", s, f); },
            with({{"topicalColumnType", "1"}, {"seriesClass", "01"}, {"reqParam", "r2"}})},
        // The search text arrives as typed.
        {"newTopical/searchTopicalLs",
            [](auto s, auto f) { ThemeRequestT::SearchThemeListWithType(2, "管理 a/b?c&d", 1, s, f); },
            with({{"topicalColumnType", "2"}, {"topicalNameLike", "管理 a/b?c&d"}, {"pageNum", "1"},
                {"pageSize", "10"}})},
        {"newTopical/getNewestColumns", [](auto s, auto f) { ThemeRequestT::GetNewColumnListWithPageNumber(1, 60, s, f); },
            with({{"pageNum", "1"}, {"pageSize", "10"}, {"seriesParentId", "60"}})},
    });
}

TEST_F(ThemeRequestTest, OptionalParametersAreLeftOutOrSentAsTheirRulesSay)
{
    storePersonGroup(7);
    const Query group = {{"personGrpId", "7"}};
    expectRows({
        // Suggested themes: a type other than 1 or 2 asks for all types.
        {"newTopical/getSuggestTopicalLs", [](auto s, auto f) { ThemeRequestT::GetSuggestThemeListWithType(3, s, f); }, group},
        {"newTopical/getSuggestTopicalLs", [](auto s, auto f) { ThemeRequestT::GetSuggestThemeListWithType(0, s, f); }, group},
        {"newTopical/getMoreSuggestTopicalLs",
            [](auto s, auto f) { ThemeRequestT::GetMoreSuggestThemeListWithType(3, 1, s, f); },
            {{"pageNum", "1"}, {"pageSize", "10"}, {"personGrpId", "7"}}},
        // An empty request parameter is left out here...
        {"newTopical/getTopicalLs", [](auto s, auto f) { ThemeRequestT::GetThemeSeriesListWithType(3, "", 1, s, f); },
            {{"type", "3"}, {"pageNum", "1"}, {"pageSize", "9999"}, {"personGrpId", "7"}}},
        {"newTopical/getSeriesLs", [](auto s, auto f) { ThemeRequestT::GetThemeSearchSeriesListWithType(1, "", s, f); },
            {{"topicalColumnType", "1"}, {"seriesClass", "01"}, {"personGrpId", "7"}}},
        // ...sent here when given, and left out when not.
        {"newTopical/getClassOrSeriesLs", [](auto s, auto f) { ThemeRequestT::GetThemeListByReqParam("", 1, s, f); },
            {{"topicalColumnType", "1"}, {"reqParam", ""}, {"personGrpId", "7"}}},
        {"newTopical/getClassOrSeriesLs", [](auto s, auto f) { ThemeRequestT::GetThemeListByReqParam({}, 1, s, f); },
            {{"topicalColumnType", "1"}, {"personGrpId", "7"}}},
        // The newest columns without a parent series.
        {"newTopical/getNewestColumns", [](auto s, auto f) { ThemeRequestT::GetNewColumnListWithPageNumber(2, {}, s, f); },
            {{"pageNum", "2"}, {"pageSize", "10"}, {"personGrpId", "7"}}},
    });
}

TEST_F(ThemeRequestTest, APersonGroupIsSentOnlyWhenStored)
{
    // No stored group and a type outside the filter: nothing at all is sent.
    expectRows({
        {"newTopical/getSuggestTopicalLs", [](auto s, auto f) { ThemeRequestT::GetSuggestThemeListWithType(3, s, f); }, {}},
        {"newTopical/getTopicCourseLs", [](auto s, auto f) { ThemeRequestT::GetThemeDetailsWithThemeId(5, s, f); },
            {{"topicalId", "5"}}},
    });
    storePersonGroup(0);
    expectRows({
        {"newTopical/getSuggestTopicalLs", [](auto s, auto f) { ThemeRequestT::GetSuggestThemeListWithType(3, s, f); },
            {{"personGrpId", "0"}}},
    });
}

TEST_F(ThemeRequestTest, AFailureEnvelopeReachesFailure)
{
    service.on("*", "newTopical/getTopicCourseLs", testsupport::Reply::json({{"flag", false}, {"msg", "专题不存在"}}));
    Outcome outcome;
    ThemeRequestT::GetThemeDetailsWithThemeId(5, outcome.success(), outcome.failure());
    finish(outcome);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

} // namespace
} // namespace apitest
