// The circle row: its layout in both variants at two widths, the counts, its height measured
// with the fonts it draws, and the join answers (button, state, toast, the record's status and
// the reload notifications), including a failure.
#include "tests/circles/groups/CircleListTest.h"

#include "circles/groups/circles/LumoCirclesOfJoinCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"
#include "ui/views/LumoLineView.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <gmock/gmock.h>

namespace circletest {
namespace driver = kit::testing;
namespace {

// Places real cells in a window and compares what they show with values worked out in the tests
// themselves. The layout and height tests build a row from a circle dictionary and read its frames
// and texts straight away. The join tests program an answer for the join path, tap the button,
// wait for the request and then for the overlay to hide, and only then read the button, the state
// label, the record and the notification names. Those names are gathered by observers, so a test
// that checks them has to start listening before it taps.
constexpr const char* kJoinPath = "discussGroup/join";

// Height of one line in the system font of the given size. Expected values come from the measurer
// and not from fixed numbers, so they follow the font metrics of the machine running the test.
double joinCellLine(const std::string& text, double points)
{
    return graphics::TextMeasurer::boundingSize(text, graphics::Font::system(points), {0, 0}, graphics::LineBreakMode::TruncateTail, 1)
        .height;
}

// Adds a single-row stage to the shared fixture, so each test starts with user 7 signed in and the
// cache tables set up.
class CircleJoinCellTest : public CircleListTest {
protected:
    // The cell of the variant showing the circle, in the content of a window of the width.
    std::shared_ptr<LumoCirclesOfJoinCell> place(const Json& dictionary, int type, double width = 375)
    {
        // Each call builds a new host, so tests that loop over cases start each one in a fresh
        // view.
        host_ = std::make_shared<kit::ViewController>();
        show(host_, {width, 667});
        auto cell = std::make_shared<LumoCirclesOfJoinCell>(kit::TableViewCellStyle::Default, "joinCell");
        cell->setCellType(type);
        auto info = LumoDiscussGroupInfo::groupInfoWithDictionary(dictionary);
        // The frame takes the height the class computes for this very record, which lets the
        // layout test compare the drawn content with that computed height.
        cell->setFrame({0, 80, width, LumoCirclesOfJoinCell::getCellHeightWithInfo(*info)});
        cell->setInfo(info);
        host_->view()->addSubview(cell);
        driver::settle();
        return cell;
    }

    // Names in order of arrival. They are compared as a whole list, so a missing, extra or swapped
    // notification fails the test.
    std::vector<std::string> posted;

    // Call it once, ahead of any loop over cases, and clear the list for each case. Calling it per
    // case would add further observers that record the same post again.
    void listen()
    {
        for (const char* name : {LumoCirclesOfJoinCell::kNotificationRefreshCirclesList,
                 LumoCirclesOfJoinCell::kNotificationRefreshAllCirclesList})
            foundation::NotificationCenter::defaultCenter().addObserver(
                name, [this](const foundation::Notification& n) { posted.push_back(n.name); });
    }

    std::shared_ptr<kit::ViewController> host_;
};

TEST_F(CircleJoinCellTest, BothVariantsLayTheRowOutAtEachWidth)
{
    for (double width : {320.0, 375.0}) {
        for (int type : {0, 1}) {
            SCOPED_TRACE("width " + std::to_string(int(width)) + ", type " + std::to_string(type));
            // Status 0 makes the joinable variant show its button. The subjects and members left
            // at their defaults of 5 and 12 give the count texts checked below.
            const auto cell = place(circle(5, "产品讨论", "每周一次的产品评审", 0), type, width);
            const double height = cell->frame().height();
            const double title = joinCellLine("产品讨论", 16);
            const double introduction = joinCellLine("每周一次的产品评审", 15);
            EXPECT_EQ(cell->icon()->frame(), (kit::Rect{15, (height - 55) / 2, 55, 55}));
            EXPECT_DOUBLE_EQ(cell->icon()->layer().cornerRadius(), 27);
            // The button is 30 wide with a margin of 15 to the right edge, so at width 375 it
            // starts at 330. Its frame is checked in the plain variant too, where it is hidden.
            EXPECT_EQ(cell->joinButton()->frame(), (kit::Rect{width - 45, (height - 30) / 2, 30, 30}));
            EXPECT_EQ(cell->joinButton()->isHidden(), type == 0);
            // The text ends 15 before the button or, without one, 15 before the row's edge. At 375
            // that is 315 or 360, so the texts are 230 or 275 wide from their left edge at 85 (15
            // + 55 + 15).
            const double right = type == 1 ? width - 45 - 15 : width - 15;
            EXPECT_EQ(cell->titleLabel()->frame(), (kit::Rect{85, 15, right - 85, title}));
            EXPECT_EQ(cell->introductionLabel()->frame(), (kit::Rect{85, 15 + title + 10, right - 85, introduction}));
            EXPECT_DOUBLE_EQ(cell->introductionLabel()->font().pointSize(), 15);
            // Top of the counts: a margin of 15, the title, a gap of 10, the introduction and
            // another gap of 10.
            const double countTop = 15 + title + 10 + introduction + 10;
            EXPECT_DOUBLE_EQ(cell->subjectCount()->frame().y(), countTop);
            EXPECT_DOUBLE_EQ(cell->subjectCount()->frame().x(), 85);
            EXPECT_DOUBLE_EQ(cell->countLabel()->frame().x(), cell->subjectCount()->frame().maxX() + 10);
            EXPECT_EQ(cell->subjectCount()->text(), "话题5");
            EXPECT_EQ(cell->countLabel()->text(), "12人");
            EXPECT_EQ(cell->line()->frame(), (kit::Rect{85, height - 0.3, width - 85, 0.3}));
            // Closes the sum from the other end: the bottom of the counts plus the margin of 15
            // and the 0.3 line must give the row height. The tolerance absorbs rounding from
            // adding fractions in a different order.
            EXPECT_NEAR(cell->subjectCount()->frame().maxY() + 15 + 0.3, height, 1e-9) << "the row holds what it draws";
            cell->removeFromSuperview();
        }
    }
}

// Pins the static height rule apart from any drawn cell, then checks on placed cells that the
// labels agree with it. With a line break in the description the height no longer depends on how
// many lines there are: three lines and a lone break both give the title plus 86.3.
TEST_F(CircleJoinCellTest, TheHeightFollowsTheDescriptionInTheFontsDrawn)
{
    struct Case {
        const char* name;
        std::string desc;
        double expected;
    };
    const double title = joinCellLine("圈", 16);
    const double counts = joinCellLine("话题5", 12);
    const std::vector<Case> cases = {
        {"empty description keeps its 20-point line", "", title + 15 + 10 + 20 + 10 + counts + 15 + 0.3},
        {"one line in font 15", "short", title + 15 + 10 + joinCellLine("short", 15) + 10 + counts + 15 + 0.3},
        {"a long line is still one line", std::string(300, 'x'), title + 15 + 10 + joinCellLine("x", 15) + 10 + counts + 15 + 0.3},
        {"a line break fixes the height", "第一行\n第二行\n第三行", title + 86.3},
        {"a lone line break", "\n", title + 86.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = LumoDiscussGroupInfo::groupInfoWithDictionary(circle(1, "圈", c.desc));
        EXPECT_NEAR(LumoCirclesOfJoinCell::getCellHeightWithInfo(*info), c.expected, 1e-9);
    }
    // Guards the table above: if both sizes had the same line height, the cases could not tell
    // which font was measured.
    EXPECT_GT(joinCellLine("short", 15), joinCellLine("short", 12)) << "font 15 is the one that counts";

    const auto cell = place(circle(1, "圈", ""), 1);
    EXPECT_DOUBLE_EQ(cell->introductionLabel()->frame().height(), 20);
    // The kind is "AT00" with 30 members and no subjects: the member count stays blank although
    // there are members, while a subject count of zero is still written out.
    const auto noKind = place(circle(2, "圈", "d", 0, "AT00", 30, 0), 1);
    EXPECT_EQ(noKind->countLabel()->text(), "") << "no member count without a circle kind";
    EXPECT_EQ(noKind->subjectCount()->text(), "话题0");
}

// Runs one join per result value. A result of 0 is a refusal that keeps the button, 1 and 2
// replace it with a state, and an unknown value such as 5 changes nothing and shows none of the
// row's own toasts.
TEST_F(CircleJoinCellTest, JoinAnswersSetTheRowTheRecordTheToastAndTheReloads)
{
    struct Case {
        // Kept as Json because the result may arrive as a number or as a string; "2" has to act
        // just like 2.
        Json result;
        bool button;
        const char* state;
        // Null means that none of the three join toasts may appear.
        const char* toast;
        unsigned long long status;
        std::vector<std::string> notifications;
    };
    const std::vector<Case> cases = {
        {0, true, "", "加入失败", 0, {}},
        {1, false, "待审核", "已经申请加入", 1, {}},
        {2, false, "已加入", "已经成功加入", 2, {"NotificationRefreshCirclesList", "NotificationRefreshAllCirclesList"}},
        {"2", false, "已加入", "已经成功加入", 2, {"NotificationRefreshCirclesList", "NotificationRefreshAllCirclesList"}},
        {5, true, "", nullptr, 0, {}},
    };
    listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.dump());
        posted.clear();
        // Drops the requests of earlier cases, so the wait for one join request below can only be
        // met by this case's tap.
        service.clearLog();
        // The delay keeps the answer pending long enough to see the progress overlay right after
        // the tap.
        service.on("POST", kJoinPath, testsupport::Reply::json(Json{{"flag", true}, {"msg", ""}, {"result", c.result}}).after(0.2));
        const auto cell = place(circle(77, "加入测试", "d", 0), 1);
        ASSERT_TRUE(driver::tap(*cell->joinButton()));
        EXPECT_THAT(messages(), ::testing::Contains("加入中..."));
        ASSERT_NE(cell->hud(), nullptr);
        EXPECT_DOUBLE_EQ(cell->hud()->margin(), 5);
        ASSERT_TRUE(service.waitForRequests(kJoinPath, 1, 5));
        // The overlay hides once the answer has been handled, so it marks the moment when the
        // results can be read.
        ASSERT_TRUE(settleUntil([&] { return !cell->hud()->isShowing(); }));
        const auto request = service.last(kJoinPath);
        EXPECT_EQ(request.param("groupId"), "77");
        EXPECT_EQ(request.param("userId"), "7");

        EXPECT_EQ(!cell->joinButton()->isHidden(), c.button);
        // The label is asked for only if the cell already has one; a cell without it counts as
        // showing no state.
        const bool stateShown = cell->hasJoinedLabel() && !cell->joinedLabel()->isHidden();
        EXPECT_EQ(stateShown ? cell->joinedLabel()->text() : std::string(), c.state);
        if (c.toast) {
            EXPECT_THAT(messages(), ::testing::Contains(c.toast));
        } else {
            for (const char* own : {"加入失败", "已经申请加入", "已经成功加入"})
                EXPECT_THAT(messages(), ::testing::Not(::testing::Contains(own)));
        }
        EXPECT_EQ(cell->info()->status, c.status) << "the record keeps the new state";
        EXPECT_EQ(posted, c.notifications);
        // Lets this case's toast run out. The last case demands that no join toast is present and
        // would otherwise find the one from the case before it.
        advance(5);
        driver::settle();
        cell->removeFromSuperview();
    }
}

TEST_F(CircleJoinCellTest, AFailedJoinOnlyHidesTheOverlay)
{
    listen();
    service.on("POST", kJoinPath, testsupport::Reply::withStatus(500));
    // Starting from 3 and not from 0 proves that a failure leaves the record alone, since a reset
    // to 0 would show up in the status check.
    const auto cell = place(circle(78, "圈", "d", 3), 1);
    EXPECT_FALSE(cell->joinButton()->isHidden()) << "status 3 offers the join like 0";
    ASSERT_TRUE(driver::tap(*cell->joinButton()));
    ASSERT_TRUE(service.waitForRequests(kJoinPath, 1, 5));
    ASSERT_TRUE(settleUntil([&] { return !cell->hud()->isShowing(); }));
    EXPECT_FALSE(cell->joinButton()->isHidden());
    EXPECT_FALSE(cell->hasJoinedLabel() && !cell->joinedLabel()->isHidden());
    EXPECT_EQ(cell->info()->status, 3u);
    EXPECT_TRUE(posted.empty());
    for (const char* own : {"加入失败", "已经申请加入", "已经成功加入"})
        EXPECT_THAT(messages(), ::testing::Not(::testing::Contains(own)));
}

// The answer to a join belongs to the record it was sent for, not to whatever circle the cell
// shows by the time it arrives.
TEST_F(CircleJoinCellTest, ARowReusedForAnotherCircleKeepsItsOwnLookWhenTheAnswerComes)
{
    service.on("POST", kJoinPath, testsupport::Reply::json(Json{{"flag", true}, {"result", 2}}).after(0.3));
    const auto cell = place(circle(80, "第一个", "d", 0), 1);
    // Holds on to the first record, because info() returns the second one after the row is reused.
    const auto joined = cell->info();
    ASSERT_TRUE(driver::tap(*cell->joinButton()));
    // Happens within the 0.3 delay of the answer, so the row already shows circle 81 when the
    // result for circle 80 comes in.
    cell->setInfo(LumoDiscussGroupInfo::groupInfoWithDictionary(circle(81, "第二个", "d", 0)));
    ASSERT_TRUE(service.waitForRequests(kJoinPath, 1, 5));
    ASSERT_TRUE(settleUntil([&] { return !cell->hud()->isShowing(); }));
    EXPECT_EQ(joined->status, 2u) << "the joined circle's record has its new state";
    EXPECT_FALSE(cell->joinButton()->isHidden()) << "the row now shows a circle not joined";
    EXPECT_EQ(cell->info()->status, 0u);
}

} // namespace
} // namespace circletest
