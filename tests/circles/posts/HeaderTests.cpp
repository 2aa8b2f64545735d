// The topic header: its measured height for 0, 1, 4 and 9 pictures and a long title, invitees in
// blue, anonymous names by topic id, the button row by attributes, the praise strip's avatars by
// screen width and its update rules, and the praise records.
#include "tests/circles/posts/DetailTest.h"

#include "circles/posts/LumoCirclesDiscussDetailHeadView.h"
#include "circles/posts/LumoCirclesDiscussDetailPraiseView.h"

#include "app/common/LumoCommonMethod.h"
#include "foundations/comment/LumoCouresRewardButton.h"
#include "ui/richtext/LumoEmojiLabel.h"

#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <gmock/gmock.h>

namespace detailtest {
namespace {

using HeaderTest = DetailTest;

std::shared_ptr<LumoDiscussSubjectInfo> record(const Json& dictionary)
{
    return LumoDiscussSubjectInfo::subjectInfoWithDictionary(dictionary);
}

// The lower edge in the parent's coordinates, so two results compare only for views with the same
// parent.
double bottom(const kit::View& view) { return view.frame().y() + view.frame().height(); }

// Ties two calculations together: the height predicted from the record alone, and the frames of a
// header really built at that height. If the layout changes without the prediction, the header
// ends too short or too tall. Four picture counts with and without praise give eight combinations.
TEST_F(HeaderTest, MeasuredHeightFollowsTheLowestPartForEachPictureCount)
{
    // measuredHeight takes no width, so the screen must already be as wide as the 320 handed to
    // initWithSize.
    kit::Screen::main().setSize({320, 568});
    for (int pictures : {0, 1, 4, 9}) {
        for (int praises : {0, 3}) {
            SCOPED_TRACE(std::to_string(pictures) + " pictures, praise " + std::to_string(praises));
            Json dictionary = topic(11, "UR01", pictures);
            dictionary["title"] = "一个很长很长的标题，长到要折成三行才能放得下，还要再长一点点，再长一点点才够三行";
            dictionary["awasomCount"] = praises;
            auto topicRecord = record(dictionary);
            const double measured = LumoCirclesDiscussDetailHeadView::measuredHeight(topicRecord);
            auto header = LumoCirclesDiscussDetailHeadView::initWithSize({320, measured}, topicRecord);
            const auto& strip = *header->circlesImageView();
            // Of the counts tried, 1 and 4 leave 10 points between the text and the pictures,
            // while 0 and 9 leave none.
            const double gap = pictures >= 1 && pictures <= 6 ? 10 : 0;
            EXPECT_DOUBLE_EQ(strip.frame().y(), bottom(*header->contentLabel()) + gap);
            EXPECT_DOUBLE_EQ(header->attachCourseView()->frame().height(), 0);
            EXPECT_DOUBLE_EQ(header->buttonsView()->frame().y(), bottom(strip) + 25) << "10 for the box, 15 for the row";
            EXPECT_DOUBLE_EQ(header->buttonsView()->frame().height(), 75);
            // The praise strip ends the header when there are praises, otherwise the button row
            // does. Without praise the height is thus the picture strip's bottom plus 25, plus the
            // 75-point row, plus 10, which is 110 below the pictures. The casts give both branches
            // of the conditional one common type.
            const kit::View& lowest = praises > 0 ? static_cast<const kit::View&>(*header->praiseView())
                                                  : static_cast<const kit::View&>(*header->buttonsView());
            EXPECT_DOUBLE_EQ(measured, bottom(lowest) + 10);
            EXPECT_EQ(header->praiseView()->isHidden(), praises == 0);
            EXPECT_LE(header->titleLabel()->frame().height(), 3 * 30.0) << "at most three lines";
        }
    }
}

TEST_F(HeaderTest, InviteesInBlueAnonymousNamesByTopicAndCourses)
{
    kit::Screen::main().setSize({375, 667});
    Json dictionary = topic(11);
    // The Windows line break must come out as a single newline. The invitees follow after one
    // space, each name with an @ before it and a space behind it.
    dictionary["content"] = "周末\r\n一起去";
    dictionary["inviteeUsers"] = Json::array({{{"nickName", "甲"}}, {{"nickName", "乙"}}});
    dictionary["attachCourses"] = Json::array({{{"courseId", 1}, {"title", "课一"}}, {{"courseId", 2}, {"title", "课二"}}});
    auto header = LumoCirclesDiscussDetailHeadView::initWithSize({375, 900}, record(dictionary));
    const auto& text = header->contentLabel()->attributedText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), "周末\n一起去 @甲 @乙 ");
    const std::size_t invitees = std::string("周末\n一起去").size();
    EXPECT_EQ(text->attributesAt(0).foregroundColor, (graphics::Color{0.2, 0.2, 0.2, 1}));
    // The text ends with a space, so two back from the end falls inside the last invitee's name,
    // while index 0 is ordinary content in grey.
    EXPECT_EQ(text->attributesAt(text->length() - 2).foregroundColor, (graphics::Color::rgb(27, 139, 223)));
    (void)invitees;
    EXPECT_EQ(header->userNameLabel()->text(), "小李");
    // Two attached courses: 44 above the rows, two 60-point rows, 10 below.
    EXPECT_DOUBLE_EQ(header->attachCourseView()->frame().height(), 44 + 120 + 10);

    // Anonymous, or named without a nickname: the name of the topic's id, stable per topic.
    for (Json user : {Json{{"nickName", ""}}, Json{{"nickName", "小李"}}}) {
        Json anonymous = topic(12);
        anonymous["user"] = user;
        // The blank nickname goes with flag 0 and the real one with flag 1, so each round has just
        // one reason to replace the name.
        anonymous["anonymousFlag"] = user["nickName"] == "" ? 0 : 1;
        auto first = LumoCirclesDiscussDetailHeadView::initWithSize({375, 900}, record(anonymous));
        // A second header from the same dictionary shows that the name depends on the topic id and
        // does not change from one build to the next.
        auto again = LumoCirclesDiscussDetailHeadView::initWithSize({375, 900}, record(anonymous));
        EXPECT_EQ(first->userNameLabel()->text(), LumoCommonMethod::randomNameWithId(foundation::Number(12)));
        EXPECT_EQ(first->userNameLabel()->text(), again->userNameLabel()->text());
    }
}

// Checks which buttons appear and then where they stand, at a narrow and a wide screen, because
// the gap between them scales with the width.
TEST_F(HeaderTest, ButtonRowByAttributesAndAnonymity)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> attributes;
        const char* shareURL;
        int anonymous;
        std::size_t buttons;
        bool reward;
    };
    // Praise is there in each case. A share address and a collect attribute of exactly "Y" add one
    // button each, and an offer attribute of "Y" adds the reward button unless the topic is
    // anonymous. So the second case gives 1 + 1 + 1 + 1 = 4 and the third 1 + 1 = 2.
    const Case cases[] = {
        {"praise only", {}, "", 0, 1, false},
        {"all four", {{"SUBJECT_COLLECT_BUTTON", "Y"}, {"DISCUSS_SUBJECT_OFFER_BUTTON", "Y"}}, "http://s/1", 0, 4, true},
        {"anonymous: no reward", {{"SUBJECT_COLLECT_BUTTON", "Y"}, {"DISCUSS_SUBJECT_OFFER_BUTTON", "Y"}}, "", 1, 2, false},
        {"only Y switches on", {{"SUBJECT_COLLECT_BUTTON", "y"}, {"DISCUSS_SUBJECT_OFFER_BUTTON", "N"}}, "", 0, 1, false},
    };
    for (double width : {320.0, 414.0}) {
        kit::Screen::main().setSize({width, 736});
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            // The attributes go into the shared configuration and must be in place before the
            // header is built. Each call replaces the whole set, so an empty map also clears what
            // the previous case left.
            useTopicAttributes(c.attributes);
            Json dictionary = topic(11);
            dictionary["shareURL"] = c.shareURL;
            dictionary["anonymousFlag"] = c.anonymous;
            auto header = LumoCirclesDiscussDetailHeadView::initWithSize({width, 900}, record(dictionary));
            const auto& buttons = header->rowButtons();
            ASSERT_EQ(buttons.size(), c.buttons);
            EXPECT_EQ(header->rewardButton() != nullptr, c.reward);
            // The gap is 26 points at a width of 320 and 33.6375 at 414.
            const double gap = width * 26 / 320;
            // x walks along the row and expects each button where the previous one ended plus a
            // gap. After the last button it is one gap too far, which is why the row's width is
            // compared with x - gap.
            double x = 0;
            for (const auto& button : buttons) {
                EXPECT_DOUBLE_EQ(button->frame().x(), x);
                EXPECT_DOUBLE_EQ(button->frame().y(), 10);
                x += button->frame().width() + gap;
            }
            EXPECT_DOUBLE_EQ(header->buttonsView()->frame().width(), x - gap);
            EXPECT_DOUBLE_EQ(header->buttonsView()->frame().x(), (width - (x - gap)) / 2) << "centred";
        }
    }
}

TEST_F(HeaderTest, PraiseStripFitsSixSevenOrEightAvatarsAndUpdatesInPlace)
{
    // Nine users are more than the widest screen tried can hold, so the width alone limits the
    // number of avatars.
    const auto nine = LumoCirclesDiscussDetailPraiseInfo::listWithArray(praiseUsers(9));
    for (const auto& [width, fit] : {std::pair{320.0, 6u}, std::pair{375.0, 7u}, std::pair{414.0, 8u}}) {
        SCOPED_TRACE(width);
        // The strip is built without a size and follows the screen, so the width has to be set
        // first.
        kit::Screen::main().setSize({width, 736});
        auto strip = LumoCirclesDiscussDetailPraiseView::initWithHeadInfo(nine);
        ASSERT_EQ(strip->headImageViews().size(), fit);
        EXPECT_DOUBLE_EQ(strip->frame().height(), 96);
        EXPECT_DOUBLE_EQ(strip->headImageViews().front()->frame().x(), 30);
        EXPECT_DOUBLE_EQ(strip->headImageViews().front()->frame().y(), 51);
        EXPECT_DOUBLE_EQ(strip->arrowView()->frame().x(), width - 28);
    }

    kit::Screen::main().setSize({414, 736});
    // Five placed, a longer list: rebuilt. Eight placed: only the pictures change.
    auto five = LumoCirclesDiscussDetailPraiseView::initWithHeadInfo(
        LumoCirclesDiscussDetailPraiseInfo::listWithArray(praiseUsers(5)));
    five->updateImageViewWithInfo(nine);
    EXPECT_EQ(five->headImageViews().size(), 8u);
    auto eight = LumoCirclesDiscussDetailPraiseView::initWithHeadInfo(
        LumoCirclesDiscussDetailPraiseInfo::listWithArray(praiseUsers(8)));
    // A copy taken before the update, so the later comparison shows that the same avatar views are
    // still in place and were not rebuilt.
    const auto placed = eight->headImageViews();
    eight->updateImageViewWithInfo(nine);
    EXPECT_EQ(eight->headImageViews(), placed);
    // The strip keeps all nine records although only eight have a view, so the two lists may
    // differ in length.
    EXPECT_EQ(eight->headImageViewInfos().size(), 9u);
    eight->updateImageViewWithInfo({});
    EXPECT_EQ(eight->headImageViewInfos().size(), 9u) << "an empty list changes nothing";

    // The whole strip is the tap target.
    int taps = 0;
    eight->didClickHeadImageView = [&] { ++taps; };
    // The strip is placed in a visible key window before the tap, and the callback is already set
    // by then.
    auto window = std::make_shared<kit::Window>(kit::Rect{0, 0, 414, 736});
    window->addSubview(eight);
    window->makeKeyAndVisible();
    kit::testing::tap(*eight, {45 + 30 + 7, 60});
    EXPECT_EQ(taps, 1);
}

TEST_F(HeaderTest, PraiseRecordsReadTheirKeysAndLeaveAbsentOnesEmpty)
{
    // The level arrives as the text "4" and must still be read as the number 4. The time is stored
    // under the key postTime but ends up in praiseTime.
    const auto full = LumoCirclesDiscussDetailPraiseInfo::initDictionary(Json{{"userId", 7}, {"postTime", 123},
        {"realName", "张三"}, {"nickName", "三"}, {"gender", 2}, {"avatarUrl", "http://a"}, {"level", "4"}});
    EXPECT_EQ(full->userId.integerValue(), 7);
    EXPECT_EQ(full->praiseTime.integerValue(), 123);
    EXPECT_EQ(full->nickName.str(), "三");
    EXPECT_EQ(full->level, 4);
    // An explicit null level must end as 0, and an absent user id must stay nothing rather than
    // become a user numbered 0.
    const auto empty = LumoCirclesDiscussDetailPraiseInfo::initDictionary(Json{{"level", nullptr}});
    EXPECT_TRUE(empty->userId.isNothing());
    EXPECT_EQ(empty->level, 0);
    EXPECT_EQ(LumoCommonMethod::returnSexHeadName(foundation::Number(2)), "head_women");
    // An object where a list is expected gives an empty list instead of one record.
    EXPECT_TRUE(LumoCirclesDiscussDetailPraiseInfo::listWithArray(Json::object()).empty());
}

} // namespace
} // namespace detailtest
