// The workbench requests: every operation's path, method, query and body; the item lists and
// the sign-in history with their paging in the address (page size 5, values encoded as one
// component each, nothing sent without them) and the filter record as the whole body ({}
// without one); the report title on saving only; the small pages and the comment's parent 0;
// the full form by type that has no address and sends nothing; and the two filter records.
#include "tests/api/RequestTest.h"

#include "foundations/form/MixTaskResultJSONModel.h"
#include "workbench/LumoTaskItemParamVo.h"
#include "workbench/LumoTaskSignHistory.h"
#include "workbench/LumoWorkbenchRequest.h"

#include "platform/foundation/values/JsonModel.h"

#include <memory>
#include <string>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using foundation::Value;
using W = LumoWorkbenchRequest;

using WorkbenchRequestTest = RequestTest;

// A filled report form as the task subsystem reads it from the service: one field container,
// the recipients, and the title when given.
std::shared_ptr<MixTaskResultJSONModel> filledForm(const char* title, Json users)
{
    // The keys are those the service uses, so the form is decoded by the same route as a real
    // answer instead of being filled field by field. The recipients are moved in, which is why the
    // parameter is taken by value.
    Json answer = {
        {"containers", Json::array({{{"fieldType", "text"}, {"field", {{"id", "5"}, {"defaultValue", "货架已整理"}}}}})},
        {"feedbackUsers", std::move(users)}};
    // A null title leaves the key out altogether, which is a different input from an empty title
    // and lets the save row below expect no title key.
    if (title)
        answer["taskItemObjName"] = title;
    return foundation::JsonModel::fromJson<MixTaskResultJSONModel>(answer);
}

// startTime and endTime are left as a new record has them, so tests that use this helper also
// cover fields nobody has set.
std::shared_ptr<LumoTaskItemParamVo> filter(const char* queryCond, const char* commentState)
{
    auto record = std::make_shared<LumoTaskItemParamVo>();
    record->queryCond = queryCond;
    record->commentState = commentState;
    return record;
}

// One table covers the operations, so a changed key, method or value type shows up as a single
// failing row. Special cases such as the order of the pairs, encoding and missing values have
// their own tests below.
TEST_F(WorkbenchRequestTest, OperationsSendTheirPathsAndParameters)
{
    // The session supplies the user and organisation that many of the rows expect, 42 and 9, so
    // signing in has to come before the calls.
    signIn();
    const Json user = {{"userId", kUserId}, {"orgId", kOrgId}};
    // The copy is taken first, so one row's keys do not leak into the next. update overwrites on
    // an equal key, so a body that named userId itself would win over the session's.
    auto withUser = [&](Json body) {
        Json all = user;
        all.update(body);
        return all;
    };
    // The same users and containers go into the form and into the expected bodies, so the rows
    // check that a form read from JSON is written back with its ids, names and default value
    // unchanged.
    const Json users = Json::array({{{"userId", 8}, {"realName", "王芳"}}, {{"userId", 3}, {"realName", "李雷"}}});
    const Json containers
        = Json::array({{{"fieldType", "text"}, {"field", {{"id", "5"}, {"defaultValue", "货架已整理"}}}}});
    const auto formRecord = filledForm("陈列汇报", users);
    // A plain reference into the object formRecord owns, so formRecord has to stay alive until the
    // rows have run.
    const auto& form = *formRecord;
    // No title and no recipients: no title key, an empty recipient list.
    const auto untitled = filledForm(nullptr, Json::array());
    // Two fields are set and the rest left alone; the history row below expects exactly these two
    // in its body, in contrast to the item filter, which sends its empty fields as well.
    auto nameFilter = std::make_shared<LumoTaskSignHistory>();
    nameFilter->realName = "王芳";
    nameFilter->state = 999;

    // A row reads path, call, method, query and, for a POST, the body. Query values are expected
    // as text, so page 2 and page "3" both go out as text, while body values keep their type: the
    // score 4.5 stays a number, the score "5" stays text, and the course id "c-7" is not
    // converted. An empty Value leaves its key out, as with id, remark and taskItemUserId, except
    // for parentId, which becomes 0.
    expectRows({
        // The lists: the filter's four keys as the body, or {} without a filter.
        {"task/getReceiveTaskItemsByType", [](auto s, auto f) { W::GetReceiveTaskItemByType(1, nullptr, 2, s, f); },
            "POST", {{"userId", "42"}, {"type", "1"}, {"page", "2"}, {"pageSize", "5"}}, Json::object()},
        {"task/getReceiveTaskItemsByType",
            [](auto s, auto f) { W::GetReceiveTaskItemByType(14, filter("王", "2"), "3", s, f); }, "POST",
            {{"userId", "42"}, {"type", "14"}, {"page", "3"}, {"pageSize", "5"}},
            {{"queryCond", "王"}, {"startTime", ""}, {"endTime", ""}, {"commentState", "2"}}},
        {"task/getSendTaskItemsByType", [](auto s, auto f) { W::GetSendTaskItemByType(-1, nullptr, 1, s, f); }, "POST",
            {{"userId", "42"}, {"type", "-1"}, {"page", "1"}, {"pageSize", "5"}}, Json::object()},
        {"task/getSendTaskItemsByType",
            [](auto s, auto f) { W::GetSendTaskItemByType(18, std::make_shared<LumoTaskItemParamVo>(), 1, s, f); },
            "POST", {{"userId", "42"}, {"type", "18"}, {"page", "1"}, {"pageSize", "5"}},
            {{"queryCond", ""}, {"startTime", ""}, {"endTime", ""}, {"commentState", ""}}},
        {"task/userAppraise", [](auto s, auto f) { W::GetUserAppraiseByObjId(31, s, f); }, "POST", {},
            {{"userId", 42}, {"objType", 9}, {"orgId", 9}, {"objId", 31}}},
        {"basicCourse/userAppraise.action", [](auto s, auto f) { W::GetCourseUserAppraiseByObjId("c-7", s, f); },
            "POST", {}, {{"userId", 42}, {"objType", 2}, {"orgId", 9}, {"objId", "c-7"}}},
        // The history: paging in the address, the filter's filled fields only as the body.
        {"task/queryTaskSignHistorys",
            [](auto s, auto f) { W::PostQueryTaskSignHistorysByTaskSignHistoryVo(nullptr, 1, s, f); }, "POST",
            {{"page", "1"}, {"pageSize", "5"}}, Json::object()},
        {"task/queryTaskSignHistorys",
            [&](auto s, auto f) { W::PostQueryTaskSignHistorysByTaskSignHistoryVo(nameFilter, 4, s, f); }, "POST",
            {{"page", "4"}, {"pageSize", "5"}}, {{"state", 999}, {"realName", "王芳"}}},
        {"task/userTaskSignIn",
            [](auto s, auto f) { W::PostTaskUserTaskSignInByAddress("上海市徐汇区", "121.437,31.188", s, f); },
            "POST", {}, {{"address", "上海市徐汇区"}, {"location", "121.437,31.188"}}},
        {"task/getFormBySysFormType", [](auto s, auto f) { W::GetFormBySysFormType(15, s, f); }, "GET",
            {{"userId", "42"}, {"sysFormType", "15"}, {"orgId", "9"}}},
        // The title on saving only.
        {"task/saveFormBySysFormType", [&](auto s, auto f) { W::PostSaveFormBySysFormType(14, 88, form, s, f); },
            "POST", {},
            {{"id", 88}, {"objType", 14}, {"containers", containers}, {"feedbackUsers", users},
                {"taskItemObjName", "陈列汇报"}}},
        {"task/saveFormBySysFormType", [&](auto s, auto f) { W::PostSaveFormBySysFormType(14, {}, *untitled, s, f); },
            "POST", {}, {{"objType", 14}, {"containers", containers}, {"feedbackUsers", Json::array()}}},
        {"task/queryTaskSignDefineVoByUserId", [](auto s, auto f) { W::GetQueryTaskSignDefineVoBySuccess(s, f); },
            "GET", {}},
        {"personalCenter/getOrgUser", [](auto s, auto f) { W::GetOrgUsersByPage(2, "王", s, f); }, "GET",
            {{"page", "2"}, {"pageSize", "100"}, {"search", "王"}}},
        {"personalCenter/getOrgUser", [](auto s, auto f) { W::GetOrgUsersByPage(1, {}, s, f); }, "GET",
            {{"page", "1"}, {"pageSize", "100"}}},
        {"task/setFormElementsItemsScore",
            [](auto s, auto f) { W::GetFormElementsItemsScore(4.5, 8, 51, 31, 6, "很好", 70, s, f); }, "POST", {},
            withUser({{"gradeForUserId", 8}, {"elementsId", 51}, {"objId", 31}, {"formId", 6}, {"score", 4.5},
                {"taskItemUserId", 70}, {"remark", "很好"}})},
        {"task/setFormElementsItemsScore",
            [](auto s, auto f) { W::GetFormElementsItemsScore("5", 8, 51, 31, 6, {}, 70, s, f); }, "POST", {},
            withUser({{"gradeForUserId", 8}, {"elementsId", 51}, {"objId", 31}, {"formId", 6}, {"score", "5"},
                {"taskItemUserId", 70}})},
        {"task/queryItemCountByUserId", [](auto s, auto f) { W::GetQueryItemCountBySuccess(s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}}},
        {"task/getFormFullInfoVoByUser",
            [](auto s, auto f) { W::GetFormFullInfoVoByTaskItemId(60, 70, 31, 8, 14, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"taskItemId", "60"}, {"objId", "31"}, {"type", "14"},
                {"sendUser", "8"}, {"taskItemUserId", "70"}}},
        {"task/getFormFullInfoVoByUser",
            [](auto s, auto f) { W::GetFormFullInfoVoByTaskItemId(60, {}, 31, 8, 14, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"taskItemId", "60"}, {"objId", "31"}, {"type", "14"},
                {"sendUser", "8"}}},
        // No title on an update; taskItemUserId only when given.
        {"task/updateFormBySysFormType",
            [&](auto s, auto f) { W::PostUpdateFormBySysType(15, 60, 70, 88, 31, form, s, f); }, "POST", {},
            {{"taskItemId", 60}, {"id", 88}, {"objId", 31}, {"objType", 15}, {"feedbackUsers", users},
                {"containers", containers}, {"taskItemUserId", 70}}},
        {"task/updateFormBySysFormType",
            [&](auto s, auto f) { W::PostUpdateFormBySysType(15, 60, {}, 88, 31, form, s, f); }, "POST", {},
            {{"taskItemId", 60}, {"id", 88}, {"objId", 31}, {"objType", 15}, {"feedbackUsers", users},
                {"containers", containers}}},
        {"task/itemUser/recall", [](auto s, auto f) { W::PostWithdrawalMyEmailByTaskItemId(60, 70, s, f); }, "POST",
            {}, {{"taskItemId", 60}, {"taskItemUserId", 70}, {"userId", 42}, {"orgId", 9}}},
        {"task/itemUser/delete", [](auto s, auto f) { W::PostDeleteMyEmailByTaskItemId(60, 70, s, f); }, "POST", {},
            {{"taskItemId", 60}, {"taskItemUserId", 70}, {"userId", 42}, {"orgId", 9}}},
        {"task/publishComment", [](auto s, auto f) { W::PostPublishCommentByObjType(9, 31, 12, "同意", s, f); },
            "POST", {},
            {{"objType", 9}, {"objId", 31}, {"parentId", 12}, {"remark", "同意"}, {"userId", 42}, {"orgId", 9}}},
        // No parent: parentId 0, not left out.
        {"task/publishComment", [](auto s, auto f) { W::PostPublishCommentByObjType(9, 31, {}, "好", s, f); },
            "POST", {},
            {{"objType", 9}, {"objId", 31}, {"parentId", 0}, {"remark", "好"}, {"userId", 42}, {"orgId", 9}}},
        {"newBasicCourse/getCommentLs", [](auto s, auto f) { W::GetCommentListByObjType(9, 31, 1, 2, s, f); }, "GET",
            {{"pageSize", "10"}, {"commentType", "1"}, {"objId", "31"}, {"objType", "9"}, {"pageNum", "2"},
                {"orgId", "9"}}},
    });
}

// The query is compared as raw text here, so the order of the pairs counts and not just their
// presence.
TEST_F(WorkbenchRequestTest, TheListsPageInTheAddressInTheirOrder)
{
    signIn();
    // Replacing the 42 from signIn after the session is set up shows that the address takes the
    // user at the time of the call.
    LoginResultInfo::sharedLoginResult()->userId = 7;
    const auto received = sent("task/getReceiveTaskItemsByType",
        [](auto s, auto f) { W::GetReceiveTaskItemByType(1, nullptr, 2, s, f); });
    EXPECT_EQ(received.query, "userId=7&type=1&page=2&pageSize=5");
    // With a null filter the body is still JSON, the two characters of an empty object.
    EXPECT_EQ(received.body, "{}") << "an empty object, never no body";

    // The history's address carries no user or type, just the paging, so the changed user id does
    // not appear in it.
    const auto history = sent("task/queryTaskSignHistorys",
        [](auto s, auto f) { W::PostQueryTaskSignHistorysByTaskSignHistoryVo(nullptr, 3, s, f); });
    EXPECT_EQ(history.query, "page=3&pageSize=5");
}

// Emptied, nulled and untouched fields have to end up alike in the body: commentState is emptied,
// endTime is made null and startTime was not set by the helper.
TEST_F(WorkbenchRequestTest, AFilterWithEmptiedFieldsStillSendsAllFourKeys)
{
    signIn();
    // commentState starts as "-1" so that clearing it on the next line is a real change; a value
    // left behind would show up in the body.
    auto record = filter("王", "-1");
    record->commentState = {};
    record->endTime = foundation::Text::null();
    // The record is shared with the call and not copied, so the checks after the body see what
    // sending did to the caller's own object.
    const auto request = sent(
        "task/getSendTaskItemsByType", [&](auto s, auto f) { W::GetSendTaskItemByType(16, record, 1, s, f); });
    EXPECT_EQ(request.json(), Json({{"queryCond", "王"}, {"startTime", ""}, {"endTime", ""}, {"commentState", ""}}));
    EXPECT_EQ(record->commentState, "") << "the record itself now holds the empty texts";
    EXPECT_EQ(record->endTime, "");
}

// A page may be any text, and whatever it holds has to reach the service as the value of page,
// without adding pairs or changing the others.
TEST_F(WorkbenchRequestTest, APageInAnAddressArrivesAsOneValue)
{
    signIn();
    // The samples hold characters that mean something in an address. Left unencoded, "2&userId=1"
    // would split into page 2 and a second userId, and the "=" in "2?pageSize=500" could be taken
    // for another separator. The last sample covers text outside ASCII.
    for (const std::string page : {"a b", "x/y", "2?pageSize=500", "2&userId=1", "第二页"}) {
        SCOPED_TRACE(page);
        const auto received = sent("task/getReceiveTaskItemsByType",
            [&](auto s, auto f) { W::GetReceiveTaskItemByType(1, nullptr, page, s, f); });
        // The whole list of decoded pairs is compared, so an extra pair fails as surely as a
        // changed page.
        EXPECT_EQ(decodedPairs(received.query),
            (QueryPairs{{"userId", "42"}, {"type", "1"}, {"page", page}, {"pageSize", "5"}}));
        // The history builds a different address from the lists, so the same samples are put
        // through it as well.
        const auto history = sent("task/queryTaskSignHistorys",
            [&](auto s, auto f) { W::PostQueryTaskSignHistorysByTaskSignHistoryVo(nullptr, page, s, f); });
        EXPECT_EQ(decodedPairs(history.query), (QueryPairs{{"page", page}, {"pageSize", "5"}}));
    }
}

// A missing page or user stops the request before it is sent, so the service does not get an
// address with an empty value in it.
TEST_F(WorkbenchRequestTest, AddressesWithoutTheirValuesSendNothing)
{
    signIn();
    // An unset Value and an explicit null are two different ways to have no page, and both have to
    // be refused by the two lists and the history.
    for (const Value& missing : {Value(), Value::null()}) {
        expectSendsNothing([&](auto s, auto f) { W::GetReceiveTaskItemByType(1, nullptr, missing, s, f); });
        expectSendsNothing([&](auto s, auto f) { W::GetSendTaskItemByType(1, nullptr, missing, s, f); });
        expectSendsNothing(
            [&](auto s, auto f) { W::PostQueryTaskSignHistorysByTaskSignHistoryVo(nullptr, missing, s, f); });
    }
    // Signed out: the lists have no user for their address.
    LoginResultInfo::sharedLoginResult()->userId = {};
    // Here the page is present and the user is not, so it is the missing user alone that stops the
    // call, with a filter or without one. The history is not tried again because its address has
    // no user in it.
    expectSendsNothing([](auto s, auto f) { W::GetReceiveTaskItemByType(1, filter("", ""), 1, s, f); });
    expectSendsNothing([](auto s, auto f) { W::GetSendTaskItemByType(1, nullptr, 1, s, f); });
}

// Its namesake by task item id does send, to task/getFormFullInfoVoByUser, so the two must not be
// mistaken for each other.
TEST_F(WorkbenchRequestTest, TheFullFormByTypeHasNoAddressAndSendsNothing)
{
    signIn();
    expectSendsNothing([](auto s, auto f) { W::GetFormFullInfoVoByType(14, 60, 70, 31, s, f); });
}

// The requests add nothing of their own to an answer: a flag of true ends in success and a flag of
// false in failure.
TEST_F(WorkbenchRequestTest, AnswersAndRefusalsPassThrough)
{
    signIn();
    const Json answer = {{"flag", true}, {"result", Json::array({{{"taskItemId", 60}, {"type", 14}}})}};
    sent("task/getReceiveTaskItemsByType", [](auto s, auto f) { W::GetReceiveTaskItemByType(14, nullptr, 1, s, f); },
        answer);

    // The reply has to be in place before the call is made. It is a well-formed answer with flag
    // false, a refusal by the service and not a broken connection.
    service.on(
        "POST", "task/itemUser/recall", testsupport::Reply::json({{"flag", false}, {"msg", "已被查看，无法撤回"}}));
    Outcome outcome;
    // This call is made directly rather than through sent, because the test needs the outcome's
    // own counters for both callbacks.
    W::PostWithdrawalMyEmailByTaskItemId(60, 70, outcome.success(), outcome.failure());
    finish(outcome);
    // Both counters are checked, since a call that reported success and failure together would
    // pass a check of one alone.
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    // The refusal reaches the failure callback without an error, which is how a caller can tell it
    // from a request that went wrong.
    EXPECT_FALSE(outcome.error);
}

// --- The filter records ---------------------------------------------------------------------

TEST(WorkbenchFilterRecordTest, AreMadeByName)
{
    // The names are plain text, so renaming a class or losing its registration still compiles and
    // shows up only when the lookup runs, as it does here.
    for (const char* name : {"LumoTaskItemParamVo", "LumoTaskSignHistory"}) {
        SCOPED_TRACE(name);
        const auto* cls = foundation::Class::named(name);
        // Asserted and not merely expected, because the next line goes through the pointer.
        ASSERT_NE(cls, nullptr);
        EXPECT_NE(cls->create(), nullptr);
    }
}

// Reading and writing use the same four keys; a key spelled differently on one side would lose its
// value on the way back.
TEST(WorkbenchFilterRecordTest, TheItemFilterSurvivesAJsonRoundTrip)
{
    // endTime is left unset on purpose: it goes out as an empty text and has to come back as an
    // empty text.
    auto record = filter("王芳", "999");
    record->startTime = "2016-09-01";
    const Json json = record->toDictionary();
    EXPECT_EQ(json,
        Json({{"queryCond", "王芳"}, {"startTime", "2016-09-01"}, {"endTime", ""}, {"commentState", "999"}}));
    const auto back = foundation::JsonModel::fromJson<LumoTaskItemParamVo>(json);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->queryCond, "王芳");
    EXPECT_EQ(back->endTime, "");
    // Writing the reread record gives the same JSON, so nothing was dropped or added in either
    // direction.
    EXPECT_EQ(back->toDictionary(), json);
}

TEST(WorkbenchFilterRecordTest, TheSignInRecordKeepsOnlyItsFilledFieldsThroughJson)
{
    // Fourteen keys, one for each field the test expects to survive. The time in milliseconds is
    // far above the 32-bit range, so a field read through a 32-bit integer would come back
    // changed.
    const Json answer = {{"id", 501}, {"taskSignId", 12}, {"userId", 42}, {"taskSignTime", 1472688000000LL},
        {"state", 999}, {"address", "上海市徐汇区"}, {"location", "121.437,31.188"}, {"orgId", 9}, {"deptId", 3},
        {"taskSignName", "早班"}, {"realName", "王芳"}, {"nickName", "芳"}, {"startTime", "2016-09-01"},
        {"endTime", "2016-09-30"}};
    const auto full = foundation::JsonModel::fromJson<LumoTaskSignHistory>(answer);
    ASSERT_NE(full, nullptr);
    // The comparison takes in value types as well as keys, so an id that turned from a number into
    // text would fail.
    EXPECT_EQ(full->toDictionary(), answer);

    // Nulls and absent fields are left out, so a filter sends what it says and nothing more.
    const auto sparse = foundation::JsonModel::fromJson<LumoTaskSignHistory>(
        {{"realName", "王芳"}, {"state", nullptr}, {"startTime", "2016-09-01"}});
    ASSERT_NE(sparse, nullptr);
    // A null state disappears from the output; written as 0 or null it would add a condition to
    // the filter that nobody chose.
    EXPECT_EQ(sparse->toDictionary(), Json({{"realName", "王芳"}, {"startTime", "2016-09-01"}}));
    // A fresh record writes an empty object, the same body the history request sends when it has
    // no filter at all.
    EXPECT_EQ(LumoTaskSignHistory().toDictionary(), Json::object());
}

} // namespace
} // namespace apitest
