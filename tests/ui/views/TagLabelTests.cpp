// Tag labels of list cells, attributed texts over a range, and text trimming and measuring.
#include "ui/data/NSStringCommon.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelAttributedString.h"
#include "ui/views/UILabelLumoCustomLabel.h"
#include "ui/views/UILabelResize.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoThemeConfig.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Screen.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using graphics::Color;

namespace {

// The screen size a test run is given; the suite runs every test of the fixture at both sizes
// listed with INSTANTIATE_TEST_SUITE_P.
struct TagLabelScreenSize {
    double width;
    double height;
};

class TagLabelTest : public kit::testing::KitTest, public ::testing::WithParamInterface<TagLabelScreenSize> {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        kit::Screen::main().setSize({GetParam().width, GetParam().height});
    }

    // Measures with the 12 point font that expectTag demands of the label, so expected widths
    // follow the font in use and are not fixed numbers.
    static double textWidth(const std::string& text)
    {
        return UILabelResize::measuredSize(text, 200, graphics::Font::system(12)).width;
    }

    // Checks the whole look of a tag. Its width is the text plus 10 but at least 28: a text 30
    // wide gives 40, one 12 wide gives 28 and not 22. Text and border share the one colour passed
    // in.
    static void expectTag(const kit::Label& tag, const std::string& text, Color color)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(tag.text(), text);
        EXPECT_EQ(tag.frame(), kit::Rect(0, 0, std::max(textWidth(text) + 10, 28.0), 15));
        EXPECT_EQ(tag.font(), graphics::Font::system(12));
        EXPECT_EQ(tag.textColor(), color);
        EXPECT_EQ(tag.backgroundColor(), Color::white());
        EXPECT_EQ(tag.textAlignment(), graphics::TextAlignment::Center);
        EXPECT_EQ(tag.layer().borderColor(), color);
        EXPECT_EQ(tag.layer().borderWidth(), 0.5);
        EXPECT_EQ(tag.layer().cornerRadius(), 2);
        EXPECT_TRUE(tag.layer().masksToBounds());
    }
};

TEST_P(TagLabelTest, EveryKindHasItsColourAndWidthAtLeast28)
{
    struct Case {
        const char* text;
        Color color;
    };
    // The last entry is a name without a colour of its own and shows the fallback red. "必修" has no
    // fixed colour either: it takes the theme's, here the local one, since no first page is set.
    const Case kinds[] = {{"课程", Color::rgb(27, 139, 223)}, {"考试", Color::rgb(246, 114, 74)},
        {"调研", Color::rgb(1, 204, 130)}, {"练习", Color::rgb(63, 113, 242)}, {"投票", Color::rgb(234, 196, 42)},
        {"测评", Color::rgb(248, 178, 44)}, {"关卡", Color::rgb(238, 107, 66)}, {"主题", Color::rgb(242, 45, 45)},
        {"话题", Color::rgb(246, 114, 74)}, {"新闻", Color::rgb(242, 45, 45)}, {"公告", Color::rgb(246, 114, 74)},
        {"未参加", Color::rgb(163, 163, 163)}, {"已参加", Color::rgb(246, 114, 74)},
        {"未开始", Color::rgb(163, 163, 163)}, {"上课中", Color::rgb(246, 114, 74)},
        {"已结束", Color::rgb(163, 163, 163)}, {"单选题", Color::rgb(1, 204, 130)},
        {"多选题", Color::rgb(51, 107, 184)}, {"主观题", Color::rgb(246, 114, 74)}, {"活动", Color::rgb(188, 95, 208)},
        {"抽奖", Color::rgb(91, 210, 209)}, {"链接", Color::rgb(71, 189, 132)}, {"反馈", Color::rgb(208, 138, 95)},
        {"混合", Color::rgb(188, 95, 85)}, {"必修", Color::rgb(21, 139, 224)},
        {"不在表里的很长的一个标签", Color::rgb(242, 45, 45)}};
    for (const Case& c : kinds)
        expectTag(*UILabelLumoCustomLabel::typeLabelWithTagName(c.text), c.text, c.color);

    // The same text can differ by factory: "课程" is blue as a type above but red as a column here,
    // so the two lookups must stay apart.
    const Case columns[] = {{"百宝箱", Color::rgb(51, 107, 184)}, {"悦读慧", Color::rgb(1, 204, 130)},
        {"公开课", Color::rgb(242, 45, 45)}, {"故事汇", Color::rgb(242, 45, 45)}, {"漫画秀", Color::rgb(246, 114, 74)},
        {"映像馆", Color::rgb(246, 114, 74)}, {"课程", Color::rgb(242, 45, 45)}};
    for (const Case& c : columns)
        expectTag(*UILabelLumoCustomLabel::columnLabelWithColumnName(c.text), c.text, c.color);

    // A one-character text is narrower than 18 points and takes the minimum width.
    ASSERT_LT(textWidth("新"), 18);
    EXPECT_EQ(UILabelLumoCustomLabel::labelWithName("新", std::nullopt)->frame().width(), 28);
    // A long text is as wide as its text plus 10.
    const auto wide = UILabelLumoCustomLabel::labelWithName("一个相当长的栏目名称", Color::rgb(1, 2, 3));
    // Makes sure the minimum width is not in play, so that the equality below really tests the
    // text plus 10.
    EXPECT_GT(wide->frame().width(), 28);
    EXPECT_EQ(wide->frame().width(), textWidth("一个相当长的栏目名称") + 10);
    EXPECT_EQ(wide->textColor(), Color::rgb(1, 2, 3));
}

TEST_P(TagLabelTest, AnEmptyTagIsAPlainLabel)
{
    // Both factories must treat an empty text alike: no minimum width, no padding and no border,
    // while the height stays 15.
    for (const auto& tag : {UILabelLumoCustomLabel::typeLabelWithTagName(""),
             UILabelLumoCustomLabel::labelWithName("", Color::rgb(1, 2, 3))}) {
        EXPECT_EQ(tag->frame(), kit::Rect(0, 0, 0, 15));
        EXPECT_EQ(tag->layer().borderWidth(), 0);
        EXPECT_EQ(tag->text(), "");
    }
}

TEST_P(TagLabelTest, TheRequiredTagFollowsTheThemeEachTimeATagIsMade)
{
    // Without a server theme: the local "0x158be0".
    expectTag(*UILabelLumoCustomLabel::typeLabelWithTagName("必修"), "必修", Color::rgb(21, 139, 224));

    auto firstPage = std::make_shared<LumoFirstPageConfig>();
    // The same colour as the local theme in the server's notation, so this step shows that the "#"
    // form is read; the green one below shows that the server's value wins.
    firstPage->themeConfig = std::make_shared<LumoThemeConfig>(foundation::Json{{"themeValue", "#158BE0"}});
    LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
    expectTag(*UILabelLumoCustomLabel::typeLabelWithTagName("必修"), "必修", Color::rgb(21, 139, 224));

    // Changes the page that is already set, without setting it again. The new colour appears only
    // if the theme is looked up whenever a tag is made.
    firstPage->themeConfig = std::make_shared<LumoThemeConfig>(foundation::Json{{"themeValue", "#00AA00"}});
    expectTag(*UILabelLumoCustomLabel::typeLabelWithTagName("必修"), "必修", Color::rgb(0, 170, 0));
    // The configuration is shared, so the green theme would otherwise reach later tests.
    LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
}

// Names the runs after their size, such as 320x568.
INSTANTIATE_TEST_SUITE_P(Screens, TagLabelTest, ::testing::Values(TagLabelScreenSize{320, 568}, TagLabelScreenSize{375, 667}),
    [](const auto& size) { return std::to_string(int(size.param.width)) + "x" + std::to_string(int(size.param.height)); });

TEST(AttributedTextTest, AttributesCoverTheRangeAndARangeOutsideTheTextGivesNothing)
{
    graphics::TextAttributes red;
    red.foregroundColor = Color::rgb(255, 0, 0);
    // The range is a start and a length, counted in characters and not in UTF-8 bytes: 3 and 2
    // cover "98", the characters at 3 and 4. Positions 2 and 5 are checked as the neighbours that
    // must stay plain.
    const auto text = UILabelAttributedString::setLabelRTFAttributedDic(red, "得分：98分", graphics::Range{3, 2});
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), "得分：98分");
    EXPECT_EQ(text->attributesAt(3).foregroundColor, Color::rgb(255, 0, 0));
    EXPECT_EQ(text->attributesAt(4).foregroundColor, Color::rgb(255, 0, 0));
    EXPECT_FALSE(text->attributesAt(2).foregroundColor);
    EXPECT_FALSE(text->attributesAt(5).foregroundColor);

    struct Case {
        const char* what;
        std::optional<graphics::TextAttributes> attributes;
        std::optional<std::string_view> text;
        graphics::Range range;
    };
    // With a start of 2 this length wraps round to an end of 1, which looks as if it lay inside
    // "abc". A check that simply adds start and length would let it through.
    const std::size_t huge = std::numeric_limits<std::size_t>::max();
    // Each entry spoils one thing and must give no text at all, not a shortened range or an
    // unstyled copy.
    const Case nothing[] = {
        {"an empty range", red, "abc", {1, 0}},
        {"no attributes", std::nullopt, "abc", {0, 1}},
        {"no text", red, std::nullopt, {0, 1}},
        {"a range past the end", red, "abc", {2, 5}},
        {"a start past the end", red, "abc", {9, 1}},
        {"a range whose end overflows", red, "abc", {2, huge}},
        {"an empty text", red, "", {0, 1}},
    };
    for (const Case& c : nothing)
        EXPECT_FALSE(UILabelAttributedString::setLabelRTFAttributedDic(c.attributes, c.text, c.range)) << c.what;
}

TEST(TextMeasureTest, TrimmingAndBlankTests)
{
    // Blanks and line breaks go at both ends only; the space between the words stays.
    EXPECT_EQ(NSStringCommon::trimWhitespace("  课程 名称 \n\t"), "课程 名称");
    EXPECT_EQ(NSStringCommon::trimWhitespace(""), "");
    EXPECT_TRUE(NSStringCommon::isEmpty(" \n \r\n\t "));
    EXPECT_TRUE(NSStringCommon::isEmpty(""));
    EXPECT_FALSE(NSStringCommon::isEmpty(" a "));
}

TEST(TextMeasureTest, SizesRoundUpAndStayWithinTheLimit)
{
    const auto font = graphics::Font::system(14);
    EXPECT_EQ(NSStringCommon::getSizeWithFont("", font, {100, 100}), kit::Size(0, 0));

    const std::string text = "一段需要换行才能放下的说明文字，用来检查测量";
    const kit::Size raw = graphics::TextMeasurer::boundingSize(text, font, {120, 1000});
    const kit::Size size = NSStringCommon::getSizeWithFont(text, font, {120, 1000});
    // The raw width is cut to float before rounding up, so a double a hair above 80 counts as 80
    // and not as 81. The limit of 120 is applied after the rounding.
    EXPECT_EQ(size.width, std::min(120.0, double(std::ceil(float(raw.width)))));
    EXPECT_EQ(size.height, std::ceil(float(raw.height)));
    EXPECT_EQ(size.height, std::floor(size.height)) << "whole points";
    EXPECT_GT(size.height, font.lineHeight()) << "wrapped onto more than one line";
    EXPECT_EQ(NSStringCommon::getHeightWithFont(text, font, {120, 1000}), size.height);

    // A low limit keeps the lines that fit and caps the height.
    const kit::Size capped = NSStringCommon::getSizeWithFont(text, font, {120, 10});
    // The limit of 10 is meant to be lower than the text needs, so the height must come out capped
    // and not as measured.
    EXPECT_LE(capped.height, 10);
    const kit::Size narrow = NSStringCommon::getSizeWithFont("很长很长很长很长很长很长", font, {30, 1000});
    EXPECT_LE(narrow.width, 30);
}

} // namespace
