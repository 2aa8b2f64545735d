// The competency search tree, course columns and the open-class answer.
#include "foundations/course/records/LumoCompetencyCourseInfo.h"
#include "foundations/course/records/LumoCourseColumnInfo.h"
#include "foundations/course/records/LumoOpenClassJSONModel.h"
#include "foundations/course/records/LumoSearchCompetencyCategoryInfo.h"
#include "foundations/course/records/LumoSearchCompetencyInfo.h"

#include "ui/data/NSObjectJsonModel.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

namespace {

using foundation::Json;
using foundation::Number;

// Checks how competency, column and open-class JSON becomes typed records. The search tree is
// built from the top: a category makes its competencies and each of those makes its own children,
// in JSON order. Most tests construct records directly or through their factories, while the
// open-class answer goes through the generic JSON-to-object mapper. The cases also pin down the
// difference between a null value, a missing key and an empty list.
class CompetencyRecordsTest : public testsupport::AppTest { };

TEST_F(CompetencyRecordsTest, TheSearchTreeReadsChildrenInOrder)
{
    const LumoSearchCompetencyCategoryInfo category(Json::parse(R"({"id": 3, "name": "通用能力",
        "competency4SearchLs": [
            {"competencyId": 10, "competencyName": "沟通", "smallIcon": "a.png",
             "subCompetency4SearchLs": [{"competencyId": 11, "competencyName": "倾听"},
                                        {"competencyId": 12, "competencyName": "表达"}]},
            {"competencyId": 20, "competencyName": null}]})"));
    EXPECT_EQ(category.id, Number(3));
    EXPECT_EQ(category.name, "通用能力");
    // The JSON has no such key: a category starts out expanded, with or without children.
    EXPECT_TRUE(category.isExpand);
    ASSERT_EQ(category.competencyInfos.size(), 2u);
    const auto& first = *category.competencyInfos[0];
    EXPECT_EQ(first.smallIcon, "a.png");
    ASSERT_EQ(first.subCompetencyInfos.size(), 2u);
    EXPECT_EQ(first.subCompetencyInfos[1]->competencyName, "表达");
    // The second competency has a null name, which becomes empty text, and it keeps its place in
    // the list.
    EXPECT_EQ(category.competencyInfos[1]->competencyName, "");
}

TEST_F(CompetencyRecordsTest, MissingChildListsAreEmpty)
{
    // A missing key, null, an empty array and a value of the wrong type all give the same empty
    // list, so callers can loop over the children without checking the shape first.
    for (const char* json : {R"({"competencyId": 1})", R"({"competencyId": 1, "subCompetency4SearchLs": null})",
             R"({"competencyId": 1, "subCompetency4SearchLs": []})",
             R"({"competencyId": 1, "subCompetency4SearchLs": "x"})"}) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(LumoSearchCompetencyInfo(Json::parse(json)).subCompetencyInfos.empty());
    }
    const LumoSearchCompetencyCategoryInfo category(Json::parse(R"({"id": 1, "name": "空"})"));
    EXPECT_TRUE(category.competencyInfos.empty());
    EXPECT_TRUE(category.isExpand);
}

TEST_F(CompetencyRecordsTest, ACopyHasItsOwnChildList)
{
    const auto original = LumoSearchCompetencyInfo::initWithDictionary(Json::parse(R"({"competencyId": 1,
        "competencyName": "沟通", "smallIcon": "s.png", "subCompetency4SearchLs": [{"competencyId": 2}]})"));
    const auto copy = original->copyWithZone();
    // Compares the pointers, so this checks that a new object was made, not that its contents
    // differ.
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->competencyId, Number(1));
    EXPECT_EQ(copy->competencyName, "沟通");
    EXPECT_EQ(copy->smallIcon, "s.png");
    ASSERT_EQ(copy->subCompetencyInfos.size(), 1u);
    // The copy is shallow: the list is new but its elements are the same objects, so changing a
    // child through one parent is seen through the other.
    EXPECT_EQ(copy->subCompetencyInfos[0], original->subCompetencyInfos[0]) << "children are shared";

    // Inserting at the front changes only the copy's vector. The original keeps its single child,
    // which a shared list would not allow.
    copy->subCompetencyInfos.insert(copy->subCompetencyInfos.begin(), std::make_shared<LumoSearchCompetencyInfo>());
    EXPECT_EQ(copy->subCompetencyInfos.size(), 2u);
    EXPECT_EQ(original->subCompetencyInfos.size(), 1u);
}

TEST_F(CompetencyRecordsTest, CompetencyCoursesAndColumnsTakeTheirKeys)
{
    const LumoCompetencyCourseInfo competency(
        Json::parse(R"({"competencyId": 7, "competencyName": null, "competencyDesc": "描述", "courseNum": 12})"));
    EXPECT_EQ(competency.competencyId, Number(7));
    EXPECT_EQ(competency.competencyName, "");
    EXPECT_EQ(competency.competencyDesc, "描述");
    // The key courseNum is stored as courseNumber.
    EXPECT_EQ(competency.courseNumber, Number(12));

    const auto column = LumoCourseColumnInfo::initWithDictionary(Json::parse(R"({"columnId": 4, "columnName": null})"));
    EXPECT_EQ(column->columnId, Number(4));
    EXPECT_EQ(column->columnName, "");
}

TEST_F(CompetencyRecordsTest, TheOpenClassAnswerMapsWithOrWithoutResult)
{
    // The target class is handed over as a run-time value, so the mapper returns a general value
    // that has to be unwrapped and cast back to the model type. Each caller asserts that the
    // pointer is set before reading through it.
    const auto mapped = [](const char* json) {
        return foundation::objectCast<LumoOpenClassJSONModel>(NSObjectJsonModel::resultObjectToBeanWithClass(
            foundation::classOf<LumoOpenClassJSONModel>(), Json::parse(json))
                                                                   .object());
    };
    const auto full = mapped(
        R"({"flag": 1, "code": 0, "msg": "ok", "result": [{"id": 5, "code": "C5", "name": "公开课"}, {"id": 6}]})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->flag, Number(1));
    EXPECT_EQ(full->msg, "ok");
    ASSERT_EQ(full->result.size(), 2u);
    EXPECT_EQ(full->result[0]->id, Number(5));
    EXPECT_EQ(full->result[0]->code, "C5");
    EXPECT_EQ(full->result[0]->name, "公开课");
    // The second entry has only an id. Its missing name stays absent rather than turning into
    // empty text, so the two cases can still be told apart.
    EXPECT_TRUE(full->result[1]->name.isAbsent());

    const auto bare = mapped(R"({"flag": 1})");
    ASSERT_TRUE(bare);
    // An answer without a result key still maps to a model: its list is empty and its message is
    // absent.
    EXPECT_TRUE(bare->result.empty());
    EXPECT_TRUE(bare->msg.isAbsent());
}

} // namespace
