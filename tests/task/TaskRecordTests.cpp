// The task and form records: made by name, filled from the service's answers and written back
// with exactly the keys they hold, in the kinds the service's fields have; the form's lists of
// persons and containers as dictionaries; a person record turned into a form recipient.
#include "tests/task/TaskRecords.h"

#include "task/FeedbackTaskItemUserVoJSONModel.h"
#include "task/FeedbackTaskResultJSONModel.h"
#include "task/LumoFeedbackTaskJSONModel.h"
#include "task/form/ElementsItemsRecordVo.h"
#include "task/form/LumoMixTaskJSONModel.h"
#include "task/form/MixTaskContainersJSONModel.h"
#include "task/form/MixTaskFeedbackUsersJSONModel.h"
#include "task/form/MixTaskFieldJSONModel.h"
#include "task/form/MixTaskParamsJSONModel.h"
#include "task/form/MixTaskResultJSONModel.h"

#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/values/JsonModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using foundation::Json;
using foundation::JsonModel;
using foundation::Number;
using tasktest::feedbackAnswer;
using tasktest::formAnswer;
using tasktest::formResult;

TEST(TaskRecords, AreMadeByTheirClassNames)
{
    for (const std::string name : {"LumoFeedbackTaskJSONModel", "FeedbackTaskResultJSONModel",
             "FeedbackTaskItemUserVoJSONModel", "LumoMixTaskJSONModel", "MixTaskResultJSONModel",
             "MixTaskContainersJSONModel", "MixTaskFieldJSONModel", "MixTaskParamsJSONModel",
             "MixTaskFeedbackUsersJSONModel", "ElementsItemsRecordVo"}) {
        SCOPED_TRACE(name);
        const auto* cls = foundation::Class::named(name);
        ASSERT_NE(cls, nullptr);
        const auto made = cls->create();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->objectClass().name(), name);
        EXPECT_EQ(JsonModel::toJson(*made), Json::object()) << "a new record holds nothing";
    }
}

TEST(TaskRecords, AFeedbackAnswerSurvivesARoundTrip)
{
    const auto model = JsonModel::fromJson<LumoFeedbackTaskJSONModel>(feedbackAnswer());
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->result, nullptr);
    ASSERT_NE(model->result->taskItemUserVo, nullptr);
    EXPECT_EQ(model->result->objName, "门店拍照");
    EXPECT_EQ(model->result->taskItemUserVo->usertaskId, Number(8001));
    EXPECT_EQ(JsonModel::toJson(*model), feedbackAnswer());
}

TEST(TaskRecords, FeedbackFieldsTakeTheServicesKindsAndSpelling)
{
    // A state sent as a number or as digits reads as the same number and goes back as a number;
    // a text field takes a number as its decimal text.
    for (const Json& state : {Json(2), Json("2")}) {
        SCOPED_TRACE(state.dump());
        const auto item = JsonModel::fromJson<FeedbackTaskResultJSONModel>(
            {{"state", state}, {"objName", 123}, {"taskItemUserVo", {{"state", state}}}});
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->state, Number(2));
        EXPECT_EQ(item->objName, "123");
        EXPECT_EQ(item->taskItemUserVo->state, Number(2));
        EXPECT_EQ(JsonModel::toJson(*item),
            Json({{"objName", "123"}, {"state", 2}, {"taskItemUserVo", {{"state", 2}}}}));
    }

    // The user's task record is "usertaskId", all but one letter in lower case.
    const auto spelled = JsonModel::fromJson<FeedbackTaskItemUserVoJSONModel>({{"userTaskId", 1}, {"usertaskId", 2}});
    ASSERT_NE(spelled, nullptr);
    EXPECT_EQ(spelled->usertaskId, Number(2));
    EXPECT_EQ(JsonModel::toJson(*spelled), Json({{"usertaskId", 2}}));

    // Null is no value: it is never written back.
    const auto nulls = JsonModel::fromJson<FeedbackTaskResultJSONModel>(
        {{"id", nullptr}, {"objName", nullptr}, {"taskItemUserVo", nullptr}});
    ASSERT_NE(nulls, nullptr);
    EXPECT_EQ(JsonModel::toJson(*nulls), Json::object());
}

TEST(TaskRecords, AFormAnswerSurvivesARoundTrip)
{
    const auto model = JsonModel::fromJson<LumoMixTaskJSONModel>(formAnswer());
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->result, nullptr);
    ASSERT_TRUE(model->result->containers);
    ASSERT_EQ(model->result->containers->size(), 3u);
    const auto& scored = *model->result->containers->at(1);
    EXPECT_TRUE(scored.fieldType.isAbsent());
    ASSERT_NE(scored.field->formElementsItemsRecordVo, nullptr);
    EXPECT_EQ(scored.field->formElementsItemsRecordVo->score, Number(4));
    EXPECT_EQ(model->result->containers->at(2)->field->params->pwidth.isAbsent(), true);
    EXPECT_EQ(JsonModel::toJson(*model), formAnswer());
}

TEST(TaskRecords, FormFieldsKeepTheirKindsAndTellAbsentFromEmpty)
{
    // The form's id and object kind and a field's id, type and switches are texts even when sent
    // as numbers; the task's ids are numbers even when sent as digits.
    const auto result = JsonModel::fromJson<MixTaskResultJSONModel>({{"id", 88}, {"objType", 15}, {"taskId", "301"},
        {"containers", {{{"field", {{"id", 1}, {"type", 8}, {"required", 1}, {"level", "2"}}}}}}});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(JsonModel::toJson(*result),
        Json({{"id", "88"}, {"objType", "15"}, {"taskId", 301},
            {"containers", {{{"field", {{"id", "1"}, {"type", "8"}, {"required", "1"}, {"level", 2}}}}}}}));

    // Empty lists stay empty lists; absent and null ones are not written.
    const auto empty = JsonModel::fromJson<MixTaskResultJSONModel>({{"userIds", Json::array()},
        {"feedbackUsers", Json::array()}, {"containers", nullptr}});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(JsonModel::toJson(*empty), Json({{"userIds", Json::array()}, {"feedbackUsers", Json::array()}}));
    const auto field = JsonModel::fromJson<MixTaskFieldJSONModel>(
        {{"selectedItems", Json::array()}, {"selectedItemsCache", nullptr}, {"defaultValue", ""}});
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(JsonModel::toJson(*field), Json({{"selectedItems", Json::array()}, {"defaultValue", ""}}));
}

TEST(TaskRecords, AFormGivesItsPersonsAndContainersAsDictionaries)
{
    const auto model = JsonModel::fromJson<MixTaskResultJSONModel>(formResult());
    ASSERT_NE(model, nullptr);
    // Each person with only the keys it holds: the second has no sex, not a null one.
    EXPECT_EQ(model->usersToDictionarys(), formResult().at("feedbackUsers"));
    EXPECT_FALSE(model->usersToDictionarys().at(1).contains("sex"));
    // Each container with fieldType only when present and its field with every nested record.
    EXPECT_EQ(model->containersToDictionarys(), formResult().at("containers"));

    // The lists are new: changing one leaves the form as it was.
    auto containers = model->containersToDictionarys();
    containers[0]["fieldType"] = "changed";
    EXPECT_EQ(model->containers->at(0)->fieldType, "input");

    // A form without either list, or with empty ones, gives empty lists.
    const Json emptyLists = {{"feedbackUsers", Json::array()}, {"containers", Json::array()}};
    for (const Json& lists : {Json::object(), emptyLists}) {
        SCOPED_TRACE(lists.dump());
        const auto bare = JsonModel::fromJson<MixTaskResultJSONModel>(lists);
        ASSERT_NE(bare, nullptr);
        EXPECT_EQ(bare->usersToDictionarys(), Json::array());
        EXPECT_EQ(bare->containersToDictionarys(), Json::array());
    }
}

TEST(TaskRecords, APersonRecordBecomesAFormRecipient)
{
    // The person record makes the recipient by its class name, which this library registers.
    const LumoCreatorInfo person(Json{{"userId", 12}, {"realName", "张三"}, {"nickName", "小张"},
        {"avasterURL", "http://a/12.png"}, {"indexKey", "Z"}, {"remark", "not copied"}});
    const auto user = foundation::objectCast<MixTaskFeedbackUsersJSONModel>(person.toUsersJSONModel());
    ASSERT_NE(user, nullptr);
    // The person's absent sex stays absent, so the recipient goes back without it.
    EXPECT_EQ(JsonModel::toJson(*user),
        Json({{"userId", 12}, {"realName", "张三"}, {"nickName", "小张"}, {"avasterURL", "http://a/12.png"},
            {"indexKey", "Z"}}));
}

} // namespace
