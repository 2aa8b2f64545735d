// The circle detail's header: the button by status and group type, the counts with orange
// digits, the layout and height with and without a notice, and joining and quitting on the
// virtual clock (overlay texts, the 1.5 s and 1.0 s steps, the notifications in order, the
// shared record, the refusal and the failures), a quit closing the detail.
#include "tests/circles/groups/CircleDetailTest.h"

#include "circles/groups/circles/LumoCirclesDetailsHeaderView.h"
#include "circles/groups/circles/LumoCirclesPictureLabel.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <gmock/gmock.h>

namespace circletest {
namespace driver = kit::testing;
namespace {

// The tests build the header for a circle dictionary, mostly alone on a plain screen through
// place, and in the quit test inside a real detail. The header and the fixture share one record,
// so a changed status can be read from record_ as well as from the button. Joining and quitting go
// through tapAndAnswer, which returns when the answer has been handled but before the timed steps;
// advance then moves the clock across those. Each picture is a different flat colour, so
// showsPicture can tell the names apart.
const std::map<std::string, graphics::Color> kCircleDetailHeaderPictures{
    {"join_btn", graphics::Color::rgb(0, 0, 200)},
    {"join_btn_btn", graphics::Color::rgb(0, 0, 100)},
    {"signout_btn", graphics::Color::rgb(200, 0, 0)},
    {"signout_btn_pre", graphics::Color::rgb(100, 0, 0)},
    {"circle_icon_horn", graphics::Color::rgb(255, 165, 0)},
    {"circle_defaultpic", graphics::Color::rgb(0, 200, 0)},
};

// Records what the header asks of its detail.
class CircleDetailHeaderDelegate : public LumoCirclesDetailsHeaderViewDelegate {
public:
    void cancelJoinedToGroupWithGroupId(const foundation::Number& groupId) override { left.push_back(groupId.integerValue()); }
    void pushToIntroductionViewWithInfo(const std::shared_ptr<LumoDiscussGroupInfo>& info) override { opened.push_back(info); }
    std::vector<long long> left;
    // Keeps the pointers themselves, so a test can check that the header hands over the very
    // record it was given, not an equal one.
    std::vector<std::shared_ptr<LumoDiscussGroupInfo>> opened;
};

class CircleDetailHeaderTest : public CircleDetailTest {
protected:
    void SetUp() override
    {
        CircleDetailTest::SetUp();
        // The pictures are in place before a test makes its first header, since the button's
        // backgrounds are compared with them.
        usePictures(kCircleDetailHeaderPictures);
        delegate_ = std::make_shared<CircleDetailHeaderDelegate>();
    }

    // The header of the circle, as its detail makes it, on a plain screen.
    std::shared_ptr<LumoCirclesDetailsHeaderView> place(const Json& dictionary, double width = 375)
    {
        // Every call makes a new host screen, so a loop that places one header after another
        // starts each round afresh.
        host_ = std::make_shared<kit::ViewController>();
        show(host_, {width, 667});
        // The fixture keeps the same object that the header gets, which lets a test see the status
        // the header writes into it.
        record_ = LumoDiscussGroupInfo::groupInfoWithDictionary(dictionary);
        // The height starts at 0 because it depends on the record; the frame set below takes it
        // from getDetailHeaderHeight.
        auto header = LumoCirclesDetailsHeaderView::initWithSize(width, 0);
        header->setInfo(record_);
        header->setFrame({0, 0, width, header->getDetailHeaderHeight(*record_)});
        header->setDelegate(delegate_);
        host_->view()->addSubview(header);
        driver::settle();
        return header;
    }

    // Gives "(hidden)" both when no overlay was ever made and when it has gone, so neither can be
    // mistaken for an overlay with an empty text. The null check comes first because hud() may be
    // empty.
    std::string hudText(const LumoCirclesDetailsHeaderView& header) const
    {
        return header.hud() && header.hud()->isShowing() ? header.hud()->labelText() : std::string("(hidden)");
    }

    // Taps the button and lets the service's answer be handled.
    void tapAndAnswer(LumoCirclesDetailsHeaderView& header, const char* path)
    {
        // The log is not cleared between rounds, so the wait is for one request more than before:
        // in the third join round 2 are already logged and the third is awaited.
        const std::size_t before = service.count(path);
        // A failed ASSERT ends only this helper, not the test that called it, so the caller still
        // runs its own checks.
        ASSERT_TRUE(driver::tap(*header.joinStaticBtn()));
        ASSERT_TRUE(service.waitForRequests(path, before + 1, 5));
        // At this point the answer is in, but a step that waits 1.5 s or 1.0 s on the virtual
        // clock has not run yet.
        ASSERT_TRUE(settleUntil([&] { return !header.isAwaitingAnswer(); }));
    }

    std::shared_ptr<CircleDetailHeaderDelegate> delegate_;
    std::shared_ptr<kit::ViewController> host_;
    // Replaced by each place, so it belongs to the header placed last.
    std::shared_ptr<LumoDiscussGroupInfo> record_;
};

TEST_F(CircleDetailHeaderTest, TheButtonFollowsStatusAndGroupType)
{
    struct Case {
        long long status;
        const char* groupType;
        // Null means the button must have no normal background at all.
        const char* picture; // normal background, or none
        const char* title;
        bool hidden;
        bool interactive;
    };
    // Status 0 offers joining, 1 waits for approval and 2 offers quitting, while an unknown status
    // such as 7 falls back to joining. Group type AT00 hides the button only for a member: with
    // status 0 it stays visible. Being hidden and being interactive are separate, as the hidden
    // button is still interactive.
    const Case cases[] = {
        {0, "AD02", "join_btn", "", false, true},
        {0, "AT00", "join_btn", "", false, true},
        {1, "AD02", nullptr, "待审核", false, false},
        {2, "AD02", "signout_btn", "", false, true},
        {2, "AT00", "signout_btn", "", true, true},
        {7, "AD02", "join_btn", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.groupType);
        auto header = place(circle(5, "质量圈", "d", c.status, c.groupType));
        const kit::Button& button = *header->joinStaticBtn();
        if (c.picture) {
            EXPECT_TRUE(showsPicture(button.backgroundImageForState(kit::ControlStates::Normal), c.picture));
        } else {
            EXPECT_TRUE(button.backgroundImageForState(kit::ControlStates::Normal).isNull());
        }
        if (c.picture && std::string(c.picture) == "join_btn") {
            EXPECT_TRUE(showsPicture(button.backgroundImageForState(kit::ControlStates::Highlighted), "join_btn_btn"));
        }
        // A missing title counts the same as an empty one.
        EXPECT_EQ(button.titleForState(kit::ControlStates::Normal).value_or(""), c.title);
        EXPECT_EQ(button.isHidden(), c.hidden);
        EXPECT_EQ(button.isUserInteractionEnabled(), c.interactive);
        // For AT00 the member count is left blank, whatever the status.
        EXPECT_EQ(header->memberCountLabel()->text(), std::string(c.groupType) == "AT00" ? "" : "12人");
    }
}

TEST_F(CircleDetailHeaderTest, CountsLayoutAndHeightWithAndWithoutANotice)
{
    // 12 members and 7 topics give counts of two digits and one digit, so the change of colour
    // falls at a different index in each label.
    auto header = place(circle(5, "质量圈", "d", 0, "AD02", 12, 7), 320);
    const auto& members = header->memberCountLabel()->attributedText();
    ASSERT_TRUE(members);
    EXPECT_EQ(members->string(), "12人");
    EXPECT_EQ(members->attributesAt(0).foregroundColor, LumoCirclesDetailsHeaderView::kDigitColor);
    // Indexes count characters: in the members' text 0 and 1 are the digits and 2 is the first
    // grey character.
    EXPECT_EQ(members->attributesAt(1).foregroundColor, LumoCirclesDetailsHeaderView::kDigitColor);
    EXPECT_EQ(members->attributesAt(2).foregroundColor, LumoCirclesDetailsHeaderView::kGreyColor);
    const auto& topics = header->topicCountLabel()->attributedText();
    ASSERT_TRUE(topics);
    EXPECT_EQ(topics->string(), "7条话题");
    EXPECT_EQ(topics->attributesAt(0).foregroundColor, LumoCirclesDetailsHeaderView::kDigitColor);
    EXPECT_EQ(topics->attributesAt(1).foregroundColor, LumoCirclesDetailsHeaderView::kGreyColor);

    // Without a notice: an empty box 4 points high, the header 10 + 50 + 10 + 4 + 5.
    EXPECT_DOUBLE_EQ(header->frame().height(), 79);
    // The box starts below the icon at 10 + 50 + 10 = 70 and spans the width less 10 on each side,
    // 320 - 20 = 300.
    EXPECT_EQ(header->noticeBox()->frame(), (kit::Rect{10, 70, 300, 4}));
    EXPECT_TRUE(header->noticeLabel()->text().empty());
    EXPECT_EQ(header->iconView()->frame(), (kit::Rect{10, 10, 50, 50}));
    // Half of the icon's 50 points, which makes it round.
    EXPECT_DOUBLE_EQ(header->iconView()->layer().cornerRadius(), 25);
    // The right edge is 256 + 54 = 310, again 10 points from the side.
    EXPECT_EQ(header->joinStaticBtn()->frame(), (kit::Rect{256, 24, 54, 18}));
    // The title's height depends on the font, so it is measured here with the same size and a
    // single line instead of being written as a number.
    const double title = graphics::TextMeasurer::boundingSize(
        "质量圈", graphics::Font::system(16), {0, 0}, graphics::LineBreakMode::TruncateTail, 1).height;
    EXPECT_EQ(header->titleLabel()->frame(), (kit::Rect{70, 10, 256 - 10 - 70, title}));
    EXPECT_DOUBLE_EQ(header->topicCountLabel()->frame().y(), 10 + title + 4);
    EXPECT_DOUBLE_EQ(header->memberCountLabel()->frame().x(), header->topicCountLabel()->frame().maxX() + 10);
    // The area ends at 320 - 64 = 256, exactly where the join button begins, so the two never
    // compete for a tap.
    EXPECT_EQ(header->introductionButton()->frame(), (kit::Rect{0, 0, 320 - 64, 79})) << "clear of the button";

    // A notice: the horn before it, at most two lines, the header grows with the box.
    Json noticed = circle(5, "质量圈", "d", 0);
    // 200 characters without a break are far more than two lines can hold at this width, so the
    // limit has to act.
    noticed["remark"] = std::string(200, 'x');
    header = place(noticed, 320);
    const auto& notice = *header->noticeLabel();
    EXPECT_EQ(notice.pictureNames(), std::vector<std::string>{"circle_icon_horn"});
    EXPECT_EQ(notice.numberOfLines(), 2);
    // The label keeps the whole notice as its text; the limit affects only what is drawn.
    EXPECT_NE(notice.text().find(std::string(200, 'x')), std::string::npos);
    const double lines = notice.sizeThatFits({296, 0}).height;
    EXPECT_DOUBLE_EQ(notice.frame().height(), lines);
    // The same sum as without a notice, with the measured lines added: with lines at 0 it would be
    // the 79 checked above.
    EXPECT_DOUBLE_EQ(header->frame().height(), 70 + lines + 4 + 5);
    // Staying below three plain text lines shows that the limit of two holds, while leaving room
    // for the horn to make a line taller.
    EXPECT_LT(lines, 3 * graphics::TextMeasurer::boundingSize("x", graphics::Font::system(12), {0, 0}).height);

    // A tap left of the button's column asks for the introduction.
    ASSERT_TRUE(driver::tap(*header->introductionButton(), {30, 30}));
    ASSERT_EQ(delegate_->opened.size(), 1u);
    // Compares pointers: place has replaced record_ for the second header, and it is that record
    // which must arrive.
    EXPECT_EQ(delegate_->opened[0], record_);
}

TEST_F(CircleDetailHeaderTest, AJoinAnswerShowsAfterOneAndAHalfSeconds)
{
    struct Case {
        long long result;
        const char* picture; // normal background after the answer
        const char* title;
        bool interactive;
        // The status expected in the shared record after the answer; each circle starts at 0.
        unsigned long long status;
        const char* toast;
    };
    // Result 2 makes the user a member and is the only one that changes the record. Result 1 shows
    // the waiting title while the record stays at 0. Result 0 is the refusal with its toast, and
    // an unknown result such as 9 leaves the join button without a toast.
    const Case cases[] = {
        {2, "signout_btn", "", true, 2, nullptr},
        {1, nullptr, "待审核", false, 0, nullptr},
        {0, "join_btn", "", true, 0, "加入失败"},
        {9, "join_btn", "", true, 0, nullptr},
    };
    // The topics notification is listened for although a join must not post it; if it came, the
    // exact comparison of posted below would fail.
    listen({LumoCirclesDetailsHeaderView::kRefreshAllCirclesNotification,
        LumoCirclesDetailsHeaderView::kRefreshCirclesNotification, LumoCirclesDetailsHeaderView::kTopicsRefreshNotification});
    for (const Case& c : cases) {
        SCOPED_TRACE("result " + std::to_string(c.result));
        service.on("POST", kDetailJoinPath, testsupport::Reply::json(Json{{"flag", true}, {"result", c.result}}));
        posted.clear();
        // A circle of group type 0: a member's quit button is not hidden by a join.
        auto header = place(circle(5, "质量圈", "d", 0, "AT00"));
        tapAndAnswer(*header, kDetailJoinPath);
        EXPECT_EQ(hudText(*header), "加入中...");
        // 1.49 s stays just short of the 1.5 s step and the next 0.02 s passes it at 1.51 s, so
        // the pair pins the delay from both sides.
        advance(1.49);
        EXPECT_EQ(hudText(*header), "加入中...");
        EXPECT_TRUE(posted.empty());
        advance(0.02);
        EXPECT_EQ(hudText(*header), "(hidden)");
        // Both lists are told for every result, the refusal included, and in this order.
        EXPECT_EQ(posted, (std::vector<std::string>{"NotificationRefreshAllCirclesList", "NotificationRefreshCirclesList"}));
        const kit::Button& button = *header->joinStaticBtn();
        if (c.picture) {
            EXPECT_TRUE(showsPicture(button.backgroundImageForState(kit::ControlStates::Normal), c.picture));
        } else {
            EXPECT_TRUE(button.backgroundImageForState(kit::ControlStates::Normal).isNull());
        }
        EXPECT_EQ(button.titleForState(kit::ControlStates::Normal).value_or(""), c.title);
        EXPECT_EQ(button.isUserInteractionEnabled(), c.interactive);
        EXPECT_FALSE(button.isHidden());
        EXPECT_EQ(record_->status, c.status) << "the record the detail shares";
        if (c.toast) {
            EXPECT_THAT(messages(), ::testing::Contains(c.toast));
        } else {
            EXPECT_THAT(messages(), ::testing::Not(::testing::Contains("加入失败")));
        }
        // The refusal's toast must be gone before the next round, which checks that the same text
        // is not showing.
        advance(3);
    }
    const auto join = service.last(kDetailJoinPath);
    EXPECT_EQ(join.param("groupId"), "5");
    EXPECT_EQ(join.param("userId"), std::to_string(kCircleUser));
}

TEST_F(CircleDetailHeaderTest, AFailedJoinOrQuitShowsItsTextForOneSecondAndChangesNothing)
{
    service.on("POST", kDetailJoinPath, testsupport::Reply::withStatus(500));
    service.on("POST", kDetailQuitPath, testsupport::Reply::withStatus(500));
    listen({LumoCirclesDetailsHeaderView::kRefreshAllCirclesNotification,
        LumoCirclesDetailsHeaderView::kRefreshCirclesNotification, LumoCirclesDetailsHeaderView::kTopicsRefreshNotification});
    // The circle's status decides what the tap does: 0 sends a join and 2 a quit, each with its
    // own failure text.
    for (const auto& [status, path, text] : {std::tuple{0LL, kDetailJoinPath, "加入失败，请稍后再试"},
             std::tuple{2LL, kDetailQuitPath, "退出失败，请稍后再试"}}) {
        SCOPED_TRACE(text);
        auto header = place(circle(5, "质量圈", "d", status));
        tapAndAnswer(*header, path);
        // Unlike a join's answer, a failure replaces the overlay's text at once; only hiding it
        // takes a second.
        EXPECT_EQ(hudText(*header), text);
        // 0.99 s is just before the 1.0 s step, and 1.01 s after the next advance just past it.
        advance(0.99);
        EXPECT_EQ(hudText(*header), text);
        advance(0.02);
        EXPECT_EQ(hudText(*header), "(hidden)");
        EXPECT_EQ(record_->status, static_cast<unsigned long long>(status));
        EXPECT_TRUE(showsPicture(header->joinStaticBtn()->backgroundImageForState(kit::ControlStates::Normal),
            status == 0 ? "join_btn" : "signout_btn"));
        EXPECT_TRUE(delegate_->left.empty());
        advance(3);
    }
    // posted is not cleared between the rounds, so this one check covers the failed join and the
    // failed quit.
    EXPECT_TRUE(posted.empty());
}

TEST_F(CircleDetailHeaderTest, AWaitingCircleSendsNothing)
{
    auto header = place(circle(5, "质量圈", "d", 1));
    // The action is called directly because the button of a waiting circle takes no touches; this
    // checks that the action itself also refuses to send.
    header->joinStaticBtnACtion(*header->joinStaticBtn());
    EXPECT_EQ(hudText(*header), "(hidden)");
    // Gives a request sent by mistake the chance to reach the service before the counts are read.
    drain();
    EXPECT_EQ(service.count(kDetailJoinPath) + service.count(kDetailQuitPath), 0u);
}

TEST_F(CircleDetailHeaderTest, AQuitTellsTheListsAndClosesTheDetail)
{
    service.on("POST", kDetailQuitPath, testsupport::Reply::json(Json{{"flag", true}, {"result", true}}));
    listen({LumoCirclesDetailsHeaderView::kRefreshAllCirclesNotification,
        LumoCirclesDetailsHeaderView::kRefreshCirclesNotification, LumoCirclesDetailsHeaderView::kTopicsRefreshNotification});
    // A real detail is needed here, since closing the screen is the detail's part and not the
    // header's.
    auto detail = openDetail(circle(5, "质量圈", "d", 2));
    ASSERT_TRUE(pagesLoaded(*detail));
    // Cleared once the pages have loaded, so that what follows comes from the quit alone.
    posted.clear();
    // The reference stays valid after the detail leaves the stack, because the local detail
    // pointer keeps its controller alive until the test ends.
    auto& header = *detail->headerView();
    tapAndAnswer(header, kDetailQuitPath);
    const auto quit = service.last(kDetailQuitPath);
    EXPECT_THAT(quit.body, ::testing::HasSubstr("groupId=5"));
    EXPECT_EQ(hudText(header), "退出成功");
    EXPECT_EQ(header.hud()->mode(), kit::ProgressHUD::Mode::Text) << "the answer is in: no spinner";
    advance(1.49);
    // The circle list and the detail: nothing closes and no list is told while the success text is
    // still showing.
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
    EXPECT_TRUE(posted.empty());
    advance(0.02);
    // Lets the closing of the detail finish before the stack is counted.
    driver::settle();
    EXPECT_EQ(hudText(header), "(hidden)");
    // The topic lists reload too; every list has been told before the detail closes.
    ASSERT_GE(posted.size(), 3u);
    // Only the first three are compared, as others may follow them. The size assertion before this
    // keeps begin() + 3 inside the vector.
    EXPECT_EQ(std::vector<std::string>(posted.begin(), posted.begin() + 3),
        (std::vector<std::string>{"NotificationRefreshAllCirclesList", "NotificationRefreshCirclesList",
            "LumoCirclePostSubjectRefresh"}));
    EXPECT_EQ(detail->info->status, LumoDiscussGroupInfo::kStatusNotJoined) << "the shared record has left";
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

} // namespace
} // namespace circletest
