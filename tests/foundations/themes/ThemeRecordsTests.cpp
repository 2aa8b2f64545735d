// The theme and series records, the mapper models of the menu and series answers and the
// conversions between them.
#include "foundations/themes/ClassOrSeriesVo.h"
#include "foundations/themes/LumoThemeHeadJSONModel.h"
#include "foundations/themes/LumoThemeInfo.h"
#include "foundations/themes/LumoThemeItemJSONModel.h"
#include "foundations/themes/LumoThemeSeriesInfo.h"
#include "foundations/themes/NewSeriesVo.h"
#include "foundations/themes/NewTopicalVo.h"

#include "ui/data/NSObjectJsonModel.h"
#include "ui/lists/LumoScrollMenuInfo.h"

#include "platform/foundation/values/JsonModel.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::Json;
using foundation::Number;
using foundation::Text;

// One topical with the server's keys. The id is worked into the uuid and the icon's file name, so
// 7 gives u-7 and 7.png, while type and teacher are the same for every topical.
Json topical(long long id, const std::string& name)
{
    return {{"topicalId", id}, {"topicalUuid", "u-" + std::to_string(id)}, {"topicalName", name},
        {"smallIconUrl", "http://x/" + std::to_string(id) + ".png"}, {"topicalColumnType", 2}, {"teacherId", 70},
        {"teacherName", "王老师"}, {"teacherHead", "http://x/t.png"}, {"teacherSex", 2}};
}

// Names in list order, so one comparison covers number, content and order.
std::vector<std::string> namesOf(const LumoThemeSeriesInfo::ThemeInfos& infos)
{
    std::vector<std::string> names;
    for (const auto& info : infos)
        names.push_back(info->name);
    return names;
}

class ThemeRecordsTest : public testsupport::AppTest { };

// Reads a topical straight from a dictionary. The type of 2 that topical() writes has to equal the
// column constant.
TEST_F(ThemeRecordsTest, ATopicalTakesItsServerKeys)
{
    const LumoThemeInfo info(topical(7, "管理"));
    EXPECT_EQ(info.id, Number(7));
    EXPECT_EQ(info.topicalUuid, "u-7");
    EXPECT_EQ(info.name, "管理");
    EXPECT_EQ(info.imageUrl, "http://x/7.png");
    EXPECT_EQ(info.type, LumoThemeInfo::kTypeColumn);
    EXPECT_EQ(info.teacherId, Number(70));
    EXPECT_EQ(info.teacherName, "王老师");
    EXPECT_EQ(info.teacherImageUrl, "http://x/t.png");

    // An absent and a null type both read as 0, and digits sent as text are converted, so "3"
    // gives 3.
    struct Case {
        const char* what;
        Json answer;
        unsigned long long type;
    } cases[] = {
        {"absent type", {{"topicalName", "a"}}, 0},
        {"null type", {{"topicalColumnType", nullptr}}, 0},
        {"type as digits", {{"topicalColumnType", "3"}}, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LumoThemeInfo(c.answer).type, c.type) << c.what;

    // A null name turns into an empty text and a null teacher id into 0, but a key that is missing
    // leaves its field absent. Code that tests for a value has to keep the two apart.
    const LumoThemeInfo nulls(Json{{"topicalName", nullptr}, {"teacherId", nullptr}});
    EXPECT_EQ(nulls.name, "") << "nulls are replaced";
    EXPECT_EQ(nulls.teacherId, Number(0));
    EXPECT_TRUE(nulls.imageUrl.isAbsent()) << "absent keys stay absent";
}

TEST_F(ThemeRecordsTest, ASeriesKeepsItsTopicalsInOrderAndAlwaysHasAList)
{
    // The topicals arrive as 2, 1, 3, so sorting by id or by name would show. The size of 12 does
    // not match the three topicals: the series number is the server's value and is not counted
    // from the list.
    const LumoThemeSeriesInfo series(
        Json{{"seriesId", 3}, {"seriesName", "领导力"}, {"topicalSize", 12},
            {"topicals", Json::array({topical(2, "b"), topical(1, "a"), topical(3, "c")})}});
    EXPECT_EQ(series.seriesId(), Number(3));
    EXPECT_EQ(series.seriesName(), "领导力");
    EXPECT_EQ(series.seriesNumber(), Number(12));
    EXPECT_EQ(namesOf(series.themeInfos()), (std::vector<std::string>{"b", "a", "c"}));

    // Three ways to have no topicals: the key is missing, the key is null, or the whole answer is
    // null. In each case the list can be walked without a check.
    for (const Json& bare : {Json{{"seriesId", 4}}, Json{{"topicals", nullptr}}, Json(nullptr)})
        EXPECT_TRUE(LumoThemeSeriesInfo(bare).themeInfos().empty()) << bare.dump();
    EXPECT_EQ(LumoThemeSeriesInfo(Json{{"seriesName", nullptr}}).seriesName(), "");
    EXPECT_TRUE(LumoThemeSeriesInfo().themeInfos().empty());

    // The scroll menu reads a series through its small interface.
    const auto item = LumoScrollMenuInfo::initWithThemeSeriesInfo(std::make_shared<LumoThemeSeriesInfo>(
        Json{{"seriesId", 9}, {"seriesName", "营销"}}));
    // The menu item takes over name and id and also carries the series itself. The cast shows that
    // the series can be had back from the item with its own type.
    EXPECT_EQ(item->name, "营销");
    EXPECT_EQ(item->id, Number(9));
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoThemeSeriesInfo>(item->object));
}

TEST_F(ThemeRecordsTest, ATopicalModelConvertsWithoutItsUuidAndLabelsItsType)
{
    // The dictionary does hold a uuid, yet the record made from the model has none. That sets this
    // route apart from building LumoThemeInfo directly.
    auto model = foundation::JsonModel::fromJson<NewTopicalVo>(topical(5, "沟通"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getTeacherGender(), 2);
    const auto info = model->toThemeInfo();
    EXPECT_EQ(info->id, Number(5));
    EXPECT_EQ(info->name, "沟通");
    EXPECT_EQ(info->type, 2u);
    EXPECT_EQ(info->teacherImageUrl, "http://x/t.png");
    EXPECT_TRUE(info->topicalUuid.isNothing()) << "the model has no uuid to hand on";

    // Labels exist for 1 and 2 only. A type of 3 is kept as a number by the theme record but has
    // no label here, and the result is then an absent text, not an empty one.
    struct Case {
        Json type;
        Text label;
    } cases[] = {{1, "主题"}, {2, "栏目"}, {3, Text()}, {0, Text()}, {nullptr, Text()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.dump());
        // The key is present in every case, with null in the last. A model that never had a type
        // is checked after the loop.
        const auto typed = foundation::JsonModel::fromJson<NewTopicalVo>(Json{{"topicalColumnType", c.type}});
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->getColumString(), c.label);
    }
    EXPECT_TRUE(NewTopicalVo().getColumString().isAbsent()) << "no type, no label";

    // Here the two routes differ. A record built from a dictionary turns a null name into "" and a
    // null teacher id into 0, while the same nulls read through the model leave both fields
    // absent.
    const auto nulls = foundation::JsonModel::fromJson<NewTopicalVo>(Json{{"topicalName", nullptr}, {"teacherId", nullptr}});
    ASSERT_TRUE(nulls);
    EXPECT_TRUE(nulls->toThemeInfo()->name.isAbsent()) << "a null in a model counts as absent";
    EXPECT_TRUE(nulls->toThemeInfo()->teacherId.isAbsent());
    // The type is a plain number in the record, so it cannot be absent and falls back to 0.
    EXPECT_EQ(NewTopicalVo().toThemeInfo()->type, 0u);
}

// Letter case and a leading space count: "class" and " CLASS" both give 0, the same result as an
// empty, null or missing flag.
TEST_F(ThemeRecordsTest, ContentFlagsMatchExactly)
{
    struct Case {
        Json flag;
        int type;
    } cases[] = {{"CLASS", 1}, {"SERIES", 2}, {"class", 0}, {"Series", 0}, {"", 0}, {" CLASS", 0},
        {nullptr, 0}};
    for (const auto& c : cases) {
        const auto content = foundation::JsonModel::fromJson<ClassOrSeriesVo>(Json{{"contentFlag", c.flag}});
        ASSERT_TRUE(content) << c.flag.dump();
        EXPECT_EQ(content->getContentFlayType(), c.type) << c.flag.dump();
    }
    EXPECT_EQ(ClassOrSeriesVo().getContentFlayType(), 0) << "absent flag";
}

TEST_F(ThemeRecordsTest, TheMenuAnswerMapsToSeriesAndMenuItemsInOrder)
{
    // The result is one object with a flag and a list of series. The second series has no
    // topicals, so that the conversion of a missing list is covered below.
    const Json answer = {{"flag", true}, {"code", 0}, {"msg", "ok"}, {"size", 2},
        {"result",
            {{"contentFlag", "SERIES"},
                {"contentInfo",
                    Json::array({{{"seriesId", 11}, {"seriesName", "甲"}, {"topicalSize", 2},
                                     {"topicals", Json::array({topical(2, "b"), topical(1, "a")})}},
                        {{"seriesId", 12}, {"seriesName", "乙"}}})}}}};
    // The class passed in decides which model is built, but the result comes back as a general
    // object. The cast gives null if another type was made, and the assertion after it stops the
    // test there.
    const auto value = NSObjectJsonModel::resultObjectToBeanWithClass(foundation::classOf<LumoThemeHeadJSONModel>(), answer);
    const auto head = std::dynamic_pointer_cast<LumoThemeHeadJSONModel>(value.object());
    ASSERT_TRUE(head);
    EXPECT_EQ(head->size, Number(2));
    ASSERT_TRUE(head->result);
    EXPECT_EQ(head->result->getContentFlayType(), ClassOrSeriesVo::kContentSeries);
    // The list is dereferenced next, and its size is asserted before the elements are indexed.
    ASSERT_TRUE(head->result->contentInfo);
    ASSERT_EQ(head->result->contentInfo->size(), 2u);

    // The conversion goes down through the levels: the series model makes a series record, and its
    // topical models become theme records. The order b, a shows that it is kept throughout.
    const auto first = (*head->result->contentInfo)[0]->toThemeSeriesInfo();
    EXPECT_EQ(first->seriesId(), Number(11));
    EXPECT_EQ(first->seriesNumber(), Number(2));
    EXPECT_EQ(namesOf(first->themeInfos()), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE((*head->result->contentInfo)[1]->toThemeSeriesInfo()->themeInfos().empty())
        << "a series without topicals converts to an empty list";

    // The object behind the menu item is the converted series record, not the mapper model, which
    // is what the cast below relies on.
    const auto menu = (*head->result->contentInfo)[1]->getMenuInfo();
    EXPECT_EQ(menu->name, "乙");
    EXPECT_EQ(menu->id, Number(12));
    const auto menuSeries = std::dynamic_pointer_cast<LumoThemeSeriesInfo>(menu->object);
    ASSERT_TRUE(menuSeries);
    EXPECT_EQ(menuSeries->seriesName(), "乙");

    // This answer has another shape: the result is the list of series itself, with no flag and no
    // object around it, and so it needs its own model class.
    const Json seriesList = {{"flag", true}, {"size", 1},
        {"result", Json::array({{{"seriesId", 21}, {"seriesName", "丙"}, {"topicals", Json::array({topical(4, "d")})}}})}};
    const auto items = std::dynamic_pointer_cast<LumoThemeItemJSONModel>(
        NSObjectJsonModel::resultObjectToBeanWithClass(foundation::classOf<LumoThemeItemJSONModel>(), seriesList).object());
    ASSERT_TRUE(items);
    ASSERT_TRUE(items->result);
    ASSERT_EQ(items->result->size(), 1u);
    EXPECT_EQ(namesOf((*items->result)[0]->toThemeSeriesInfo()->themeInfos()), (std::vector<std::string>{"d"}));
}

TEST_F(ThemeRecordsTest, AnswersThatDoNotFitGiveNoModel)
{
    // Four misfits: text where an object belongs, a number where the series list belongs, a null
    // answer, and text that is not JSON. The second lies one level down and still costs the whole
    // model, so callers never get a half-filled one from it.
    const auto& head = foundation::classOf<LumoThemeHeadJSONModel>();
    EXPECT_FALSE(NSObjectJsonModel::resultObjectToBeanWithClass(head, Json{{"result", "text"}}).object());
    EXPECT_FALSE(NSObjectJsonModel::resultObjectToBeanWithClass(head, Json{{"result", {{"contentInfo", 3}}}}).object());
    EXPECT_FALSE(NSObjectJsonModel::resultObjectToBeanWithClass(head, Json(nullptr)).object());
    EXPECT_FALSE(NSObjectJsonModel::resultObjectToBeanWithClass(head, std::string_view("not json")).object());

    // A null in the same places is no misfit. The message then reads as an empty text and the
    // result stays unset, so it needs a check before use.
    const auto nulls = std::dynamic_pointer_cast<LumoThemeHeadJSONModel>(
        NSObjectJsonModel::resultObjectToBeanWithClass(head, Json{{"msg", nullptr}, {"result", nullptr}}).object());
    ASSERT_TRUE(nulls) << "nulls map as nothing";
    EXPECT_EQ(nulls->msg.str(), "");
    EXPECT_FALSE(nulls->result);
}

} // namespace
