// The teacher record read from server dictionaries, the teacher row with its tag pills, and the
// count line of the teacher's lists.
#include "foundations/themes/LumoFamousTeacherCell.h"
#include "foundations/themes/LumoFamousTeacherInfo.h"
#include "foundations/themes/LumoFamousTeacherSectionHeaderView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using foundation::Json;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Flattens the optional tag list to plain strings for the matchers. A missing list and an empty
// one both come out empty here, so a test that cares about the difference has to check has_value()
// as well.
std::vector<std::string> tagsOf(const LumoFamousTeacherInfo& info)
{
    std::vector<std::string> tags;
    for (const auto& tag : info.tagNames.value_or(std::vector<foundation::Text>{}))
        tags.push_back(tag.str());
    return tags;
}

// A text with n commas gives n + 1 tags, and empty ones are kept: "安全," gives "安全" and "". An
// empty text, a missing key and a number give no list at all, which is not the same as an empty
// list.
TEST(FamousTeacherInfoTest, LabelSplitsAtEveryComma)
{
    struct Case {
        const char* name;
        Json label; // null here means: no `label` key
        std::optional<std::vector<std::string>> tags;
    };
    const std::vector<Case> cases = {
        {"three words", "安全,管理,沟通", std::vector<std::string>{"安全", "管理", "沟通"}},
        {"two commas in a row", "安全,,沟通", std::vector<std::string>{"安全", "", "沟通"}},
        {"one word", "安全", std::vector<std::string>{"安全"}},
        {"a trailing comma", "安全,", std::vector<std::string>{"安全", ""}},
        {"empty", "", std::nullopt},
        {"absent", nullptr, std::nullopt},
        {"a number", 12, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json dictionary = {{"id", 1}, {"name", "王老师"}};
        // A null in the table means the key is left out, so a label that is present but null
        // cannot be written as a case. It is checked on its own after the loop.
        if (!c.label.is_null())
            dictionary["label"] = c.label;
        const LumoFamousTeacherInfo info(dictionary);
        // Presence is compared before content because tagsOf() would turn a missing list into an
        // empty one.
        ASSERT_EQ(info.tagNames.has_value(), c.tags.has_value());
        if (c.tags) {
            EXPECT_EQ(tagsOf(info), *c.tags);
        }
    }
    EXPECT_FALSE(LumoFamousTeacherInfo(Json{{"label", nullptr}}).tagNames) << "a null label gives no tags";
}

TEST(FamousTeacherInfoTest, ReadsEveryKeyAndReplacesNullsButKeepsAbsentFields)
{
    // Every value differs from the others, so a key read into the wrong field would show. The
    // state goes in as text and comes out as a number, and the creation date is too large for 32
    // bits.
    const LumoFamousTeacherInfo full(Json{{"id", 12}, {"name", "王老师"}, {"position", "讲师"},
        {"userhead", "head/12.png"}, {"description", "十年经验"}, {"state", "2"}, {"orgId", 5}, {"sex", 1},
        {"specialSkill", "沟通"}, {"userId", 99}, {"createDate", 1500000000000LL}, {"seqNo", 3}});
    EXPECT_EQ(full.id.integerValue(), 12);
    EXPECT_EQ(full.name.str(), "王老师");
    EXPECT_EQ(full.position.str(), "讲师");
    EXPECT_EQ(full.headUrlString.str(), "head/12.png");
    EXPECT_EQ(full.desc.str(), "十年经验");
    EXPECT_EQ(full.state, 2) << "read as an integer";
    EXPECT_EQ(full.orgId.integerValue(), 5);
    EXPECT_EQ(full.sex, 1u);
    EXPECT_EQ(full.specialSkill.str(), "沟通");
    EXPECT_EQ(full.userId.integerValue(), 99);
    EXPECT_EQ(full.createTimeString.integerValue(), 1500000000000LL) << "a number despite its name";
    EXPECT_EQ(full.seqNumber, 3);

    // The keys left out here matter as much as the null ones. A null becomes 0 or an empty text
    // and counts as present, while description and userId, which are not in the dictionary, must
    // stay absent.
    const LumoFamousTeacherInfo nulls(Json{{"id", nullptr}, {"name", nullptr}, {"userhead", nullptr},
        {"createDate", nullptr}, {"state", nullptr}, {"seqNo", nullptr}});
    EXPECT_TRUE(nulls.id.hasValue());
    EXPECT_EQ(nulls.id.integerValue(), 0);
    EXPECT_TRUE(nulls.name.hasValue());
    EXPECT_EQ(nulls.name.str(), "");
    EXPECT_EQ(nulls.headUrlString.str(), "");
    EXPECT_TRUE(nulls.createTimeString.hasValue());
    EXPECT_EQ(nulls.state, 0);
    EXPECT_EQ(nulls.seqNumber, 0);
    EXPECT_TRUE(nulls.desc.isAbsent()) << "a missing key stays absent";
    EXPECT_TRUE(nulls.userId.isAbsent());

    // An object in place of the list gives an empty result, not an error.
    EXPECT_TRUE(LumoFamousTeacherInfo::infosWithArray(Json::object()).empty());
    EXPECT_EQ(LumoFamousTeacherInfo::infosWithArray(Json::array({Json{{"id", 1}}, Json{{"id", 2}}})).size(), 2u);
}

TEST(FamousTeacherInfoTest, ItsDictionaryMakesAnEqualRecord)
{
    // The description is null and the position is missing, so both kinds of gap can be followed
    // through dictionary() and back into a second record.
    const LumoFamousTeacherInfo info(Json{{"id", 12}, {"name", "王老师"}, {"userhead", "head/12.png"},
        {"description", nullptr}, {"state", 1}, {"sex", 2}, {"createDate", 1500000000000LL}, {"label", "安全,,沟通"}});
    const LumoFamousTeacherInfo copy(info.dictionary());
    EXPECT_EQ(copy.id.integerValue(), 12);
    EXPECT_EQ(copy.name.str(), "王老师");
    EXPECT_EQ(copy.headUrlString.str(), "head/12.png");
    EXPECT_TRUE(copy.desc.hasValue()) << "the replaced null travels as an empty text";
    EXPECT_TRUE(copy.position.isAbsent());
    EXPECT_EQ(copy.state, 1);
    EXPECT_EQ(copy.sex, 2u);
    EXPECT_EQ(copy.createTimeString.integerValue(), 1500000000000LL);
    // The empty tag between the two commas has to survive the trip. If it were dropped, the copy
    // would have two tags instead of three.
    EXPECT_THAT(tagsOf(copy), ElementsAre("安全", "", "沟通"));
    // A record without tags must not gain a list on the way. An empty label in the dictionary
    // would pass too, since it also reads as no tags.
    EXPECT_FALSE(LumoFamousTeacherInfo(LumoFamousTeacherInfo(Json{{"id", 1}}).dictionary()).tagNames);
}

// --- The row -----------------------------------------------------------------------------------

class FamousTeacherCellTest : public kit::testing::KitTest {
protected:
    // Call this before building a cell or pill: they are given no width of their own, and the
    // row's frames follow the screen width at that moment.
    void useScreenWidth(double width) { kit::Screen::main().setSize({width, 667}); }

    // Name and description are fixed, so at one screen width two teachers differ only in their
    // pills. A null label leaves the key out.
    static LumoFamousTeacherInfo teacher(const char* label)
    {
        Json dictionary = {{"id", 1}, {"name", "王老师"}, {"description", "十年一线培训经验，擅长沟通与团队管理"}};
        if (label)
            dictionary["label"] = label;
        return LumoFamousTeacherInfo(dictionary);
    }
};

// The row without tags is measured first, and its numbers then serve to place the pills of the
// tagged row. The text column starts at 80, which is 15 + 50 for the avatar and 15 more, and ends
// 15 before the right edge.
TEST_F(FamousTeacherCellTest, RowsLayOutAvatarTextsAndPillsWithTheHeightOfTheirContent)
{
    useScreenWidth(375);
    const auto plain = LumoFamousTeacherCell::initWithFamousTeacherInfo(teacher(nullptr));
    EXPECT_EQ(plain->headImageView()->frame(), (kit::Rect{15, 15, 50, 50}));
    EXPECT_EQ(plain->headImageView()->layer().cornerRadius(), 25);
    const kit::Rect name = plain->nameLabel()->frame();
    const kit::Rect desc = plain->descLabel()->frame();
    EXPECT_EQ(name.origin, (kit::Point{80, 15}));
    EXPECT_EQ(name.width(), 375 - 80 - 15);
    // The name starts at 15 and the description follows 10 below it, hence the name's height + 25.
    EXPECT_EQ(desc.origin, (kit::Point{80, name.height() + 25}));
    EXPECT_EQ(desc.width(), 375 - 95);
    EXPECT_TRUE(plain->tagLabels().empty());
    // The text part ends 13 below the description. This one value is both the full height of a row
    // without tags and the top of the first line of pills in a row with them.
    const double textBottom = name.height() + 25 + desc.height() + 13;
    EXPECT_EQ(plain->frame().height(), textBottom) << "no tags, no extra height";
    // The line takes the last half point of the row and is inset by 10 on both sides: 375 - 20 =
    // 355.
    EXPECT_EQ(plain->lineView()->frame(), (kit::Rect{10, textBottom - 0.5, 355, 0.5}));

    const auto tagged = LumoFamousTeacherCell::initWithFamousTeacherInfo(teacher("安全,,沟通"));
    ASSERT_EQ(tagged->tagLabels().size(), 3u);
    std::vector<std::string> texts;
    for (const auto& pill : tagged->tagLabels())
        texts.push_back(pill->text());
    EXPECT_THAT(texts, ElementsAre("安全", "", "沟通")) << "an empty pill between two commas";
    const kit::Rect first = tagged->tagLabels()[0]->frame();
    EXPECT_EQ(first.origin, (kit::Point{80, textBottom}));
    // Pills stand 10 apart, and the row ends 10 below their line.
    EXPECT_EQ(tagged->tagLabels()[1]->frame().minX(), first.maxX() + 10);
    EXPECT_EQ(tagged->frame().height(), textBottom + first.height() + 10);
}

TEST_F(FamousTeacherCellTest, APillEndingAtTheRightEdgeStaysAndOnePointMoreWraps)
{
    useScreenWidth(375);
    // The widths are measured first because the screen width to test is worked out from them: 80 +
    // first + 10 + second.
    const double first = LumoFamousTeacherCell::tagLabelWithName("安全生产")->frame().width();
    const double second = LumoFamousTeacherCell::tagLabelWithName("团队管理")->frame().width();
    // The sum is built in steps because the checks below compare doubles exactly. Another grouping
    // of the additions could differ in the last bit and put the second pill just past the edge.
    double x = LumoFamousTeacherCell::kTextLeft;
    x += first + 10;
    const double edge = x + second;

    // The second pill now ends on the screen's edge itself, so wrapping leaves no right margin as
    // the text column does.
    useScreenWidth(edge);
    const auto fits = LumoFamousTeacherCell::initWithFamousTeacherInfo(teacher("安全生产,团队管理"));
    const kit::Rect a = fits->tagLabels()[0]->frame();
    const kit::Rect b = fits->tagLabels()[1]->frame();
    EXPECT_EQ(b.minY(), a.minY()) << "ends exactly at the edge: same line";
    EXPECT_EQ(b.maxX(), edge);
    EXPECT_EQ(fits->frame().height(), a.maxY() + 10);

    // The second pill goes back to the left of the text column, 10 below the first line, and the
    // row's height follows the last pill instead of the first.
    useScreenWidth(edge - 1);
    const auto wraps = LumoFamousTeacherCell::initWithFamousTeacherInfo(teacher("安全生产,团队管理"));
    const kit::Rect c = wraps->tagLabels()[0]->frame();
    const kit::Rect d = wraps->tagLabels()[1]->frame();
    EXPECT_EQ(d.origin, (kit::Point{80, c.minY() + c.height() + 10})) << "one point more: next line";
    EXPECT_EQ(wraps->frame().height(), d.maxY() + 10);
}

TEST_F(FamousTeacherCellTest, APillIsItsTextWidenedAndRounded)
{
    useScreenWidth(320);
    const auto pill = LumoFamousTeacherCell::tagLabelWithName("沟通");
    // The pill is 14 wider and 6 taller than its text in 10 point. A corner radius of half the
    // height makes its ends round.
    const kit::Size text = UILabelResize::measuredSize("沟通", 320, graphics::Font::system(10));
    EXPECT_EQ(pill->frame().size, (kit::Size{text.width + 14, text.height + 6}));
    EXPECT_EQ(pill->layer().cornerRadius(), (text.height + 6) / 2);
    EXPECT_EQ(pill->layer().borderWidth(), 0.5);
    EXPECT_EQ(pill->layer().borderColor(), graphics::Color::rgb(104, 186, 248));
    EXPECT_EQ(pill->backgroundColor(), graphics::Color::rgb(231, 243, 252));
    EXPECT_EQ(pill->textColor(), graphics::Color::rgb(27, 139, 223));
    EXPECT_EQ(pill->textAlignment(), graphics::TextAlignment::Center);
}

TEST_F(FamousTeacherCellTest, ATeacherWithoutAvatarShowsThePlaceholder)
{
    // The picture is checked first, because comparing two missing images could succeed and prove
    // nothing.
    const auto placeholder = LumoBundleImage::named(LumoFamousTeacherCell::kPlaceholderImageName);
    ASSERT_FALSE(placeholder.isNull()) << "the placeholder picture is shipped";
    const auto cell = LumoFamousTeacherCell::initWithFamousTeacherInfo(teacher(nullptr));
    EXPECT_TRUE(cell->headImageView()->image().samePixels(placeholder));
}

// --- The count line ------------------------------------------------------------------------------

TEST_F(FamousTeacherCellTest, TheCountLineColoursTheNumberOnly)
{
    // The label keeps 15 free on both sides: 320 - 30 = 290.
    useScreenWidth(320);
    const auto header = LumoFamousTeacherSectionHeaderView::initWithPrefixString("共有", foundation::Number(12), "个课程");
    EXPECT_EQ(header->frame(), (kit::Rect{0, 0, 320, 40}));
    EXPECT_EQ(header->label()->frame(), (kit::Rect{15, 12, 290, 16}));
    const auto& text = *header->label()->attributedText();
    EXPECT_EQ(text.string(), "共有12个课程");
    // Positions count characters, not bytes: "共有" takes 0 and 1, "12" takes 2 and 3, and the text
    // after the number starts at 4. The checks sit on both sides of each colour change.
    const auto colourAt = [&](std::size_t index) { return text.attributesAt(index).foregroundColor; };
    EXPECT_EQ(colourAt(1), graphics::Color::rgb(153, 153, 153));
    EXPECT_EQ(colourAt(2), graphics::Color::rgb(246, 162, 31));
    EXPECT_EQ(colourAt(3), graphics::Color::rgb(246, 162, 31));
    EXPECT_EQ(colourAt(4), graphics::Color::rgb(153, 153, 153));
    EXPECT_EQ(text.attributesAt(0).font, graphics::Font::system(15));

    // A number without a value is shown as 0, so the line keeps its form.
    const auto none = LumoFamousTeacherSectionHeaderView::initWithPrefixString("共有", foundation::Number(), "个专栏课程");
    EXPECT_EQ(none->label()->attributedText()->string(), "共有0个专栏课程");
}

} // namespace
