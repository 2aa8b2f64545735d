// The task and form records: made by name, filled from the service's answers and written back
// with exactly the keys they hold, in the kinds the service's fields have; the form's lists of
// persons and containers as dictionaries; a person record turned into a form recipient. The
// form's readers and its validation by field type, and the feedback item's readers and its
// preparation for a submission.
#include "tests/task/TaskRecords.h"

#include "foundations/form/ElementsItemsRecordVo.h"
#include "foundations/form/LumoMixTaskJSONModel.h"
#include "foundations/form/MixTaskContainersJSONModel.h"
#include "foundations/form/MixTaskFeedbackUsersJSONModel.h"
#include "foundations/form/MixTaskFieldJSONModel.h"
#include "foundations/form/MixTaskParamsJSONModel.h"
#include "foundations/form/MixTaskResultJSONModel.h"
#include "task/FeedbackTaskItemUserVoJSONModel.h"
#include "task/FeedbackTaskResultJSONModel.h"
#include "task/LumoFeedbackTaskJSONModel.h"

#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/values/JsonModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using foundation::JsonModel;
using foundation::Number;
using foundation::Value;
using tasktest::feedbackAnswer;
using tasktest::formEveryTypeAnswer;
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

std::shared_ptr<MixTaskFieldJSONModel> fieldOf(const Json& json)
{
    auto field = JsonModel::fromJson<MixTaskFieldJSONModel>(json);
    EXPECT_NE(field, nullptr) << json.dump();
    return field ? field : std::make_shared<MixTaskFieldJSONModel>();
}

std::shared_ptr<LumoMixTaskJSONModel> formOf(const Json& answer)
{
    auto model = JsonModel::fromJson<LumoMixTaskJSONModel>(answer);
    EXPECT_NE(model, nullptr) << answer.dump();
    return model ? model : std::make_shared<LumoMixTaskJSONModel>();
}

TEST(FormRecords, AFormOfEveryFieldTypeSurvivesARoundTripAndReadsItsSwitches)
{
    const auto model = formOf(formEveryTypeAnswer());
    ASSERT_NE(model->result, nullptr);
    EXPECT_EQ(JsonModel::toJson(*model), formEveryTypeAnswer());
    // Turned into JSON and mapped again, the copy is whole and independent.
    const auto again = formOf(JsonModel::toJson(*model));
    again->result->containers->at(0)->field->defaultValue = "changed";
    EXPECT_EQ(JsonModel::toJson(*model), formEveryTypeAnswer());

    std::vector<unsigned long> types;
    for (const auto& container : *model->result->containers)
        types.push_back(container->field->getDisplayType());
    EXPECT_EQ(types, (std::vector<unsigned long>{1, 2, 3, 4, 5, 8, 11, 13, 99}));
    EXPECT_EQ(model->result->getObjType(), 15);

    // A switch is on when its integer value is not 0; a number sent for it is kept as its text.
    struct Case {
        Json value; // null: the key is absent
        bool on;
    };
    const Case cases[] = {{"1", true}, {"0", false}, {1, true}, {0, false}, {"2", true}, {" 1", true}, {"abc", false},
        {"", false}, {Json(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        Json json = Json::object();
        if (!c.value.is_null())
            json = {{"required", c.value}, {"readonly", c.value}, {"searchable", c.value}};
        const auto field = fieldOf(json);
        EXPECT_EQ(field->getRequired(), c.on);
        EXPECT_EQ(field->getReadonly(), c.on);
        EXPECT_EQ(field->getSearchable(), c.on);
        if (c.value.is_number()) {
            EXPECT_EQ(JsonModel::toJson(*field).at("required"), c.value.dump());
        }
    }
    auto field = fieldOf({{"readonly", "0"}});
    field->setTheReadonly();
    EXPECT_EQ(JsonModel::toJson(*field), Json({{"readonly", "1"}}));
}

TEST(FormRecords, TheDisplayTypeIsTheIntegerValueOfTheType)
{
    const std::pair<Json, unsigned long> cases[] = {
        {"1", 1}, {8, 8}, {"13", 13}, {"abc", 0}, {"", 0}, {Json(), 0}, {"-3", 0}, {"4.7", 4}};
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(type.dump());
        const auto field = fieldOf(type.is_null() ? Json::object() : Json{{"type", type}});
        EXPECT_EQ(field->getDisplayType(), expected);
    }
}

TEST(FormRecords, ARequiredFieldIsCompleteWhenItHoldsAValueOfItsKind)
{
    struct Case {
        const char* what;
        Json field;
        bool complete;
    };
    const Json none = Json::array();
    const Json one = Json::array({"A"});
    const Case cases[] = {
        {"text with content", {{"type", "1"}, {"defaultValue", " a "}}, true},
        {"text of spaces and line feeds", {{"type", "1"}, {"defaultValue", "  \n \n"}}, false},
        {"multi-line text of spaces and line feeds", {{"type", "2"}, {"defaultValue", "\n\n  "}}, false},
        {"text holding a tab", {{"type", "1"}, {"defaultValue", "\t"}}, true},
        {"text holding a carriage return", {{"type", "2"}, {"defaultValue", "\r"}}, true},
        {"empty text", {{"type", "1"}, {"defaultValue", ""}}, false},
        {"text without a value", {{"type", "1"}}, false},
        {"single choice with a choice", {{"type", "3"}, {"selectedItems", one}}, true},
        {"single choice without one", {{"type", "3"}, {"selectedItems", none}}, false},
        {"multiple choice without a list", {{"type", "4"}}, false},
        {"multiple choice with a choice", {{"type", "4"}, {"selectedItems", one}}, true},
        // Photos kept from the server count: a report whose photos are all stored may be sent.
        {"photos all stored", {{"type", "8"}, {"selectedItems", one}}, true},
        {"photos picked", {{"type", "8"}, {"selectedItems", none}, {"selectedItemsCache", Json::array({""})}}, true},
        {"photos neither stored nor picked", {{"type", "8"}, {"selectedItems", none}, {"selectedItemsCache", none}},
            false},
        {"photos without lists", {{"type", "8"}}, false},
        {"checked choice without a choice", {{"type", "5"}, {"selectedItems", none}}, true},
        {"location without a value", {{"type", "11"}}, true},
        {"digits without a value", {{"type", "13"}, {"defaultValue", ""}}, true},
        {"unknown type", {{"type", "abc"}}, true},
        {"no type", Json::object(), true},
    };
    const LumoMixTaskJSONModel form;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MixTaskContainersJSONModel container;
        container.field = fieldOf(c.field);
        container.field->required = "1";
        EXPECT_EQ(form.checkOnRequiredCompletionFor(container), c.complete);
        // Not required, nothing blocks.
        container.field->required = "0";
        EXPECT_TRUE(form.checkOnRequiredCompletionFor(container));
    }
    // A container without a field is complete.
    EXPECT_TRUE(form.checkOnRequiredCompletionFor(MixTaskContainersJSONModel()));

    // One pick keeps a photo field complete after the picked image is deleted again.
    auto photos = fieldOf({{"type", "8"}, {"required", "1"}});
    photos->selectedItemsCache.mutableJson().push_back("");
    photos->selectedItems.mutableJson().push_back("http://img/picked.jpg");
    photos->selectedItems.mutableJson().erase(0);
    MixTaskContainersJSONModel picked;
    picked.field = photos;
    EXPECT_TRUE(form.checkOnRequiredCompletionFor(picked));
}

TEST(FormRecords, ValidationFillsTheExpectedKeysAndStopsAtTheFirstIncompleteContainer)
{
    // Every field of the fixture is complete; a container without fieldType and params without
    // pwidth go back with empty texts, and what was given stays.
    auto model = formOf(tasktest::formAnswer());
    EXPECT_TRUE(model->checkOnModelProperty());
    auto expected = tasktest::formResult().at("containers");
    expected[1] = {{"fieldType", ""}, {"field", expected[1].at("field")}};
    expected[2]["field"]["params"]["pwidth"] = "";
    EXPECT_EQ(model->result->containersToDictionarys(), expected);

    // The second container (required text of blanks) stops the validation; the third is left
    // as it came, the fourth (no field) and the fifth (none at all) are never reached.
    const Json params = {{"pwidth", "80"}};
    const Json blanks = {{"field", {{"type", "1"}, {"required", "1"}, {"defaultValue", " \n"}, {"params", params}}}};
    const Json untouched = {{"field", {{"type", "2"}, {"params", params}}}};
    const Json answer
        = {{"result", {{"containers", {{{"field", {{"type", "13"}, {"params", Json::object()}}}}, blanks, untouched,
                                          {{"fieldType", nullptr}}, nullptr}}}}};
    model = formOf(answer);
    EXPECT_FALSE(model->checkOnModelProperty());
    EXPECT_EQ(model->result->containersToDictionarys(),
        Json::array({{{"fieldType", ""}, {"field", {{"type", "13"}, {"params", {{"maxsize", ""}, {"pwidth", ""}}}}}},
            {{"fieldType", ""},
                {"field",
                    {{"type", "1"}, {"required", "1"}, {"defaultValue", " \n"},
                        {"params", {{"maxsize", ""}, {"pwidth", "80"}}}}}},
            untouched, Json::object(), nullptr}));

    // Once the text has content the rest is filled: a null fieldType too, which would never be
    // written; a container without a field, or none at all, neither stops nor fails the
    // validation.
    model->result->containers->at(1)->field->defaultValue = "\t";
    EXPECT_TRUE(model->checkOnModelProperty());
    const auto containers = model->result->containersToDictionarys();
    EXPECT_EQ(containers[2], Json({{"fieldType", ""}, {"field", {{"type", "2"}, {"params", {{"maxsize", ""}, {"pwidth", "80"}}}}}}));
    EXPECT_EQ(containers[3], Json({{"fieldType", ""}}));
    EXPECT_EQ(containers[4], Json()) << "a missing container stays missing";

    // No containers, empty ones or no form at all: nothing blocks.
    for (const Json& bare : {Json::object(), Json{{"result", Json::object()}},
             Json{{"result", {{"containers", Json::array()}}}}}) {
        SCOPED_TRACE(bare.dump());
        EXPECT_TRUE(formOf(bare)->checkOnModelProperty());
    }
    // The form's own keys are left as they came.
    model = formOf({{"result", {{"containers", Json::array()}}}});
    model->checkOnModelProperty();
    EXPECT_EQ(JsonModel::toJson(*model), Json({{"result", {{"containers", Json::array()}}}}));
}

TEST(FormRecords, TheChosenTextsMakeOneLineAndThePickersList)
{
    const std::pair<Json, std::optional<std::string>> lines[] = {
        {{"A", "B", "C"}, "A,B,C"},
        {{"A", "A"}, "A"},
        {{"A", "B", "A"}, "A,B,A"},
        {Json::array({"A"}), "A"},
        {{"A", "", "B"}, "A,B"},
        {Json::array(), std::nullopt},
        {Json(), std::nullopt},
    };
    for (const auto& [selected, line] : lines) {
        SCOPED_TRACE(selected.dump());
        const auto field = fieldOf(selected.is_null() ? Json::object() : Json{{"selectedItems", selected}});
        EXPECT_EQ(field->getItemString(), line);
    }

    struct Case {
        Json items;
        Json selected;
        std::optional<Json> sources;
    };
    const Case cases[] = {
        {{"A", "B"}, {"B", "C"}, Json::array({{{"A", false}}, {{"B", true}}})},
        {{"A", "A"}, Json::array({"A"}), Json::array({{{"A", true}}, {{"A", true}}})},
        {{"A", "B"}, Json(), Json::array({{{"A", false}}, {{"B", false}}})},
        {Json::array({"A"}), Json::array({"a"}), Json::array({{{"A", false}}})},
        {Json::array(), Json::array({"A"}), std::nullopt},
        {Json(), Json::array({"A"}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items.dump() + " " + c.selected.dump());
        Json json = Json::object();
        if (!c.items.is_null())
            json["items"] = c.items;
        if (!c.selected.is_null())
            json["selectedItems"] = c.selected;
        EXPECT_EQ(fieldOf(json)->getSelectItemDataSources(), c.sources);
    }
}

TEST(FormRecords, AFormIsTimedOutFromTheMillisecondAfterItsEndTime)
{
    foundation::Clock::useVirtual(1767225600.0);
    const long long now = 1767225600000LL;
    struct Case {
        Json endTime; // null: absent
        bool timedOut;
    };
    const Case cases[] = {{Json(), false}, {now, false}, {now + 1, false}, {now - 1, true}, {std::to_string(now - 1), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endTime.dump());
        const auto form = JsonModel::fromJson<MixTaskResultJSONModel>(
            c.endTime.is_null() ? Json::object() : Json{{"endTime", c.endTime}});
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->isTaskTimeOut(), c.timedOut);
    }
    // One millisecond on, a form ending now is late.
    const auto form = JsonModel::fromJson<MixTaskResultJSONModel>({{"endTime", now}});
    foundation::Clock::advanceTo(foundation::Clock::monotonic() + 0.0005);
    EXPECT_FALSE(form->isTaskTimeOut());
    foundation::Clock::advanceTo(foundation::Clock::monotonic() + 0.0005);
    EXPECT_TRUE(form->isTaskTimeOut());
    foundation::Clock::useReal();
}

TEST(FormRecords, ATitleContainerHoldsARequiredSingleLineTitleField)
{
    const Json expected = {{"field",
        {{"label", "标题"}, {"type", "1"}, {"required", "1"}, {"readonly", "0"}, {"defaultValue", "三月周报"}}}};
    const auto made = MixTaskContainersJSONModel::initWithTitle("三月周报", 1, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->fieldType.isAbsent());
    EXPECT_EQ(JsonModel::toJson(*made), expected);
    EXPECT_EQ(JsonModel::toJson(MixTaskContainersJSONModel("三月周报", 1, 0)), expected);

    // Put first, it takes the report's title and keeps it required.
    auto model = formOf(tasktest::formAnswer());
    model->result->containers->insert(
        model->result->containers->begin(), MixTaskContainersJSONModel::initWithTitle(model->result->taskItemObjName, 1, 0));
    EXPECT_EQ(model->result->containers->front()->field->defaultValue, "周报");
    EXPECT_TRUE(model->checkOnModelProperty());
    model->result->containers->front()->field->defaultValue = " ";
    EXPECT_FALSE(model->checkOnModelProperty());
}

TEST(FormRecords, AShallowCopySharesTheRecordsOfItsLists)
{
    const auto model = formOf(tasktest::formAnswer());
    const auto& form = *model->result;
    for (const auto& copy : {form.copyWithZone(), form.mutableCopyWithZone()}) {
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy.get(), &form);
        EXPECT_EQ(JsonModel::toJson(*copy), JsonModel::toJson(form));
        EXPECT_EQ(copy->containers->at(0), form.containers->at(0));
        EXPECT_EQ(copy->feedbackUsers->at(1), form.feedbackUsers->at(1));
        // A field changed through the copy is changed in the form; the copy's own texts are its own.
        copy->containers->at(0)->field->defaultValue = "改过";
        EXPECT_EQ(form.containers->at(0)->field->defaultValue, "改过");
        copy->name = "副本";
        EXPECT_EQ(form.name, "门店巡检");
    }
}

TEST(FormRecords, ARecipientBecomesAPersonRecordAndBackAgain)
{
    const auto model = JsonModel::fromJson<MixTaskResultJSONModel>(formResult());
    ASSERT_NE(model, nullptr);
    for (const auto& user : *model->feedbackUsers) {
        const auto info = user->toInfo();
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(info->realName.str());
        EXPECT_TRUE(info->isSelected);
        EXPECT_EQ(info->userId, user->userId);
        EXPECT_EQ(info->realName, user->realName);
        const auto back = foundation::objectCast<MixTaskFeedbackUsersJSONModel>(info->toUsersJSONModel());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(JsonModel::toJson(*back), JsonModel::toJson(*user));
    }
}

TEST(FormRecords, AScoreRecordIsMadeFromItsThreeValues)
{
    const auto scored = ElementsItemsRecordVo::initWithPropertys({Value(4), Value("优"), Value("陈列好")});
    ASSERT_NE(scored, nullptr);
    EXPECT_TRUE(scored->isScored());
    EXPECT_EQ(JsonModel::toJson(*scored), Json({{"score", 4}, {"value", "优"}, {"remark", "陈列好"}}));
    // Digits for the score and a number for a text are read as their kinds.
    const auto coerced = ElementsItemsRecordVo::initWithPropertys({Value("4.5"), Value(3), Value("")});
    ASSERT_NE(coerced, nullptr);
    EXPECT_EQ(JsonModel::toJson(*coerced), Json({{"score", 4.5}, {"value", "3"}, {"remark", ""}}));

    for (const Value::Array& wrong : {Value::Array{Value(4), Value("优")},
             Value::Array{Value(4), Value("优"), Value("a"), Value("b")}, Value::Array{},
             Value::Array{Value(Value::Array{}), Value("优"), Value("a")}}) {
        SCOPED_TRACE(wrong.size());
        EXPECT_EQ(ElementsItemsRecordVo::initWithPropertys(wrong), nullptr);
    }
    EXPECT_FALSE(ElementsItemsRecordVo().isScored());
    const auto unscored = JsonModel::fromJson<ElementsItemsRecordVo>({{"score", nullptr}, {"remark", "待评"}});
    ASSERT_NE(unscored, nullptr);
    EXPECT_FALSE(unscored->isScored());
}

TEST(FormRecords, AFormGoesToPersonsOnlyWhenItListsSome)
{
    EXPECT_TRUE(formOf(tasktest::formAnswer())->isHasFeedbackUsers());
    for (const Json& answer : {Json::object(), Json{{"result", Json::object()}},
             Json{{"result", {{"feedbackUsers", Json::array()}}}}}) {
        SCOPED_TRACE(answer.dump());
        EXPECT_FALSE(formOf(answer)->isHasFeedbackUsers());
    }
}

TEST(TaskRecords, AnEnvelopeFlagIsTheIntegerValueOfFlag)
{
    const std::pair<Json, bool> cases[] = {
        {true, true}, {1, true}, {"1", true}, {2, true}, {false, false}, {0, false}, {"0", false}, {Json(), false}};
    for (const auto& [flag, accepted] : cases) {
        SCOPED_TRACE(flag.dump());
        const Json answer = flag.is_null() ? Json::object() : Json{{"flag", flag}};
        EXPECT_EQ(formOf(answer)->getFlag(), accepted);
        const auto feedback = JsonModel::fromJson<LumoFeedbackTaskJSONModel>(answer);
        ASSERT_NE(feedback, nullptr);
        EXPECT_EQ(feedback->getFlag(), accepted);
    }
}

TEST(FeedbackRecords, AFeedbackAnswerReadsAsItsItemAndFeedback)
{
    const auto model = JsonModel::fromJson<LumoFeedbackTaskJSONModel>(feedbackAnswer());
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->result, nullptr);
    const auto& item = *model->result;
    EXPECT_EQ(item.getObjType(), 12);
    EXPECT_TRUE(item.isCompulsory());
    EXPECT_EQ(item.getReleaseState(), 1);
    EXPECT_EQ(item.getTaskState(), 2);
    ASSERT_NE(item.taskItemUserVo, nullptr);
    EXPECT_EQ(item.taskItemUserVo->getCompleteState(), 1);
    EXPECT_FALSE(item.taskItemUserVo->isCompleted());
    EXPECT_EQ(item.taskItemUserVo->getImageUrls(), (std::vector<std::string>{"http://img/a.jpg", "http://img/b.jpg"}));

    const std::pair<Json, bool> rates[] = {{100, true}, {100.0, true}, {"100", true}, {99, false}, {Json(), false}};
    for (const auto& [rate, completed] : rates) {
        SCOPED_TRACE(rate.dump());
        const auto user = JsonModel::fromJson<FeedbackTaskItemUserVoJSONModel>(
            rate.is_null() ? Json::object() : Json{{"completionRate", rate}});
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->isCompleted(), completed);
    }
    const auto optional = JsonModel::fromJson<FeedbackTaskResultJSONModel>({{"requireLevel", 2}});
    ASSERT_NE(optional, nullptr);
    EXPECT_FALSE(optional->isCompulsory());
}

TEST(FeedbackRecords, TheCommaLedImageSetReadsBackAsAddresses)
{
    using Urls = std::optional<std::vector<std::string>>;
    const std::pair<Json, Urls> cases[] = {
        {",a,b", Urls({"a", "b"})},
        {"a", Urls({"a"})},
        {",,a,,b,", Urls({"a", "b"})},
        {",", Urls(std::vector<std::string>{})},
        {"", std::nullopt},
        {Json(), std::nullopt},
    };
    for (const auto& [set, urls] : cases) {
        SCOPED_TRACE(set.dump());
        const auto user = JsonModel::fromJson<FeedbackTaskItemUserVoJSONModel>(
            set.is_null() ? Json::object() : Json{{"imageUrlSet", set}});
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->getImageUrls(), urls);
    }
}

TEST(FeedbackRecords, BeforeASubmissionEveryEmptyTextIsTheEmptyText)
{
    auto model = JsonModel::fromJson<LumoFeedbackTaskJSONModel>({{"flag", true},
        {"result",
            {{"id", 3012}, {"objName", nullptr}, {"objContent", "拍三张照片"},
                {"taskItemUserVo", {{"itemId", 3012}, {"completionRate", 80}, {"remarks", nullptr}}}}}});
    ASSERT_NE(model, nullptr);
    model->checkOnModelProperty();
    // Texts are all present; numbers keep what they held, and one that holds nothing stays out.
    EXPECT_EQ(JsonModel::toJson(*model->result),
        Json({{"id", 3012}, {"objTypeName", ""}, {"objName", ""}, {"url", ""}, {"objContent", "拍三张照片"},
            {"taskItemUserVo",
                {{"itemId", 3012}, {"completionRate", 80}, {"remarks", ""}, {"imageUrlSet", ""}, {"address", ""}}}}));
    EXPECT_EQ(JsonModel::toJson(*model).at("flag"), true);

    // An item without the user's feedback, or no item: nothing more is made.
    model = JsonModel::fromJson<LumoFeedbackTaskJSONModel>({{"result", {{"id", 1}}}});
    ASSERT_NE(model, nullptr);
    model->checkOnModelProperty();
    EXPECT_EQ(model->result->taskItemUserVo, nullptr);
    LumoFeedbackTaskJSONModel empty;
    empty.checkOnModelProperty();
    EXPECT_EQ(JsonModel::toJson(empty), Json::object());
}

} // namespace
