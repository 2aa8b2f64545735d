// The task-item requests: every operation's path, method, query and body; the feedback body's
// fields, order and nesting taken from the edited answer record; the form body being the form
// itself; fixed addresses whatever the ids hold; answers and refusals handed on unchanged.
#include "tests/api/RequestTest.h"
#include "tests/task/TaskRecords.h"

#include "foundations/form/LumoMixTaskJSONModel.h"
#include "task/LumoFeedbackTaskJSONModel.h"
#include "task/LumoSharedRequestForTask.h"

#include "platform/foundation/values/JsonModel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using T = LumoSharedRequestForTask;
using tasktest::feedbackAnswer;
using tasktest::formAnswer;
using tasktest::formResult;

using TaskRequestTest = RequestTest;

// The feedback record the screen holds after loading the answer, changed by `edit`.
template <typename Edit>
LumoFeedbackTaskJSONModel feedback(Edit edit)
{
    auto model = foundation::JsonModel::fromJson<LumoFeedbackTaskJSONModel>(feedbackAnswer());
    EXPECT_NE(model, nullptr);
    edit(*model);
    return *model;
}

LumoFeedbackTaskJSONModel loadedFeedback()
{
    return feedback([](LumoFeedbackTaskJSONModel&) {});
}

LumoMixTaskJSONModel form(const Json& answer)
{
    auto model = foundation::JsonModel::fromJson<LumoMixTaskJSONModel>(answer);
    EXPECT_NE(model, nullptr);
    return model ? *model : LumoMixTaskJSONModel();
}

TEST_F(TaskRequestTest, OperationsSendTheirPathsAndParameters)
{
    signIn();
    const Json userVo = {{"id", 9001}, {"itemId", 3012}, {"completionRate", 80}, {"remarks", "已完成大部分"},
        {"imageUrlSet", ",http://img/a.jpg,http://img/b.jpg"}, {"address", "上海市 浦东"}};
    auto item = [&](Json inner) {
        return Json{{"id", 3012}, {"taskId", 301}, {"objType", 12}, {"objId", 55}, {"objName", "门店拍照"},
            {"taskItemUserVo", std::move(inner)}};
    };

    expectRows({
        {"task/getTaskItemById", [](auto s, auto f) { T::GetFeedbackTaskWithItemById(3012, "301", s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"taskItemId", "3012"}, {"taskId", "301"}}},
        {"task/getTaskItemForm", [](auto s, auto f) { T::GetMixTaskWithItemById(3011, 301, "01", s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"taskItemId", "3011"}, {"taskId", "301"}, {"objId", "01"}}},
        // Absent ids are left out; the path stays the same.
        {"task/getTaskItemForm", [](auto s, auto f) { T::GetMixTaskWithItemById(3011, {}, {}, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"taskItemId", "3011"}}},
        // Only the five item fields and the six feedback fields, in order: never state, percent,
        // usertaskId, the times or the envelope.
        {"task/postTaskItem",
            [](auto s, auto f) { T::SubmitFeedbackTaskWithFeedbackJSONModel(loadedFeedback(), s, f); },
            "POST", {}, item(userVo)},
        // No objName: the other keys still go.
        {"task/postTaskItem",
            [](auto s, auto f) {
                T::SubmitFeedbackTaskWithFeedbackJSONModel(
                    feedback([](auto& m) { m.result->objName.reset(); }), s, f);
            },
            "POST", {},
            {{"id", 3012}, {"taskId", 301}, {"objType", 12}, {"objId", 55}, {"taskItemUserVo", userVo}}},
        // No feedback yet: an empty object in its place.
        {"task/postTaskItem",
            [](auto s, auto f) {
                T::SubmitFeedbackTaskWithFeedbackJSONModel(
                    feedback([](auto& m) { m.result->taskItemUserVo.reset(); }), s, f);
            },
            "POST", {}, item(Json::object())},
        // The item's id and the feedback's itemId are separate fields: neither fills in for the
        // other, in either direction.
        {"task/postTaskItem",
            [](auto s, auto f) {
                T::SubmitFeedbackTaskWithFeedbackJSONModel(feedback([](auto& m) {
                    m.result->id.reset();
                    m.result->taskItemUserVo->id.reset();
                    m.result->taskItemUserVo->itemId = 4000;
                }),
                    s, f);
            },
            "POST", {},
            {{"taskId", 301}, {"objType", 12}, {"objId", 55}, {"objName", "门店拍照"},
                {"taskItemUserVo",
                    {{"itemId", 4000}, {"completionRate", 80}, {"remarks", "已完成大部分"},
                        {"imageUrlSet", ",http://img/a.jpg,http://img/b.jpg"}, {"address", "上海市 浦东"}}}}},
        // Values keep the kind the record holds: empty texts (as the screen's check fills them)
        // are sent as "", a text "01" stays a text, a real number stays real.
        {"task/postTaskItem",
            [](auto s, auto f) {
                T::SubmitFeedbackTaskWithFeedbackJSONModel(feedback([](auto& m) {
                    m.result->objName = "";
                    m.result->taskItemUserVo->remarks = "01";
                    m.result->taskItemUserVo->completionRate = 99.5;
                    m.result->taskItemUserVo->imageUrlSet = "";
                    m.result->taskItemUserVo->address.setNull();
                }),
                    s, f);
            },
            "POST", {},
            {{"id", 3012}, {"taskId", 301}, {"objType", 12}, {"objId", 55}, {"objName", ""},
                {"taskItemUserVo",
                    {{"id", 9001}, {"itemId", 3012}, {"completionRate", 99.5}, {"remarks", "01"},
                        {"imageUrlSet", ""}}}}},
        // A record without an item sends only the empty feedback object.
        {"task/postTaskItem",
            [](auto s, auto f) { T::SubmitFeedbackTaskWithFeedbackJSONModel(LumoFeedbackTaskJSONModel(), s, f); },
            "POST", {}, {{"taskItemUserVo", Json::object()}}},
        // The form itself is the body, never under a "result" key, with every key at every level.
        {"task/saveTaskItemForm",
            [](auto s, auto f) { T::SubmitMixTaskWithMixTaskJSONModel(form(formAnswer()), s, f); }, "POST", {},
            formResult()},
    });
}

TEST_F(TaskRequestTest, TheFeedbackBodyKeepsItsOrderAtBothLevels)
{
    signIn();
    const auto request = sent("task/postTaskItem",
        [](auto s, auto f) { T::SubmitFeedbackTaskWithFeedbackJSONModel(loadedFeedback(), s, f); });
    const Json body = request.json();
    std::vector<std::string> outer;
    for (const auto& [key, value] : body.items())
        outer.push_back(key);
    EXPECT_EQ(outer, (std::vector<std::string>{"id", "taskId", "objType", "objId", "objName", "taskItemUserVo"}));
    std::vector<std::string> inner;
    for (const auto& [key, value] : body.at("taskItemUserVo").items())
        inner.push_back(key);
    EXPECT_EQ(
        inner, (std::vector<std::string>{"id", "itemId", "completionRate", "remarks", "imageUrlSet", "address"}));
}

TEST_F(TaskRequestTest, TheFormBodyHoldsOnlyWhatTheFormHolds)
{
    signIn();
    // Nulls, unknown keys and the envelope's own keys never reach the body; values arrive in the
    // kinds the form keeps (its id and object kind as texts, task ids as numbers).
    Json answer = formAnswer();
    auto& result = answer["result"];
    result["icon"] = nullptr;
    result["objType"] = 15;
    result["taskId"] = "301";
    result["unknownKey"] = "dropped";
    result["containers"][0]["field"]["label"] = nullptr;
    result["containers"][0]["field"]["extra"] = {1, 2};
    result["feedbackUsers"][1]["sex"] = nullptr;

    Json expected = formResult();
    expected.erase("icon");
    expected["containers"][0]["field"].erase("label");
    const auto request = sent(
        "task/saveTaskItemForm", [&](auto s, auto f) { T::SubmitMixTaskWithMixTaskJSONModel(form(answer), s, f); });
    EXPECT_EQ(request.json(), expected);
    EXPECT_FALSE(request.json().contains("result"));
    EXPECT_FALSE(request.json().contains("flag"));

    // A form without a form posts no body at all.
    const auto empty = sent("task/saveTaskItemForm",
        [](auto s, auto f) { T::SubmitMixTaskWithMixTaskJSONModel(LumoMixTaskJSONModel(), s, f); });
    EXPECT_EQ(empty.method, "POST");
    EXPECT_TRUE(empty.body.empty());
}

TEST_F(TaskRequestTest, AddressesAreFixedWhateverTheIdsHold)
{
    // Ids only ever travel in the query: each arrives as its one decoded value.
    signIn();
    for (const std::string id : {"a b", "x/y", "what?", "a&userId=1", "任务#1"}) {
        SCOPED_TRACE(id);
        const auto item
            = sent("task/getTaskItemById", [&](auto s, auto f) { T::GetFeedbackTaskWithItemById(id, id, s, f); });
        EXPECT_EQ(item.path, "/task/getTaskItemById");
        EXPECT_EQ(decodedQuery(item.query),
            (std::map<std::string, std::string>{{"userId", "42"}, {"orgId", "9"}, {"taskItemId", id}, {"taskId", id}}));
        const auto mix
            = sent("task/getTaskItemForm", [&](auto s, auto f) { T::GetMixTaskWithItemById(1, 2, id, s, f); });
        EXPECT_EQ(mix.path, "/task/getTaskItemForm");
        EXPECT_EQ(decodedQuery(mix.query).at("objId"), id);
    }
}

TEST_F(TaskRequestTest, SignedOutTheLoadsLeaveTheSessionIdsOut)
{
    // Nothing goes into an address here, so a missing source is only left out of the query.
    expectRows({
        {"task/getTaskItemById", [](auto s, auto f) { T::GetFeedbackTaskWithItemById(3012, 301, s, f); }, "GET",
            {{"taskItemId", "3012"}, {"taskId", "301"}}},
        {"task/getTaskItemForm", [](auto s, auto f) { T::GetMixTaskWithItemById(3011, 301, 900, s, f); }, "GET",
            {{"taskItemId", "3011"}, {"taskId", "301"}, {"objId", "900"}}},
    });
}

TEST_F(TaskRequestTest, AnswersAndRefusalsPassThrough)
{
    signIn();
    sent(
        "task/getTaskItemForm", [](auto s, auto f) { T::GetMixTaskWithItemById(3011, 301, 900, s, f); },
        formAnswer());

    service.on("POST", "task/saveTaskItemForm", testsupport::Reply::json({{"flag", false}, {"msg", "表单已过期"}}));
    Outcome outcome;
    T::SubmitMixTaskWithMixTaskJSONModel(form(formAnswer()), outcome.success(), outcome.failure());
    finish(outcome);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
}

} // namespace
} // namespace apitest
