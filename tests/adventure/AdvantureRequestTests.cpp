// The level-game requests: every operation's path, method, query and body; the person group
// only when stored; the game id in the detail address as one component; the level-result ids
// in the address only; the answer record's lists, suitIds only when present.
#include "tests/api/RequestTest.h"

#include "adventure/LumoAdvantureContentExamAnswerInfo.h"
#include "adventure/LumoSharedRequestForAdvanture.h"

#include "platform/foundation/values/JsonModel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using A = LumoSharedRequestForAdvanture;
using Answers = LumoAdvantureContentExamAnswerInfo;

using AdvantureRequestTest = RequestTest;

// A page of two answered questions: a choice question and a text question.
Answers twoAnswers()
{
    // The lists run side by side by position: index 0 is question 11, answered with options 3 and
    // 4, and index 1 is question 12, answered by the text in problemResults. suitIds is left
    // unset, so a caller that wants it must add it.
    Answers answers;
    answers.problemIds = Json::array({11, 12});
    answers.problemResults = Json::array({"", "光合作用"});
    // Question 12 has no options, yet it keeps its entry with an empty list. Dropping the entry
    // would leave this list shorter than problemIds and break the pairing by position.
    answers.userOptionIds = Json::array({{{"optionIds", {3, 4}}}, {{"optionIds", Json::array()}}});
    answers.userOptionResults = Json::array({{{"optionResults", {3, 4}}}, {{"optionResults", Json::array()}}});
    // The saveExamProcess rows do not list these flags among the keys they expect in the body. The
    // round-trip test is where their values are compared.
    answers.isCorrectResults
        = Json::array({{{"optionIsCorrects", {true, false}}}, {{"optionIsCorrects", Json::array()}}});
    return answers;
}

// A row gives the path, a call taking a success and a failure callback, the HTTP method, the
// expected query and, for a POST, the expected body. Query values are written as text, such as
// "42", while body values keep their JSON kind.
TEST_F(AdvantureRequestTest, OperationsSendTheirPathsAndParameters)
{
    // Signing in supplies the user id 42 and organisation id 9 that the rows expect.
    signIn();
    // The stored group 7 is expected as personGrpId in the first two rows, the two game lists, and
    // in no other row.
    storePersonGroup(7);
    const Json user = {{"userId", kUserId}, {"orgId", kOrgId}};
    // Merges a row's own keys into a fresh copy of the two ids, so one row's keys cannot leak into
    // another. For example, {"questId": 30} becomes an object with userId, orgId and questId.
    auto withUser = [&](Json body) {
        Json all = user;
        all.update(body);
        return all;
    };
    // Built once and used both for the call and for the expected body, so the two sides compare
    // the same lists. The suit ids mix a text and a number to show that neither is converted to
    // the other's kind.
    auto withSuitIds = [] {
        auto answers = twoAnswers();
        answers.suitIds = Json::array({"s-1", 2});
        return answers;
    }();

    // Where an operation appears twice with {} as its game or game instance id, the second row
    // expects the key to be left out altogether, not sent as null or empty text. The lambda using
    // withSuitIds captures it by reference, so the rows must run while this test's locals are
    // alive.
    expectRows({
        {"game/getMyDefaultGame", [](auto s, auto f) { A::GetAdvantureListWithSuccess(s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"personGrpId", "7"}}},
        {"game/getMyGames", [](auto s, auto f) { A::GetMoreAdvantureListWithPageNumber(3, s, f); }, "GET",
            {{"orgId", "9"}, {"userId", "42"}, {"pageSize", "10"}, {"pageNum", "3"}, {"personGrpId", "7"}}},
        // The game id twice: in the address and as gameId.
        {"game/g-8/getGameDetail", [](auto s, auto f) { A::GetAdvantureDetailsByAdvantureId("g-8", s, f); }, "GET",
            {{"userId", "42"}, {"gameId", "g-8"}}},
        {"game/getQuestFirstedPageInfo", [](auto s, auto f) { A::GetAdvantureSummaryInfoByAdvantureId(8, 30, s, f); },
            "POST", {}, withUser({{"questId", 30}, {"gameId", 8}})},
        // No game id: no gameId key.
        {"game/getQuestFirstedPageInfo", [](auto s, auto f) { A::GetAdvantureSummaryInfoByAdvantureId({}, 30, s, f); },
            "POST", {}, withUser({{"questId", 30}})},
        {"game/startGame", [](auto s, auto f) { A::GetAdvantureStartInfoByAdvantureId(8, "30", s, f); }, "POST", {},
            withUser({{"gameId", 8}, {"questId", "30"}})},
        {"game/getQuestContent",
            [](auto s, auto f) { A::GetAdvantureContentInfoByStageInstanceId(300, 31, 5, "01", s, f); }, "POST", {},
            withUser({{"questInstId", 300}, {"questContentId", 31}, {"contentType", 5}, {"contentId", "01"}})},
        // The level id is not sent; the lists go as they are.
        {"game/saveExamProcess",
            [&](auto s, auto f) { A::SaveAdvantureProgressWithStageId(30, 310, "e-1", 95, withSuitIds, s, f); }, "POST",
            {},
            withUser({{"questContentInstId", 310}, {"examResultId", "e-1"}, {"usedTime", 95}, {"probIds", {11, 12}},
                {"probResults", {"", "光合作用"}}, {"userOptions", withSuitIds.userOptionIds.json()},
                {"userResults", withSuitIds.userOptionResults.json()}, {"suitIds", {"s-1", 2}}})},
        // Without suitIds the other eight keys only.
        {"game/saveExamProcess",
            [](auto s, auto f) { A::SaveAdvantureProgressWithStageId(30, 310, "e-1", 0, twoAnswers(), s, f); }, "POST",
            {},
            withUser({{"questContentInstId", 310}, {"examResultId", "e-1"}, {"usedTime", 0}, {"probIds", {11, 12}},
                {"probResults", {"", "光合作用"}}, {"userOptions", twoAnswers().userOptionIds.json()},
                {"userResults", twoAnswers().userOptionResults.json()}})},
        // A fresh record sends its empty lists.
        {"game/saveExamProcess",
            [](auto s, auto f) { A::SaveAdvantureProgressWithStageId(30, 310, "e-1", 1, Answers(), s, f); }, "POST", {},
            withUser({{"questContentInstId", 310}, {"examResultId", "e-1"}, {"usedTime", 1}, {"probIds", Json::array()},
                {"probResults", Json::array()}, {"userOptions", Json::array()}, {"userResults", Json::array()}})},
        {"game/getQuestResult", [](auto s, auto f) { A::GetAdvantureCurrentResultByStageId(30, 300, 80, s, f); },
            "POST", {}, withUser({{"questId", 30}, {"questInstId", 300}, {"gameInstId", 80}})},
        {"game/getLastPassQuestResult", [](auto s, auto f) { A::GetAdvantureLastResultByStageId(30, 80, s, f); },
            "POST", {}, withUser({{"questId", 30}, {"gameInstId", 80}})},
        {"game/getLastPassQuestResult", [](auto s, auto f) { A::GetAdvantureLastResultByStageId(30, {}, s, f); },
            "POST", {}, withUser({{"questId", 30}})},
        {"game/getNextQuest", [](auto s, auto f) { A::GetAdvantureNextQuestByGameId(8, 30, s, f); }, "POST", {},
            withUser({{"gameId", 8}, {"questId", 30}})},
        // The user and organisation only in the address; the body holds exactly five keys.
        {"game/saveQuestResult",
            [](auto s, auto f) { A::PostSaveQuestResultByExamResultId("e-1", 30, 310, 88, 4, s, f); }, "POST",
            {{"userId", "42"}, {"orgId", "9"}},
            {{"examResultId", "e-1"}, {"questId", 30}, {"questContentInstId", 310}, {"currScore", 88},
                {"currCorrectNum", 4}}},
        {"game/getQuestFirstedPageInfoNew", [](auto s, auto f) { A::GetQuestFirstedPageInfoNew(8, 30, s, f); }, "GET",
            {{"questId", "30"}, {"userId", "42"}, {"orgId", "9"}, {"gameId", "8"}}},
        {"game/getQuestFirstedPageInfoNew", [](auto s, auto f) { A::GetQuestFirstedPageInfoNew({}, 30, s, f); }, "GET",
            {{"questId", "30"}, {"userId", "42"}, {"orgId", "9"}}},
        {"game/getQuestContentNew", [](auto s, auto f) { A::GetQuestContentNewQuestContentId(31, 2, "01", 300, s, f); },
            "GET",
            {{"questContentId", "31"}, {"contentType", "2"}, {"contentId", "01"}, {"questInstId", "300"},
                {"userId", "42"}, {"orgId", "9"}}},
        {"game/getQuestResultNew", [](auto s, auto f) { A::PostQuestResultNewQuestId(30, 80, 300, s, f); }, "POST", {},
            withUser({{"questId", 30}, {"questInstId", 300}, {"gameInstId", 80}})},
    });
}

// Complements the table above, where the level instance id goes in as the number 300. Here the
// same operation gets it as text, which shows that the kind follows the caller's value and not the
// key.
TEST_F(AdvantureRequestTest, BodiesKeepTheKindsOfTheirValues)
{
    // Numbers stay numbers and texts stay texts in a JSON body, "01" included.
    signIn();
    // Two texts and two numbers go into one call, so a conversion applied to the whole body in
    // either direction would fail at least two of the checks below.
    const auto request = sent("game/getQuestContent",
        [](auto s, auto f) { A::GetAdvantureContentInfoByStageInstanceId("300", 31, 4, "01", s, f); });
    // Json("300") is a JSON string and does not equal the number 300, so this fails if the id is
    // turned into a number on its way.
    EXPECT_EQ(request.json().at("questInstId"), Json("300"));
    EXPECT_EQ(request.json().at("questContentId"), Json(31));
    EXPECT_EQ(request.json().at("contentType"), Json(4));
    // Read as a number, "01" would become 1 and lose its leading zero, which would name a
    // different content id.
    EXPECT_EQ(request.json().at("contentId"), Json("01"));
}

// The counterpart of the first two table rows: the same calls, but storePersonGroup is not called
// after signing in.
TEST_F(AdvantureRequestTest, GameListsWithoutAPersonGroupSendNoKey)
{
    signIn();
    const auto defaults = sent("game/getMyDefaultGame", [](auto s, auto f) { A::GetAdvantureListWithSuccess(s, f); });
    // The whole query text is compared, so a leftover "personGrpId=" with no value would fail here
    // as well. The expected text has its keys in alphabetical order.
    EXPECT_EQ(defaults.query, "orgId=9&userId=42");
    const auto more = sent("game/getMyGames", [](auto s, auto f) { A::GetMoreAdvantureListWithPageNumber(1, s, f); });
    // The page size of 10 comes from the operation itself, since the caller passes just the page
    // number.
    EXPECT_EQ(more.query, "orgId=9&pageNum=1&pageSize=10&userId=42");
}

// The id is used twice in one address, as a path component and as a query value, and it has to be
// escaped in both places.
TEST_F(AdvantureRequestTest, AGameIdInTheDetailAddressArrivesAsOneValue)
{
    signIn();
    // These ids hold characters with a meaning in an address: a space, a slash, a question mark
    // and an ampersand with an equals sign. The last one is not ASCII and needs percent-encoding.
    for (const std::string id : {"a b", "x/y", "what?", "a&userId=1", "百胜"}) {
        SCOPED_TRACE(id);
        const auto request = sent(
            "game/" + id + "/getGameDetail", [&](auto s, auto f) { A::GetAdvantureDetailsByAdvantureId(id, s, f); });
        // The path is compared in decoded form. An unescaped "what?" would end the path at the
        // question mark, and /getGameDetail would land in the query.
        EXPECT_EQ(request.path, "/game/" + id + "/getGameDetail");
        // Comparing the complete map also rules out extra keys. Unescaped, "a&userId=1" would
        // shorten gameId to "a" and bring in a second userId.
        EXPECT_EQ(decodedQuery(request.query), (std::map<std::string, std::string>{{"userId", "42"}, {"gameId", id}}));
    }
}

// Covers operations that need an id for the address itself. This differs from the table's {} rows,
// where a missing id just drops one key and the request is still sent.
TEST_F(AdvantureRequestTest, OperationsWithoutTheirAddressValuesSendNothing)
{
    signIn();
    // No id can come as an absent value or as an explicit null, and both must stop the request.
    // Otherwise the path would have an empty component between game/ and /getGameDetail.
    expectSendsNothing([](auto s, auto f) { A::GetAdvantureDetailsByAdvantureId({}, s, f); });
    expectSendsNothing([](auto s, auto f) { A::GetAdvantureDetailsByAdvantureId(foundation::Value::null(), s, f); });

    // Signed out: the level result has no ids for its address.
    LoginResultInfo::sharedLoginResult()->userId = {};
    // This check comes last because it depends on the shared login result just emptied. The
    // level-result call is used since it carries the user id in its address, not in its body.
    expectSendsNothing([](auto s, auto f) { A::PostSaveQuestResultByExamResultId("e-1", 30, 310, 88, 4, s, f); });
}

// Shows both ways an answer can end: a nested result on the success side, and a reply with flag
// false on the failure side.
TEST_F(AdvantureRequestTest, AnswersAndRefusalsPassThrough)
{
    signIn();
    const Json answer = {{"flag", true}, {"result", {{"gameName", "森林探险"}, {"quests", {1, 2, 3}}}}};
    sent(
        "game/g-8/getGameDetail", [](auto s, auto f) { A::GetAdvantureDetailsByAdvantureId("g-8", s, f); }, answer);

    // The refusal is an ordinary JSON reply whose flag is false, so the failure has to come from
    // reading the body and not from a broken connection.
    service.on("POST", "game/startGame", testsupport::Reply::json({{"flag", false}, {"msg", "关卡未开放"}}));
    Outcome outcome;
    A::GetAdvantureStartInfoByAdvantureId(8, 30, outcome.success(), outcome.failure());
    finish(outcome);
    // The two counts together show that the refusal reached the failure callback once and the
    // success callback not at all.
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
}

// Creates the record through the class registry, by its name as text, and so also shows that the
// class is registered under that exact name.
TEST(AdvantureAnswerRecordTest, IsMadeByNameWithFiveEmptyListsAndNoSuitIds)
{
    const auto* cls = foundation::Class::named("LumoAdvantureContentExamAnswerInfo");
    ASSERT_NE(cls, nullptr);
    const auto made = foundation::objectCast<Answers>(cls->create());
    ASSERT_NE(made, nullptr);
    // Absent is different from an empty list: an absent member leaves no key in the JSON, while
    // the five others are written as [].
    EXPECT_TRUE(made->suitIds.isAbsent());
    // The whole object is compared, so a sixth key or a null in place of an empty list would fail.
    EXPECT_EQ(foundation::JsonModel::toJson(*made),
        Json({{"problemIds", Json::array()}, {"userOptionIds", Json::array()}, {"problemResults", Json::array()},
            {"userOptionResults", Json::array()}, {"isCorrectResults", Json::array()}}));
}

// Writes the record to JSON, reads it back and writes it again, first without suitIds and then
// with it.
TEST(AdvantureAnswerRecordTest, SurvivesAJsonRoundTrip)
{
    auto answers = twoAnswers();
    // The order false, then true matters: answers lives outside the loop, so suitIds once set
    // would stay set for a later pass.
    for (const bool withSuitIds : {false, true}) {
        SCOPED_TRACE(withSuitIds);
        if (withSuitIds)
            answers.suitIds = Json::array({5, 6});
        const Json json = foundation::JsonModel::toJson(answers);
        EXPECT_EQ(json.contains("suitIds"), withSuitIds);
        EXPECT_EQ(json.at("userOptionIds"), twoAnswers().userOptionIds.json());
        const auto back = foundation::JsonModel::fromJson<Answers>(json);
        ASSERT_NE(back, nullptr);
        // In the first pass both sides are absent, so this also checks that reading does not turn
        // a missing key into an empty list.
        EXPECT_EQ(back->suitIds, answers.suitIds);
        EXPECT_EQ(back->problemIds, answers.problemIds);
        EXPECT_EQ(back->problemResults, answers.problemResults);
        EXPECT_EQ(back->userOptionIds, answers.userOptionIds);
        EXPECT_EQ(back->userOptionResults, answers.userOptionResults);
        EXPECT_EQ(back->isCorrectResults, answers.isCorrectResults);
        // A second writing that equals the first shows that reading neither lost a key nor added
        // one.
        EXPECT_EQ(foundation::JsonModel::toJson(*back), json);
    }
}

} // namespace
} // namespace apitest
