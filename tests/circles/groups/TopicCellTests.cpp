// The topic card: its height chain for every kind and number of pictures at two screen widths,
// the invitation mark, the pinned mark, the anonymity rule and the praise tap against the fake
// service.
#include "TopicTest.h"

#include "foundations/circles/LumoCirclesSubjectsCell.h"

#include "app/common/LumoCommonMethod.h"
#include "foundations/circles/LumoNickName.h"
#include "storage/NSObjectDB.h"

#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

#include <cmath>

namespace topictest {
namespace {

// The table registers the card class under this identifier and the height calculation looks it up
// by the same one, so both must use this constant.
constexpr const char* kCardIdentifier = "card";

// Each test calls useWidth first, because card and measured both read the table made there. One
// way lays out a real card and the other asks the table for a height, so a test can compare the
// two for the same topic.
class TopicCellTest : public TopicTest {
protected:
    // A table of the width holding the card under test, shown in a window of the width.
    void useWidth(double width)
    {
        screen_ = std::make_shared<kit::ViewController>();
        show(screen_, {width, 667});
        table_ = std::make_shared<kit::TableView>(kit::Rect{0, 0, width, 667}, kit::TableViewStyle::Plain);
        // Without this registration the table would have no class to build when measured asks for
        // a height under the identifier.
        table_->registerClass<LumoCirclesSubjectsCell>(kCardIdentifier);
        screen_->view()->addSubview(table_);
    }

    // A card laid out at the table's width with the topic.
    std::shared_ptr<LumoCirclesSubjectsCell> card(const Json& dictionary)
    {
        // The card is made directly and not taken from the table, so it becomes a subview of the
        // screen. A test that makes several cards removes each one itself.
        auto cell = std::make_shared<LumoCirclesSubjectsCell>(kit::TableViewCellStyle::Default, kCardIdentifier);
        const double width = table_->frame().width();
        // The width has to be right before the topic is set and measured, since the text wraps to
        // it. The height of 600 is provisional and is replaced below.
        cell->setFrame({0, 0, width, 600});
        screen_->view()->addSubview(cell);
        cell->setInfo(LumoDiscussSubjectInfo::subjectInfoWithDictionary(dictionary));
        // The fitting height replaces the provisional one, so the line at the card's bottom ends
        // up where the height chain says.
        cell->setFrame({0, 0, width, cell->contentView()->fittingHeightForWidth(width)});
        // The layout runs from the outside in, cell before content view, so that the frames the
        // tests read are final.
        cell->layoutIfNeeded();
        cell->contentView()->layoutIfNeeded();
        return cell;
    }

    // What the template-cell height calculator gives for the topic.
    double measured(const Json& dictionary, long row)
    {
        // The closure takes this record by reference, so the record has to live until the height
        // call returns.
        auto info = LumoDiscussSubjectInfo::subjectInfoWithDictionary(dictionary);
        // The cast holds because the identifier is registered for this one class. The index path
        // is section 0 and the caller's row, which differs from case to case.
        return table_->heightForCellWithIdentifier(kCardIdentifier, {0, row}, [&](kit::TableViewCell& cell) {
            static_cast<LumoCirclesSubjectsCell&>(cell).setInfo(info);
        });
    }

    std::shared_ptr<kit::ViewController> screen_;
    // A call of useWidth replaces both the screen and the table, so cards made earlier stay with
    // the old screen.
    std::shared_ptr<kit::TableView> table_;
};

// The strip's height for n pictures at the screen width, as the card's rule gives it (at most 15
// pictures show).
double stripHeight(int n, double width)
{
    // Anything above the limit counts as 15, so 16 pictures give the height of five full rows.
    n = std::min(n, 15);
    if (n == 0)
        return 0;
    // The side of one square picture: at width 320 it is 210 / 3 - 5 = 65, at 375 it is 265 / 3 -
    // 5, about 83.33.
    const double side = (width - 110) / 3 - 5;
    // Up to three pictures share a single row, four form a square of two by two, and larger
    // numbers go three to a row.
    const int perRow = n <= 3 ? n : n == 4 ? 2 : 3;
    // The division rounds up, so a last row that is not full still counts: 7 pictures give (7 + 2)
    // / 3 = 3 rows.
    const int rows = (n + perRow - 1) / perRow;
    // Gaps lie between the rows and not outside them. Seven pictures at width 320 give 3 * 65 + 2
    // * 5 = 205.
    return rows * side + (rows - 1) * 5;
}

Json pictures(int n)
{
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back("pic/" + std::to_string(i) + ".png");
    return list;
}

// The expected height is built from the label heights of the laid-out card, so it does not depend
// on font metrics. The same number must then come from the table's calculator and from the bottom
// edge of the real card.
TEST_F(TopicCellTest, HeightsFollowTheChainForEveryKindAndPictureCountAtBothWidths)
{
    struct Case {
        std::string name;
        Json topic;
        int pictures; // strip pictures of a topic
    };
    std::vector<Case> cases;
    // The counts sit at the turns of the strip rule: no strip, one picture, the square of four,
    // the first row of three, a third row, and one picture above the limit.
    for (int n : {0, 1, 4, 5, 7, 16}) {
        Json t = topic(10 + n);
        t["imgURLs"] = pictures(n);
        cases.push_back({std::to_string(n) + " pictures", t, n});
    }
    Json vote = topic(30);
    vote["type"] = "VT03";
    vote["imgURLs"] = pictures(3); // a vote never shows the strip
    cases.push_back({"vote", vote, 0});
    Json plain = topic(31);
    // A type that is neither of the two known kinds must show neither the strip nor the vote
    // summary.
    plain["type"] = "XX";
    cases.push_back({"no kind", plain, 0});
    Json untitled = topic(32, "", "只有正文的话题，写得长一些，好让它折成两行或者更多行来看看高度是否按行数增长。");
    cases.push_back({"empty title", untitled, 0});

    for (double width : {320.0, 375.0}) {
        useWidth(width);
        // Rows start again at 0 for each width because useWidth has just made a new table.
        long row = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + " at " + std::to_string(int(width)));
            auto cell = card(c.topic);
            const double T = cell->titleLabel()->frame().height();
            const double C = cell->contentLabel()->frame().height();
            const double N = cell->circlesTitleView()->frame().height();
            const bool titled = !c.topic["title"].get<std::string>().empty();
            // The gap belongs to the title, so without a title the text moves up by those 8
            // points.
            const double gap = titled ? 8 : 0;
            EXPECT_GT(N, 0);
            // A label that collapsed to zero height would still satisfy the sums below, so the
            // labels that carry text are first checked to have a height.
            EXPECT_GT(titled ? T : C, 0);
            EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().y(), 48);
            EXPECT_DOUBLE_EQ(cell->contentLabel()->frame().y(), 48 + T + gap);

            const std::string kind = c.topic["type"];
            // With T = 20, C = 40 and N = 20 a titled card comes to 48 + 20 + 8 + 40 + 10 + 20 +
            // 10 + 10 = 166. Four pictures at width 320 then add 10 + 135 and make it 311.
            double expected = 48 + T + gap + C + 10 + N + 10 + 10;
            if (kind == "UR01") {
                const double S = stripHeight(c.pictures, width);
                const double g = c.pictures > 0 ? 10 : 0; // also with more than six pictures
                expected += g + S;
                // The comparison allows a small difference because at width 375 the picture side
                // is a third that has no exact value.
                EXPECT_NEAR(cell->picContainerView()->frame().height(), S, 0.01);
                EXPECT_DOUBLE_EQ(cell->picContainerView()->frame().y(), 48 + T + gap + C + g);
                // The strip keeps only the paths it shows, so a topic with 16 pictures leaves 15
                // here.
                EXPECT_EQ(cell->picContainerView()->picPathStringsArray().size(), std::size_t(std::min(c.pictures, 15)));
            } else if (kind == "VT03") {
                // The vote summary has a fixed height of 125 and its own gap of 10, whatever
                // pictures the topic carries.
                expected += 10 + 125;
                EXPECT_DOUBLE_EQ(cell->voteView()->frame().height(), 125);
                EXPECT_FALSE(cell->voteView()->isHidden());
                EXPECT_TRUE(cell->picContainerView()->isHidden());
            } else {
                EXPECT_TRUE(cell->voteView()->isHidden());
                EXPECT_TRUE(cell->picContainerView()->isHidden());
            }
            // This is the calculator's answer and the next check is the real layout. If they
            // drifted apart, table rows would cut off their cards or leave a blank band.
            EXPECT_NEAR(measured(c.topic, row++), expected, 0.01);
            EXPECT_NEAR(cell->lineView()->frame().maxY(), expected, 0.01);
            EXPECT_DOUBLE_EQ(cell->lineView()->frame().width(), width);
            EXPECT_DOUBLE_EQ(cell->likeButton()->frame().y(), cell->circlesTitleView()->frame().y());
            // The buttons are placed from the right edge. At width 320 the comment button ends at
            // 305 and, being 50 wide with a gap of 5, leaves the like button ending at 250.
            EXPECT_DOUBLE_EQ(cell->commentButton()->frame().maxX(), width - 15);
            EXPECT_DOUBLE_EQ(cell->likeButton()->frame().maxX(), width - 15 - 50 - 5);
            // The spaces are part of the text and pad the circle's name on both sides.
            EXPECT_EQ(cell->circlesTitleView()->text(), "    读书会    ");
            // The card leaves the screen so that the cards of later cases do not pile up on it.
            cell->removeFromSuperview();
        }
    }
    // The whole window as text shows a card's parts.
    auto cell = card(topic(40));
    const std::string tree = kit::testing::dump(*cell);
    EXPECT_THAT(tree, testing::HasSubstr("小李"));
    EXPECT_THAT(tree, testing::HasSubstr("话题内容"));
}

// Cards are reused while a list scrolls, so setInfo has to undo everything the former topic
// switched on. A second card that has only seen the new topic serves as the measure.
TEST_F(TopicCellTest, ARefilledCardKeepsNoTraceOfTheTopicBefore)
{
    useWidth(375);
    // This topic turns on what the next one lacks: a title, the vote summary, the pinned mark and
    // a given praise.
    Json pinnedVote = topic(50, "投票标题");
    pinnedVote["type"] = "VT03";
    pinnedVote["topFlag"] = 3;
    pinnedVote["doYouAwesomed"] = true;
    Json plain = topic(51, "", "正文");
    plain["imgURLs"] = pictures(2);
    auto cell = card(pinnedVote);
    cell->setInfo(LumoDiscussSubjectInfo::subjectInfoWithDictionary(plain));
    auto fresh = card(plain);
    // The refilled card still has the height of the vote, so it takes the new card's frame and is
    // laid out again before the frames are compared.
    cell->setFrame(fresh->frame());
    cell->layoutIfNeeded();
    cell->contentView()->layoutIfNeeded();
    EXPECT_TRUE(cell->toTopImageView()->image().isNull());
    EXPECT_FALSE(cell->likeButton()->isPraised());
    EXPECT_TRUE(cell->voteView()->isHidden());
    for (const auto& view : {cell->titleLabel(), cell->contentLabel()})
        EXPECT_EQ(view->frame(), (view == cell->titleLabel() ? fresh->titleLabel() : fresh->contentLabel())->frame());
    EXPECT_EQ(cell->circlesTitleView()->frame(), fresh->circlesTitleView()->frame());
    // Without a title the text is set in 16 points instead of the 14 used below a title, so the
    // refill has to change the font as well.
    EXPECT_DOUBLE_EQ(cell->contentLabel()->font().pointSize(), 16);
    EXPECT_EQ(cell->contentLabel()->textColor(), graphics::Color::rgb(51, 51, 51));
}

// The picture is a plain colour registered under the mark's name, by which the check recognises it
// on the card.
TEST_F(TopicCellTest, ThePinnedMarkShowsOnlyAboveZeroAndMakesRoomBesideTheName)
{
    useWidth(320);
    usePictures({{"circle_top", graphics::Color::rgb(250, 120, 0)}});
    // The values 5 and -2 show that the rule is greater than zero, not equal to one and not merely
    // different from zero.
    for (const auto& [flag, pinned] : std::vector<std::pair<int, bool>>{{1, true}, {5, true}, {0, false}, {-2, false}}) {
        SCOPED_TRACE(flag);
        Json t = topic(60);
        t["topFlag"] = flag;
        auto cell = card(t);
        EXPECT_EQ(showsPicture(cell->toTopImageView()->image(), "circle_top"), pinned);
        // A pinned card ends its name at 245, which is 5 points before the mark at 250. Otherwise
        // the name may run to 305.
        EXPECT_DOUBLE_EQ(cell->nameLabel()->frame().maxX(), 320 - (pinned ? 75 : 15));
        // The image view keeps its place in both cases; only its picture comes and goes.
        EXPECT_EQ(cell->toTopImageView()->frame(), (kit::Rect{320 - 10 - 60, 0, 60, 20}));
        cell->removeFromSuperview();
    }
}

// The mark goes before the body text if there is any and otherwise before the title. A topic with
// neither gets no mark at all.
TEST_F(TopicCellTest, InvitedTopicsShowTheColouredMarkBeforeTheirText)
{
    useWidth(375);
    struct Case {
        std::string title;
        std::string content;
        std::string titleText; // the title line's text
        std::string contentText;
        bool markOnTitle;
        double markFont;
    };
    // A body under a title is set in 14 points. A title, or a body standing alone, is set in 16,
    // and a font of 0 here means that there is no marked text to look at.
    const std::vector<Case> cases = {
        {"标题", "正文", "标题", "[@我]  正文", false, 14},
        {"标题", "", "[@我]  标题", "", true, 16},
        {"", "正文", "[@我]  正文", "", true, 16},
        {"", "", "", "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + "|" + c.content);
        Json t = topic(70, c.title, c.content);
        t["invitee"] = true;
        auto cell = card(t);
        EXPECT_EQ(cell->titleLabel()->text(), c.titleText);
        EXPECT_EQ(cell->contentLabel()->text(), c.contentText);
        if (c.markFont == 0)
            continue;
        const auto& marked = c.markOnTitle ? cell->titleLabel() : cell->contentLabel();
        // The attributed text may be absent, so it is checked before it is dereferenced.
        ASSERT_TRUE(marked->attributedText());
        const graphics::AttributedString& text = *marked->attributedText();
        // The mark is six characters long: two brackets, the at sign, one Chinese character and
        // two spaces. The index counts characters and not UTF-8 bytes, so 0 to 5 are blue and the
        // rest is dark grey.
        for (std::size_t i = 0; i < text.length(); ++i) {
            const auto attributes = text.attributesAt(i);
            EXPECT_EQ(attributes.foregroundColor,
                i < 6 ? graphics::Color::rgb(27, 139, 223) : graphics::Color::rgb(51, 51, 51))
                << i;
            ASSERT_TRUE(attributes.font);
            EXPECT_DOUBLE_EQ(attributes.font->pointSize(), c.markFont);
            ASSERT_TRUE(attributes.paragraphStyle);
            EXPECT_DOUBLE_EQ(attributes.paragraphStyle->lineSpacing, 3);
        }
        cell->removeFromSuperview();
    }
    // With no text to stand before, the helper returns nothing instead of a lone mark.
    EXPECT_FALSE(LumoCirclesSubjectsCell::setLabelAttributString("[@我]  ", "", "", graphics::Font::system(14)));
}

// An author is shown when the flag is present and 0 and the nickname field exists. An empty
// nickname still counts as sent, while a missing flag hides the author just as flag 1 does.
TEST_F(TopicCellTest, OnlyAnAuthorSentWithFlagZeroAndANicknameIsShown)
{
    useWidth(375);
    // The index behind a made-up name is stored in this table, so the table has to exist before
    // the first anonymous card is filled.
    NSObjectDB::createTable<LumoNickName>();
    struct Case {
        std::string name;
        // Each change works on a new topic, so the cases do not build on one another.
        std::function<void(Json&)> change;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"flag 0 with nickname", [](Json&) {}, true},
        {"empty nickname", [](Json& t) { t["user"]["nickName"] = ""; }, true},
        {"flag 1", [](Json& t) { t["anonymousFlag"] = 1; }, false},
        {"flag missing", [](Json& t) { t.erase("anonymousFlag"); }, false},
        {"no nickname", [](Json& t) { t["user"].erase("nickName"); }, false},
        {"no author", [](Json& t) { t.erase("user"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json t = topic(80);
        c.change(t);
        auto cell = card(t);
        // The id has to be the one given to topic above, because the made-up name is looked up by
        // it.
        const std::string anonymous = LumoCommonMethod::randomNameWithId(foundation::Number(80));
        // The nickname is read only for the shown cases, since some of the others have no author
        // or no nickname field.
        if (c.shown)
            EXPECT_EQ(cell->nameLabel()->text(), t["user"]["nickName"].get<std::string>());
        else
            EXPECT_EQ(cell->nameLabel()->text(), anonymous);
        cell->removeFromSuperview();
    }
    // The made-up name and avatar come from the stored index of the topic's id, so they are the
    // same for every card of the topic and after a restart.
    Json t = topic(81);
    t["anonymousFlag"] = 1;
    auto first = card(t);
    // The index is read after the first card has been filled and before the second, which has to
    // find the same one.
    const long long index = LumoNickName::getIdxWithUserId(foundation::Value(81));
    auto second = card(t);
    EXPECT_EQ(first->nameLabel()->text(), second->nameLabel()->text());
    EXPECT_EQ(first->headerImageView()->image().pngData(), second->headerImageView()->image().pngData());
    // The call offers the next index, for example 12 becomes 0 through the remainder, and still
    // gets the old one back. A stored index therefore wins over a new suggestion.
    EXPECT_EQ(LumoNickName::getNickNameInfo(foundation::Value(81), (index + 1) % 13), index) << "the index is kept";
}

// The cases start from a count of 4 that is not yet praised. After the answer the button and the
// record must agree, because the card is later filled from the record again.
TEST_F(TopicCellTest, APraiseStoresWhatTheServiceAnswersAndAFailureChangesNothing)
{
    useWidth(375);
    const std::string path = "discussSubject/postAwesomeToSubjectV2";
    struct Case {
        std::string name;
        testsupport::Reply reply;
        bool praised;
        long long count;
    };
    // A size in the answer replaces the count. An answer without a flag counts as a success and
    // adds one, 4 to 5, while a false flag or an error status leaves 4.
    const std::vector<Case> cases = {
        {"flag true with size", testsupport::Reply::json({{"flag", true}, {"size", 12}}), true, 12},
        {"no flag", testsupport::Reply::json({{"result", "ok"}}), true, 5},
        {"flag false", testsupport::Reply::json({{"flag", false}, {"msg", "失败"}}), false, 4},
        {"server error", testsupport::Reply::withStatus(500), false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log makes the wait and the last request below belong to this case.
        service.clearLog();
        service.on("POST", path, c.reply);
        auto info = LumoDiscussSubjectInfo::subjectInfoWithDictionary(topic(90));
        auto cell = card(topic(90));
        // The card made its own record from the topic. Setting this one lets the test see what the
        // tap writes into the record.
        cell->setInfo(info);
        ASSERT_TRUE(kit::testing::tap(*cell->likeButton()));
        ASSERT_TRUE(service.waitForRequests(path));
        // The wait above ends when the request arrives, which is before the screen has handled the
        // answer.
        letSettle();
        const auto request = service.last(path);
        // The request carries the subject id, a different field from the topic's id: topic 90 has
        // subject id 1090.
        EXPECT_EQ(request.param("subjectId"), "1090");
        EXPECT_EQ(cell->likeButton()->isPraised(), c.praised);
        EXPECT_EQ(cell->likeButton()->currentTitle(), std::to_string(c.count));
        EXPECT_EQ(info->awasomCount, c.count);
        EXPECT_EQ(info->doYouAwesomed, c.praised);
        // Filled anew, the card shows what the record carries.
        cell->setInfo(info);
        EXPECT_EQ(cell->likeButton()->currentTitle(), std::to_string(c.count));
        cell->removeFromSuperview();
        // The network core's message of a failure goes before the next tap.
        while (kit::testing::alert())
            kit::testing::pressAlertButton(0);
        advance(2);
    }

    // Already praised: the toast only, no request.
    service.clearLog();
    Json praised = topic(91);
    praised["doYouAwesomed"] = true;
    auto cell = card(praised);
    ASSERT_TRUE(kit::testing::tap(*cell->likeButton()));
    letSettle();
    EXPECT_THAT(messages(), testing::Contains("你已点赞过此话题"));
    // The count is read after settling, so a request sent late would also be found.
    EXPECT_EQ(service.count(path), 0u);
}

// The delegate receives the record itself. Comparing the shared pointers proves that it is the
// card's own object and not a copy with equal fields.
TEST_F(TopicCellTest, TheCommentButtonHandsTheTopicToTheDelegate)
{
    struct Listener : LumoCirclesSubjectsCellDelegate {
        std::vector<std::shared_ptr<LumoDiscussSubjectInfo>> topics;
        void didClickedComment(kit::Button&, const std::shared_ptr<LumoDiscussSubjectInfo>& info) override
        {
            topics.push_back(info);
        }
    };
    useWidth(375);
    auto cell = card(topic(95));
    // The test holds the listener until its end, so the check does not depend on whether the card
    // keeps its delegate alive.
    auto listener = std::make_shared<Listener>();
    cell->setDelegate(listener);
    ASSERT_TRUE(kit::testing::tap(*cell->commentButton()));
    // The size is asserted first because reading the front of an empty vector is undefined.
    ASSERT_EQ(listener->topics.size(), 1u);
    EXPECT_EQ(listener->topics.front(), cell->info());
}

// The label's font depends on the height of the window: 12 points at 568 and below, 14 at 667.
TEST_F(TopicCellTest, TheVoteSummaryShowsItsPictureAndPeriod)
{
    usePictures({{"bg_vote", graphics::Color::rgb(0, 200, 0)}});
    for (const auto& [height, font] : std::vector<std::pair<double, double>>{{480, 12}, {568, 12}, {667, 14}}) {
        SCOPED_TRACE(height);
        show(std::make_shared<kit::ViewController>(), {375, height});
        // The view is made after the window is shown, and its font is read without any layout, so
        // the size must already be right on creation.
        auto view = LumoCirclesVoteView::init();
        EXPECT_DOUBLE_EQ(view->label()->font().pointSize(), font);
    }
    auto view = LumoCirclesVoteView::init();
    Json vote = topic(97);
    vote["type"] = "VT03";
    vote["endDate"] = 1700086400000LL;
    auto info = LumoDiscussSubjectInfo::subjectInfoWithDictionary(vote);
    view->setFrame({0, 0, 300, 125});
    view->setInfo(info);
    view->layoutIfNeeded();
    EXPECT_TRUE(showsPicture(view->imageView()->image(), "bg_vote"));
    // The picture takes the upper 95 points of the 125. After a gap of 10 the label starts at 105,
    // which leaves it 20 points.
    EXPECT_EQ(view->imageView()->frame(), (kit::Rect{0, 0, 300, 95}));
    EXPECT_DOUBLE_EQ(view->label()->frame().y(), 105);
    // The expected text uses the record's own date strings, so the check does not repeat their
    // format.
    EXPECT_EQ(view->label()->text(), "投票时间: " + info->createTimeString.str() + " - " + info->endTimeString.str());
}

} // namespace
} // namespace topictest
