// The circle introduction: its two cards filled from the circle the detail hands over (counts
// with orange digits, the horn before the notice, the description), their heights from their
// constraints, the cases without member count, notice, description or creator, and the avatar
// placeholder by the creator's sex.
#include "tests/circles/groups/CircleDetailTest.h"

#include "circles/groups/circles/LumoCirclesDetailIntroductionCell.h"
#include "circles/groups/circles/LumoCirclesDetailsHeaderView.h"
#include "circles/groups/circles/LumoCirclesIntroductionHeaderCell.h"
#include "circles/groups/circles/LumoCirclesIntroductionViewController.h"
#include "circles/groups/circles/LumoCirclesPictureLabel.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <gmock/gmock.h>

namespace circletest {
namespace driver = kit::testing;
namespace {

// Presents the introduction alone, with a circle built straight from a dictionary, and measures
// the two cards its table shows. A test calls open() first, which sets the circle, presents the
// screen and lets it settle; only then can the cards be found by their class. Expected heights are
// mostly added up from the measured parts and the fixed gaps, so they don't depend on the font's
// exact line height.
class CircleIntroTest : public CircleDetailTest {
protected:
    std::shared_ptr<LumoCirclesIntroductionViewController> open(const Json& dictionary)
    {
        auto screen = std::make_shared<LumoCirclesIntroductionViewController>();
        // The circle is set before the screen is presented, since presenting and settling is when
        // the cards are filled.
        screen->info = LumoDiscussGroupInfo::groupInfoWithDictionary(dictionary);
        navigation_ = present(screen, {320, 568});
        driver::settle();
        return screen;
    }

    // These are plain pointers into the views on show, so a test that opens another screen has to
    // fetch them again.
    static LumoCirclesIntroductionHeaderCell* headerCard() { return driver::findOf<LumoCirclesIntroductionHeaderCell>(); }
    static LumoCirclesDetailIntroductionCell* textCard() { return driver::findOf<LumoCirclesDetailIntroductionCell>(); }
};

TEST_F(CircleIntroTest, TwoCardsFilledFromTheCircle)
{
    // The 12 and the 7 come back below as the member and topic counts.
    Json dictionary = circle(5, "质量圈", "每周一次的质量复盘，欢迎大家把问题带来一起讨论。", 2, "AD02", 12, 7);
    dictionary["remark"] = "本周五下午三点例会";
    auto screen = open(dictionary);
    EXPECT_EQ(screen->title(), "圈子简介");
    auto& table = *screen->tableView();
    EXPECT_EQ(table.backgroundColor(), graphics::Color::rgb(239, 239, 239));
    EXPECT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRows(0), 1);
    EXPECT_EQ(table.numberOfRows(1), 1);
    EXPECT_DOUBLE_EQ(table.rectForHeader(0).height(), 0);
    EXPECT_DOUBLE_EQ(table.rectForHeader(1).height(), 1);

    auto* header = headerCard();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->reuseIdentifier(), LumoCirclesIntroductionViewController::kHeaderIdentifier);
    EXPECT_EQ(header->titleLabel()->text(), "质量圈");
    const auto& members = header->memberCountLabel()->attributedText();
    ASSERT_TRUE(members);
    EXPECT_EQ(members->string(), "12人");
    // In "12人" the digits are at 0 and 1 and the unit at 2, so these two checks sit on either side
    // of the colour change. In "7条话题" the change comes after position 0.
    EXPECT_EQ(members->attributesAt(1).foregroundColor, graphics::Color::rgb(255, 165, 0));
    EXPECT_EQ(members->attributesAt(2).foregroundColor, graphics::Color::rgb(153, 153, 153));
    const auto& topics = header->topicCountLabel()->attributedText();
    ASSERT_TRUE(topics);
    EXPECT_EQ(topics->string(), "7条话题");
    EXPECT_EQ(topics->attributesAt(0).foregroundColor, graphics::Color::rgb(255, 165, 0));
    EXPECT_EQ(topics->attributesAt(1).foregroundColor, graphics::Color::rgb(153, 153, 153));
    EXPECT_DOUBLE_EQ(header->topicCountLabel()->font().pointSize(), 14);
    EXPECT_EQ(header->noticeLabel()->pictureNames(), std::vector<std::string>{"circle_icon_horn"});
    // Searched for rather than compared whole, because the horn has a placeholder of its own in
    // the label's text.
    EXPECT_NE(header->noticeLabel()->text().find("本周五下午三点例会"), std::string::npos);
    EXPECT_EQ(header->iconView()->frame(), (kit::Rect{10, 15, 50, 50}));
    // The icon ends at 15 + 50 = 65, which leaves 5 points above the box.
    EXPECT_EQ(header->noticeBox()->frame().y(), 70);
    EXPECT_DOUBLE_EQ(header->noticeBox()->frame().maxY() + 10, header->frame().height()) << "the card ends 10 below";
    EXPECT_EQ(header->noticeLabel()->frame().origin, (kit::Point{20, 80})) << "10 inside the box";

    auto* text = textCard();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->headingLabel()->text(), "圈子简介");
    EXPECT_EQ(text->contentLabel()->text(), "每周一次的质量复盘，欢迎大家把问题带来一起讨论。");
    // Measured at 300, the screen's 320 less 10 on either side, so a description that wraps is
    // counted with all its lines.
    const double content = text->contentLabel()->sizeThatFits({300, 0}).height;
    // From the top: 15, the heading, 10, the description, 10. The fixed part is 35.
    EXPECT_DOUBLE_EQ(text->frame().height(), 15 + text->headingLabel()->frame().height() + 10 + content + 10);
    EXPECT_TRUE(driver::keepSnapshot(home() / "circle_introduction.png"));
}

TEST_F(CircleIntroTest, WithoutMemberCountNoticeOrDescription)
{
    Json dictionary = circle(5, "质量圈", "", 0, "AT00");
    // Removing the key makes the description absent, not just empty, and the label must still end
    // up with an empty text.
    dictionary.erase("desc");
    auto screen = open(dictionary);
    auto* header = headerCard();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->memberCountLabel()->text().empty()) << "group type 0";
    // The horn alone, with its 10 points of space around it.
    const auto& notice = *header->noticeLabel();
    EXPECT_EQ(notice.pictureNames(), std::vector<std::string>{"circle_icon_horn"});
    EXPECT_EQ(notice.text(), LumoCirclesPictureLabel::kPlaceholder);
    // Needed beside the next check, which a label of height 0 in a box of 20 would also pass.
    EXPECT_GT(notice.frame().height(), 0);
    EXPECT_DOUBLE_EQ(header->noticeBox()->frame().height(), notice.frame().height() + 20);

    auto* text = textCard();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->contentLabel()->text().empty());
    // The same sum as for the filled card with a description of height 0: 15 + 10 + 10 = 35, so
    // both gaps stay.
    EXPECT_DOUBLE_EQ(text->frame().height(), text->headingLabel()->frame().height() + 35);
}

TEST_F(CircleIntroTest, TheIconWaitsWithTheCreatorsAvatar)
{
    // Each name gets a plain colour of its own, so that the pictures can be told apart. The horn
    // is listed too because the header card also draws it.
    usePictures({{"head_person", graphics::Color::rgb(0, 0, 200)}, {"head_women", graphics::Color::rgb(200, 0, 0)},
        {"avatar", graphics::Color::rgb(0, 200, 0)}, {"circle_icon_horn", graphics::Color::rgb(255, 165, 0)}});
    struct Case {
        Json user;
        const char* picture;
    };
    // Sex 1 and 2 have pictures of their own; an unknown value such as 9, or no user given, falls
    // back to "avatar".
    for (const Case& c : {Case{{{"userId", 3}, {"sex", 1}}, "head_person"}, Case{{{"userId", 3}, {"sex", 2}}, "head_women"},
             Case{{{"userId", 3}, {"sex", 9}}, "avatar"}, Case{nullptr, "avatar"}}) {
        // The parentheses matter: they build a std::string first, whereas adding a literal
        // straight to the `const char*` would not compile.
        SCOPED_TRACE(c.picture + (" " + c.user.dump()));
        Json dictionary = circle(5, "质量圈");
        // A null user is not written in, so the last case keeps the dictionary just as circle()
        // made it.
        if (!c.user.is_null())
            dictionary["user"] = c.user;
        open(dictionary);
        // Fetched in each round, after open() has put up a new screen.
        auto* header = headerCard();
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(showsPicture(header->iconView()->image(), c.picture));
    }
}

} // namespace
} // namespace circletest
