// The question detail's header: its height before it is made (text, picture strip and time
// line), where its views end up for questions with and without pictures and text, and what it
// shows; and the longer question record.
#include "tests/training/QuestionTest.h"

#include "foundations/circles/LumoManageClassCommentDetailHeaderView.h"
#include "training/LumoManageClassInterlocutionInfo.h"

#include "ui/data/LumoSandglass.h"

#include "platform/foundation/files/FileReader.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Screen.h"

#include <gmock/gmock.h>

#include <limits>

namespace questiontest {
namespace {

// Checks that the header's height, computed from a question record alone, agrees with the places
// its views take once the header is built and laid out. The expected values are measured here
// independently with the same fonts and then compared with the static height and the frames. The
// screen size has to be set before the height is asked for, because the height call receives no
// width. The remaining tests keep a picture of a header with loaded images and check how the
// longer record reads full, null and absent fields.
class QuestionHeaderTest : public QuestionTest {};

// The text has 15 points of margin at each side, so on a 375 point screen it wraps at 345.
double questionContentHeight(const std::string& text, double width)
{
    return graphics::TextMeasurer::boundingSize(text, graphics::Font::system(15), {width - 30, 0}).height;
}

// Measures the stored timestamp as decimal digits, not the elapsed time the label shows. With no
// width limit it stays on one line.
double questionTimeHeight(const std::string& decimal)
{
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    return graphics::TextMeasurer::boundingSize(decimal, graphics::Font::system(10), {unbounded, unbounded}).height;
}

TEST_F(QuestionHeaderTest, HeightAndPlacesFollowTheTextThePicturesAndTheTime)
{
    const std::string longText = "培训里说一般不超过8小时，特级动火是不是更短？[微笑]现场审批人不在时怎么办？"
                                 "另外，夜间动火是否需要升级管理，作业票要不要另外附上气体检测记录？";
    Json withoutTime = question(803, "", "没有时间");
    // With the key gone the record has no creation time, and the time line adds nothing to the
    // expected height.
    withoutTime.erase("createDate");
    struct Case {
        const char* name;
        Json dictionary;
        double width;
        bool strip;
    };
    const Case cases[] = {
        {"no pictures", question(801, "", longText), 375, false},
        {"pictures on 375 points", question(802, "", longText, Json::array({"p/1.png", "p/2.png"})), 375, true},
        {"pictures on 320 points", question(802, "", "短", Json::array({"p/1.png"})), 320, true},
        {"an empty text", question(804, "", ""), 375, false},
        {"no creation time", withoutTime, 414, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes first in each round: the height function takes only the record, so the width it
        // works with must come from the screen.
        kit::Screen::main().setSize({c.width, 667});
        const auto info = LumoCirclesTopicInfo::initWithDictionary(c.dictionary);
        const double C = questionContentHeight(info->content.str(), c.width);
        const double t = info->createDate.hasValue() ? questionTimeHeight(info->createDate.stringValue()) : 0;
        // The strip keeps a 339 to 240 shape across the full width: 375 points give about 265.5 in
        // height, 320 give about 226.5. Without pictures it takes no height.
        const double I = c.strip ? c.width * 240 / 339 : 0;
        const double height = LumoManageClassCommentDetailHeaderView::getViewHeightWithTopicInfo(*info);
        // The gap of 7 before the strip is counted even when there is no strip, so a question
        // without pictures needs C + t + 114.
        EXPECT_NEAR(height, C + 77 + 7 + I + 15 + t + 15, 1e-9);

        auto header = LumoManageClassCommentDetailHeaderView::initWithSize({c.width, height});
        header->setTopicInfo(info);
        header->layoutIfNeeded();
        EXPECT_EQ(header->icon()->frame(), (kit::Rect{15, 15, 32, 32}));
        EXPECT_EQ(header->line()->frame(), (kit::Rect{15, 62, c.width - 30, 0.5}));
        // The name is centred on the icon, whose middle is 15 + 32 / 2 = 31. Its left edge is 15 +
        // 32 + 7 = 54.
        EXPECT_NEAR(header->nameLabel()->frame().midY(), 31, 1e-9);
        EXPECT_EQ(header->nameLabel()->frame().x(), 54);
        // The line ends at 62 + 0.5, and the text starts 15 below that.
        EXPECT_EQ(header->contentLabel()->frame().y(), 77.5);
        const double textBottom = header->contentLabel()->frame().maxY();
        if (c.strip) {
            ASSERT_TRUE(header->slideImageView());
            EXPECT_NEAR(header->slideImageView()->frame().y(), textBottom + 7, 1e-9);
            EXPECT_NEAR(header->slideImageView()->frame().height(), I, 1e-9);
            EXPECT_EQ(header->slideImageView()->frame().width(), c.width);
            EXPECT_NEAR(header->timeLabel()->frame().y(), header->slideImageView()->frame().maxY() + 15, 1e-9);
        } else {
            // Without pictures no strip view is made at all, and the time follows the text
            // directly at a distance of 15.
            EXPECT_FALSE(header->slideImageView());
            EXPECT_NEAR(header->timeLabel()->frame().y(), textBottom + 15, 1e-9);
        }
        EXPECT_EQ(header->timeLabel()->text(), LumoSandglass::passedTimeWithTimestamp(foundation::Value(info->createDate)));
        EXPECT_EQ(header->nameLabel()->text(), "赵敏");
    }
}

TEST_F(QuestionHeaderTest, SnapshotOfAHeaderWithPictures)
{
    kit::Screen::main().setSize({375, 667});
    const char* pictures[] = {"cover-fire.png", "cover-emergency.png", "cover-health.png"};
    for (int i = 0; i < 3; ++i) {
        const auto read = foundation::FileReader::read(
            std::filesystem::path(LUMO_DEMO_PICTURES_DIR) / "pictures" / pictures[i], 1 << 22);
        ASSERT_TRUE(read);
        // The string is built from a begin and end pair, so zero bytes inside the image data are
        // kept. The answers are in place before the header gets its record and asks for the
        // pictures.
        service.on("GET", "p/" + std::to_string(i + 1) + ".png",
            testsupport::Reply::bytes(std::string(read.bytes->begin(), read.bytes->end()), "image/png"));
    }
    const auto info = LumoCirclesTopicInfo::initWithDictionary(question(802, "",
        "月检时发现两具灭火器压力表指针偏向黄区，[微笑]是否需要立即更换？现场还有三具在绿区。",
        Json::array({"p/1.png", "p/2.png", "p/3.png"})));
    auto screen = std::make_shared<kit::ViewController>();
    present(screen, {375, 667});
    auto header = LumoManageClassCommentDetailHeaderView::initWithSize(
        {375, LumoManageClassCommentDetailHeaderView::getViewHeightWithTopicInfo(*info)});
    header->setTopicInfo(info);
    screen->view()->addSubview(header);
    // Waits for the request of the last picture; the drain after it lets the answers be handled
    // before the snapshot is taken.
    ASSERT_TRUE(settleUntil([&] { return service.count("p/3.png") == 1; }));
    drain();
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "question-header.png"));
}

TEST_F(QuestionHeaderTest, TheLongerQuestionRecordKeepsItsFieldsAndTurnsNullsIntoDefaults)
{
    Json dictionary = question(801, "标题", "内容", Json::array({"p/1.png"}), 4);
    // These three keys are missing from the shared question helper, so they are added to cover the
    // longer record's own fields.
    dictionary["category"] = {{"id", 1}, {"name", "安全生产"}};
    dictionary["lastPostDate"] = 1764653600000LL;
    dictionary["awesomeCount"] = 5;
    const auto info = LumoManageClassInterlocutionInfo::initWithDictionary(dictionary);
    EXPECT_EQ(info->subjectId.integerValue(), 801);
    EXPECT_EQ(info->groupId.integerValue(), 12);
    EXPECT_EQ(info->title, "标题");
    EXPECT_EQ(info->imgURLs.size(), 1u);
    EXPECT_EQ(info->category["name"], "安全生产");
    ASSERT_TRUE(info->user);
    EXPECT_EQ(info->user->nickName, "赵敏");
    EXPECT_EQ(info->countOfComments.integerValue(), 4);
    EXPECT_EQ(info->awesomeCount.integerValue(), 5);
    // The timestamp in milliseconds does not fit in 32 bits, so a narrowing conversion on the way
    // would show here.
    EXPECT_EQ(info->lastPostDate.integerValue(), 1764653600000LL);

    // The keys are present with null values, which is a different input from the empty object
    // below, where they are absent.
    const auto nulls = LumoManageClassInterlocutionInfo::initWithDictionary(
        Json{{"title", nullptr}, {"imgURLs", nullptr}, {"countOfComments", nullptr}, {"user", nullptr}});
    EXPECT_EQ(nulls->title, "");
    EXPECT_TRUE(nulls->imgURLs.empty());
    EXPECT_EQ(nulls->countOfComments.integerValue(), 0);
    EXPECT_FALSE(LumoManageClassInterlocutionInfo::initWithDictionary(Json::object())->user);
}

} // namespace
} // namespace questiontest
