// The report records: the check before sending (required fields by type, the report-to
// persons, the filled-in keys), read-only marking, the time-out mark, the editable form with
// its title row (the report keeps its own first container), copies and the send time.
#include "workbench/LumoDetailsJSONModel.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/foundation/values/JsonModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace reportrecordtest {

using foundation::Json;

// `extra` is merged last, so it can add keys or replace the defaults. `required` travels as the
// text "1" or "0", not as a boolean.
Json field(const char* type, bool required, Json extra = Json::object())
{
    Json value = {{"id", "5"}, {"label", "项目"}, {"type", type}, {"required", required ? "1" : "0"}};
    value.update(extra);
    return value;
}

// A null `users` leaves the feedbackUsers key out, which differs from an empty list. The default
// is one person, so tests about fields do not fail for want of a person.
std::shared_ptr<LumoDetailsJSONModel> reportWith(Json containers, Json users = Json::array({{{"userId", 8}}}))
{
    // The form has no id, name or icon, and the containers passed in have no fieldType, so the
    // test of the filled-in keys can tell what the check itself added.
    Json form = {{"objType", "18"}, {"taskItemObjName", "周报"}, {"containers", std::move(containers)}};
    if (!users.is_null())
        form["feedbackUsers"] = std::move(users);
    // sendTime is in milliseconds.
    return LumoDetailsJSONModel::fromAnswer({{"flag", true}, {"result", {{"formDefinitionVo", form},
        {"formExtendInfoVo", {{"userId", 3}, {"realName", "王芳"}, {"sendTime", 1767225600000LL}}}}}});
}

// Cases about fields use one person, and cases about persons use a field that is not required, so
// a single cause decides each result. Photos count only by their uploaded addresses, text must
// hold more than white space, and a location passes even when it is required and empty.
TEST(ReportRecordTest, CheckBeforeSendingFollowsTheFieldTypesAndThePersons)
{
    struct Case {
        const char* name;
        Json containers;
        Json users;
        bool passes;
    };
    const Json one = Json::array({{{"userId", 8}}});
    const Case cases[] = {
        {"photos without an entry", Json::array({{{"field", field("8", true)}}}), one, false},
        {"photos with one address", Json::array({{{"field", field("8", true, {{"selectedItems", {"a.jpg"}}})}}}), one, true},
        {"photos picked but not uploaded", Json::array({{{"field", field("8", true, {{"selectedItemsCache", {""}}})}}}),
            one, false},
        {"choice without an entry", Json::array({{{"field", field("3", true)}}}), one, false},
        {"text of spaces and line breaks", Json::array({{{"field", field("1", true, {{"defaultValue", " \n "}})}}}), one,
            false},
        {"text filled", Json::array({{{"field", field("2", true, {{"defaultValue", "好"}})}}}), one, true},
        {"empty location", Json::array({{{"field", field("11", true)}}}), one, true},
        {"not required", Json::array({{{"field", field("1", false)}}}), one, true},
        {"no containers", Json::array(), one, true},
        {"no person", Json::array({{{"field", field("1", false)}}}), Json::array(), false},
        {"no person list", Json::array(), Json(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = reportWith(c.containers, c.users);
        // Stops the whole test, not just this case, because the next line goes through the
        // pointer.
        ASSERT_TRUE(report && report->result);
        EXPECT_EQ(report->checkOnModelProperty(), c.passes);
    }
}

// The check also changes the form. An absent id, name or fieldType becomes an empty text and
// params gains pwidth beside its maxsize, while an absent icon stays absent.
TEST(ReportRecordTest, CheckFillsOnlyTheKeysTheServiceExpects)
{
    auto report = reportWith(Json::array({{{"field", field("1", false, {{"params", {{"maxsize", "20"}}}})}}}));
    ASSERT_TRUE(report->checkOnModelProperty());
    // The form is turned into JSON only after the check, as the keys are filled in by it.
    const Json form = foundation::JsonModel::toJson(*report->result->formDefinitionVo);
    EXPECT_EQ(form["id"], "");
    EXPECT_EQ(form["name"], "");
    EXPECT_FALSE(form.contains("icon"));
    EXPECT_EQ(form["containers"][0]["fieldType"], "");
    EXPECT_EQ(form["containers"][0]["field"]["params"], Json({{"maxsize", "20"}, {"pwidth", ""}}));
}

TEST(ReportRecordTest, ReadOnlyAndTimeOutMarks)
{
    auto report = reportWith(Json::array({{{"field", field("1", false)}}, {{"field", field("8", false)}}}));
    // Neither field sets readonly, so the "1" read below comes from this call.
    report->result->setReadOnly();
    for (const auto& container : *report->result->formDefinitionVo->containers)
        EXPECT_EQ(container->field->readonly, std::string("1"));
    // This form has no end time, and that counts as timed out.
    report->result->setTimeOut();
    EXPECT_TRUE(report->result->formDefinitionVo->isTaskTimeOut());

    auto open = reportWith(Json::array());
    // The clock gives seconds and endTime is in milliseconds, hence the factor of 1000; the end
    // lies five seconds ahead.
    open->result->formDefinitionVo->endTime = foundation::Clock::now() * 1000 + 5000;
    open->result->setTimeOut();
    EXPECT_FALSE(open->result->formDefinitionVo->isTaskTimeOut());
}

TEST(ReportRecordTest, EditableFormHasATitleRowAndLeavesTheReportAlone)
{
    // Records without content give null, not a half-filled form.
    EXPECT_EQ(LumoDetailsJSONModel().result, nullptr);
    EXPECT_EQ(DetailsJSONModel().toMixTaskJSONModel(), nullptr);

    // The first field is required and has an old title. The title row takes its place and is not
    // added in front, so two containers stay two.
    auto report = reportWith(Json::array({{{"field", field("1", true, {{"defaultValue", "旧标题"}})}},
        {{"field", field("2", false, {{"defaultValue", "内容"}})}}}));
    // The conversion reads the clock itself, so its end time must lie between these two readings
    // plus 24 * 60 * 60 * 1000 = 86400000 ms. Rounding the bounds outwards leaves room for an end
    // time in whole milliseconds.
    const double before = foundation::Clock::now() * 1000;
    const auto editable = report->result->toMixTaskJSONModel();
    const double after = foundation::Clock::now() * 1000;
    ASSERT_TRUE(editable && editable->result && editable->result->containers);
    EXPECT_TRUE(editable->getFlag());
    const auto& title = *editable->result->containers->front()->field;
    EXPECT_EQ(title.label, std::string("标题"));
    // The title text comes from taskItemObjName and not from the field it replaces.
    EXPECT_EQ(title.defaultValue, std::string("周报"));
    EXPECT_TRUE(title.getRequired());
    EXPECT_FALSE(title.getReadonly());
    EXPECT_EQ(editable->result->containers->size(), 2u);
    // A day from when it was made.
    EXPECT_GE(editable->result->endTime.doubleValue(), std::floor(before) + 86400000);
    EXPECT_LE(editable->result->endTime.doubleValue(), std::ceil(after) + 86400000);
    // The report's own form keeps its first field.
    EXPECT_EQ(report->result->formDefinitionVo->containers->front()->field->defaultValue, std::string("旧标题"));

    // With no container to replace, the title row is added, so the size is 1.
    auto empty = reportWith(Json::array());
    const auto titled = empty->result->toMixTaskJSONModel();
    ASSERT_EQ(titled->result->containers->size(), 1u);
    EXPECT_EQ(titled->result->containers->front()->field->label, std::string("标题"));
}

// copyWithZone() shares `result` with the original, so a change through the copy shows in both.
// untouchedCopy() has its own, so the last change leaves the original at the value set before it.
TEST(ReportRecordTest, CopiesShareTheReportUnlessExported)
{
    auto report = reportWith(Json::array());
    const auto shallow = report->copyWithZone();
    shallow->result->formDefinitionVo->taskItemObjName = "改";
    EXPECT_EQ(report->result->formDefinitionVo->taskItemObjName, std::string("改"));
    const auto deep = report->untouchedCopy();
    deep->result->formDefinitionVo->taskItemObjName = "另";
    EXPECT_EQ(report->result->formDefinitionVo->taskItemObjName, std::string("改"));
}

TEST(ReportRecordTest, SendTimeAndPraiseState)
{
    auto report = reportWith(Json::array());
    const auto& sender = *report->result->formExtendInfoVo;
    // 2026-01-01 00:00 UTC, in the device's zone.
    foundation::TimeZone::setDevice("Asia/Shanghai");
    EXPECT_EQ(sender.getSendTime(), "01/01 08:00");
    // The same record is asked again after the zone changes, so the text has to be worked out on
    // each call. Eight hours ahead gives 08:00 that day; five hours behind gives 19:00 on the day
    // before.
    foundation::TimeZone::setDevice("America/New_York");
    EXPECT_EQ(sender.getSendTime(), "12/31 19:00");
    foundation::TimeZone::setDevice("");
    // The record has no praise key at all, which reads as not liked.
    EXPECT_FALSE(sender.isLiked());
    EXPECT_EQ(ExtendInfoVoJSONModel().getSendTime(), "");
}

} // namespace reportrecordtest
