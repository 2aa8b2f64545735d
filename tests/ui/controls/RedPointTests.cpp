// The segmented bar with red points, the red badge and tab badges, on screens of 320 x 568.
#include "ui/controls/LumoNotificationRedPointView.h"
#include "ui/controls/LumoRedPointNotifications.h"
#include "ui/controls/UITabBarRedPoint.h"
#include "ui/pagers/LumoPlatButton.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"
#include "ui/views/LumoKitStyle.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoModuleConfig.h"
#include "app/config/LumoModulePageConfig.h"

#include "storage/LumoCacheDatabase.h"
#include "storage/LumoPushRecord.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Label.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/TabBarItem.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace kit::testing;
using foundation::Json;
using graphics::Color;

namespace {

// This page and the next are the ones configurePages() puts into the module configuration.
constexpr const char* kJobPage = "MODEL_CONFIG_COMPANY_JOB_PAGE";
constexpr const char* kColumnPage = "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM";
// Kept out of configurePages() on purpose: a stored record for it must not raise a point on a
// segment.
constexpr const char* kUnknownPage = "MODEL_CONFIG_NOT_CONFIGURED";
// Also absent from configurePages(), yet a record for it does raise a point, in a smaller size
// than for other pages.
constexpr const char* kCommunityPage = "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_MY_PARTICIPATE";

class Holder : public kit::ViewController {};

// Records what a segmented control reports.
class Receiver {
public:
    // The cast holds because the receiver is only ever added to segmented controls. The index is
    // read at the moment of the call, so the tests also show that the selection is updated before
    // the targets hear of it.
    void changed(kit::Control& control) { changes.push_back(static_cast<LumoPlatSegmentedControl&>(control).selectedSegmentIndex()); }
    std::vector<long> changes;
};

class RepeatDelegate : public LumoPlatSegmentedControlItemSelectedDelegate {
public:
    explicit RepeatDelegate(bool answers) : answers_(answers) {}
    void selectedItemWithSegmentIndex(long index) override { repeats.push_back(index); }
    // Plays the part of an optional delegate method: with false the control must not call
    // selectedItemWithSegmentIndex, though the method exists.
    bool answersSelectedItemWithSegmentIndex() const override { return answers_; }
    std::vector<long> repeats;

private:
    bool answers_;
};

class RedPointTest : public KitTest {
protected:
    // The screen is shown before any control is made, so that taps and layout work, and the record
    // store is set up before a test writes to it.
    void SetUp() override
    {
        KitTest::SetUp();
        holder_ = std::make_shared<Holder>();
        show(holder_, {320, 568});
        LumoCacheDatabase::shareInstance().createDB();
    }

    // A bar of three segments at the top of the screen, 300 x 44.
    std::shared_ptr<LumoPlatSegmentedControl> makeControl(
        LumoPlatSegmentedControl::PageCodes codes = {}, double padding = 0)
    {
        auto control = LumoPlatSegmentedControl::initWithItems({"课程", "任务", "专题"}, std::move(codes));
        // The padding is set before the frame, so the first layout already uses it. With 300
        // points and no padding each of the three segments is 100 wide.
        control->setSegmentPadding(padding);
        control->setFrame({10, 20, 300, 44});
        holder_->view()->addSubview(control);
        settle();
        return control;
    }

    // A module configuration that knows the job and the column pages.
    static void configurePages()
    {
        // Code and name are the same, as the tests look at the code only.
        auto page = [](const char* code) {
            auto config = std::make_shared<LumoModulePageConfig>();
            config->pageCode = code;
            config->name = code;
            return config;
        };
        auto module = std::make_shared<LumoModuleConfig>();
        module->modulePageConfgs = {page(kJobPage), page(kColumnPage)};
        auto app = std::make_shared<LumoAppConfig>();
        app->moduleConfigs = {module};
        // This is shared state and not part of a control, so it is set before the control that
        // should see it is made.
        LumoConfig::sharedConfig().setAppConfig(app);
    }

    // Only writes to the store. A point appears when a control is sized afterwards or when the
    // creating notification is posted. objType holds the page code, which is what the segments are
    // matched by.
    static void storeRecord(const std::string& pageCode, const std::string& objId)
    {
        LumoPushRecord record;
        record.objType = pageCode;
        record.objId = objId;
        LumoCacheDatabase::shareInstance().insertCacheDBDateWithTableName(
            LumoCacheDatabase::kDateBaseApplePushLiseName, record);
    }

    static void post(const char* name, const std::string& pageCode)
    {
        // The id 7 is not among the ids the tests store, so whatever a notification causes comes
        // from the page code alone. Settling lets the resulting changes finish before the checks.
        foundation::NotificationCenter::defaultCenter().post(name, Json{{"objType", pageCode}, {"objId", "7"}});
        settle();
    }

    // The badges inside a view, at any depth.
    static std::vector<LumoNotificationRedPointView*> badgesIn(const kit::View& view)
    {
        // The pointers do not own the badges; take a new list after anything that may have removed
        // one.
        return findAllOf<LumoNotificationRedPointView>(&view, false);
    }

    std::shared_ptr<Holder> holder_;
};

// --- Segments --------------------------------------------------------------------------------

TEST_F(RedPointTest, SegmentsShareTheWidthLessTheGaps)
{
    struct Case {
        double padding;
        double width;
        std::array<double, 3> xs;
    };
    // Three segments have two gaps between them: (300 - 2 * 6) / 3 = 96, and each starts 96 + 6 =
    // 102 after the one before.
    for (const Case& c : {Case{0, 100, {0, 100, 200}}, Case{6, 96, {0, 102, 204}}}) {
        auto control = makeControl({}, c.padding);
        ASSERT_EQ(control->platButtons().size(), 3u);
        EXPECT_EQ(control->numberOfSegments(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const auto frame = control->platButtons()[i]->frame();
            EXPECT_DOUBLE_EQ(frame.x(), c.xs[i]) << "padding " << c.padding << " segment " << i;
            EXPECT_DOUBLE_EQ(frame.width(), c.width);
            EXPECT_DOUBLE_EQ(frame.height(), 44);
            // The underline: 0.8 of the width, its upper half along the bottom edge.
            const auto line = control->platButtons()[i]->bottomLineView()->frame();
            // For a segment 100 wide the line is 80. Its middle lies on 44, the height of the bar,
            // so half of it reaches past the bottom edge.
            EXPECT_DOUBLE_EQ(line.width(), 0.8 * c.width);
            EXPECT_DOUBLE_EQ(line.midY(), 44);
        }
        // Each case makes a control at the same place, so the old one has to go first.
        control->removeFromSuperview();
    }
}

TEST_F(RedPointTest, TapsChangeTheSegmentAndTellTheLatestTargetOnly)
{
    auto control = makeControl();
    auto first = std::make_shared<Receiver>();
    auto second = std::make_shared<Receiver>();
    // A later target for ValueChanged replaces the earlier one, so first hears nothing. The target
    // for TouchUpInside is not called either: otherwise second would record more than a single 2.
    control->addTarget(first, &Receiver::changed, kit::ControlEvent::ValueChanged);
    control->addTarget(second, &Receiver::changed, kit::ControlEvent::ValueChanged);
    control->addTarget(second, &Receiver::changed, kit::ControlEvent::TouchUpInside);

    // Styled for the first segment from the start.
    const Color tint = LumoKitStyle::themeColor();
    // Segment 0 is selected without any call, so its title has the tint and the underline of the
    // others is hidden.
    EXPECT_EQ(control->platButtons()[0]->currentTitleColor(), tint);
    EXPECT_TRUE(control->platButtons()[1]->bottomLineView()->isHidden());

    // The whole row of segments is checked after the tap, since the old selection has to lose its
    // style as well as the new one gain it.
    ASSERT_TRUE(tap(*control->platButtons()[2]));
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
    EXPECT_TRUE(first->changes.empty());
    EXPECT_EQ(second->changes, std::vector<long>{2});
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& button = *control->platButtons()[i];
        const bool selected = i == 2;
        EXPECT_EQ(button.currentTitleColor(), selected ? tint : LumoKitStyle::kTitleTextColor.withAlpha(0.6)) << i;
        EXPECT_EQ(button.bottomLineView()->isHidden(), !selected) << i;
        if (selected) {
            EXPECT_EQ(button.bottomLineView()->backgroundColor(), tint);
        }
    }

    // A selection in code restyles but calls no target.
    control->setSelectedSegmentIndex(1);
    EXPECT_EQ(control->platButtons()[1]->currentTitleColor(), tint);
    EXPECT_TRUE(control->platButtons()[2]->bottomLineView()->isHidden());
    EXPECT_EQ(second->changes, std::vector<long>{2});

    // While touches are off, taps change nothing.
    control->setCanTouch(false);
    // The result is not asserted; what counts is that the selection and the record stay as they
    // were.
    tap(*control->platButtons()[0]);
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    EXPECT_EQ(second->changes, std::vector<long>{2});

    // A new tint colour restyles the selected segment; the background colour paints nothing.
    control->setTintColor(Color::rgb(255, 0, 0));
    control->setBackgroundColor(Color::rgb(0, 0, 255));
    EXPECT_EQ(control->platButtons()[1]->currentTitleColor(), Color::rgb(255, 0, 0));
    // Calls the base version to see what is really painted, which stays clear. The control's own
    // getter on the next line gives back the colour that was set.
    EXPECT_EQ(control->kit::View::backgroundColor(), Color::clear());
    EXPECT_EQ(control->backgroundColor(), Color::rgb(0, 0, 255));
}

TEST_F(RedPointTest, RepeatedTapReachesTheDelegateOnlyWithTheUnderlineHidden)
{
    struct Case {
        bool hiddenBottomLine;
        bool answers;
        bool called;
    };
    // The three cases show that both conditions are needed: the underline hidden and a delegate
    // that answers. Either one alone calls nobody.
    for (const Case& c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        auto control = makeControl();
        auto receiver = std::make_shared<Receiver>();
        control->addTarget(receiver, &Receiver::changed, kit::ControlEvent::ValueChanged);
        auto delegate = std::make_shared<RepeatDelegate>(c.answers);
        control->setDelegate(delegate);
        control->setHiddenBottomLine(c.hiddenBottomLine);
        // Selecting in code makes the tap below a repeated one without calling the target first.
        control->setSelectedSegmentIndex(1);

        ASSERT_TRUE(tap(*control->platButtons()[1]));
        EXPECT_EQ(delegate->repeats, c.called ? std::vector<long>{1} : std::vector<long>{})
            << "hidden " << c.hiddenBottomLine << " answers " << c.answers;
        // Tapping the selected segment is never a change of value, whether the delegate is called
        // or not.
        EXPECT_TRUE(receiver->changes.empty());
        control->removeFromSuperview();
    }
}

TEST_F(RedPointTest, TitlesChangeOnlyWithinTheSegments)
{
    auto control = makeControl();
    control->setSegmentTitle("考试", 1);
    // 3 is the first index past the three segments. Both wrong indexes must be ignored without
    // adding a title or touching another one.
    control->setSegmentTitle("越界", 3);
    control->setSegmentTitle("越界", -1);
    EXPECT_EQ(control->platButtons()[1]->currentTitle(), "考试");
    // The list of titles follows the buttons, so a title changed later is found in both.
    EXPECT_EQ(control->segmentedItems(), (std::vector<std::string>{"课程", "考试", "专题"}));

    // The two-element form: a missing element is an empty list.
    auto titlesOnly = LumoPlatSegmentedControl::initWithItems(std::vector<std::vector<std::string>>{{"一", "二"}});
    EXPECT_EQ(titlesOnly->numberOfSegments(), 2u);
    EXPECT_FALSE(titlesOnly->platButtons()[0]->pageCode().hasValue());
}

// --- Red points on segments ------------------------------------------------------------------

TEST_F(RedPointTest, StoredRecordsRaiseOnePointPerSegmentUntilThePageIsOpened)
{
    configurePages();
    // Codes belong to segments by position: job, column and unknown page for segments 0, 1 and 2.
    auto control = makeControl({kJobPage, kColumnPage, kUnknownPage});
    const auto& buttons = control->platButtons();

    // No record: the notification raises nothing.
    post(LumoRedPointNotifications::NotificationCreateRedPoint, kJobPage);
    EXPECT_TRUE(badgesIn(*control).empty());

    // Two records of one page give one point; a page the configuration does not know gets none.
    storeRecord(kJobPage, "1");
    storeRecord(kJobPage, "2");
    // The record exists, so a missing point on segment 2 can only come from the configuration not
    // knowing the page.
    storeRecord(kUnknownPage, "3");
    post(LumoRedPointNotifications::NotificationCreateRedPoint, kJobPage);
    // Posted a second time to show that a segment which already has a point does not get another
    // on top.
    post(LumoRedPointNotifications::NotificationCreateRedPoint, kJobPage);
    post(LumoRedPointNotifications::NotificationCreateRedPoint, kUnknownPage);
    // Fatal, because the frame of this point is read further down.
    ASSERT_NE(buttons[0]->redPointView(), nullptr);
    EXPECT_EQ(badgesIn(*buttons[0]).size(), 1u);
    EXPECT_EQ(buttons[1]->redPointView(), nullptr);
    EXPECT_EQ(buttons[2]->redPointView(), nullptr);

    // Drawn 9 x 9 just past the top right of the title.
    const auto title = buttons[0]->titleLabel()->frame();
    const auto point = buttons[0]->redPointView()->frame();
    // The point starts 1 after the title's end and 12 above its middle. With the middle at 22 it
    // covers y 10 to 19. Half of 9 as the corner radius makes it round.
    EXPECT_EQ(point, kit::Rect(title.maxX() + 1, title.midY() - 12, 9, 9));
    EXPECT_DOUBLE_EQ(buttons[0]->redPointView()->layer().cornerRadius(), 4.5);

    // The other removal notification and other pages leave it; opening the page takes it away.
    post(LumoRedPointNotifications::NotificationRemoveRedPoint, kJobPage);
    // This is the right notification for the wrong page, while the line before is the wrong
    // notification for the right page. Both have to match before a point goes.
    post(LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, kColumnPage);
    EXPECT_NE(buttons[0]->redPointView(), nullptr);
    post(LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, kJobPage);
    EXPECT_EQ(buttons[0]->redPointView(), nullptr);
    EXPECT_TRUE(badgesIn(*control).empty());
    // The stored records stay for whoever opened the page to delete.
    EXPECT_EQ(LumoCacheDatabase::shareInstance().queryTypeDateWithTableName(
                  LumoCacheDatabase::kDateBaseApplePushLiseName, kJobPage)
                  .size(),
        2u);
}

TEST_F(RedPointTest, SegmentsReadStoredRecordsWhenTheyAreSized)
{
    storeRecord(kColumnPage, "1");
    auto control = LumoPlatSegmentedControl::initWithItems({"课程", "栏目"}, {kJobPage, kColumnPage});
    // Before the control has a size no record has been read, so there is no point even though one
    // is stored.
    EXPECT_EQ(control->platButtons()[1]->redPointView(), nullptr);
    // Setting the frame is enough: no notification is posted and the control is not even on
    // screen. Segment 0 stays without a point because no record was stored for its page.
    control->setFrame({0, 0, 320, 44});
    EXPECT_EQ(control->platButtons()[0]->redPointView(), nullptr);
    EXPECT_NE(control->platButtons()[1]->redPointView(), nullptr);

    // A control without page codes shows none.
    auto plain = LumoPlatSegmentedControl::initWithItems({"课程", "栏目"}, {});
    plain->setFrame({0, 0, 320, 44});
    EXPECT_TRUE(badgesIn(*plain).empty());
}

TEST_F(RedPointTest, CommunityTopicPointsAreSmallAtTheTitlesTopRight)
{
    // Not in any module configuration: the community topic pages stand in for themselves.
    storeRecord(kCommunityPage, "1");
    auto control = makeControl({kJobPage, kCommunityPage});
    auto& button = *control->platButtons()[1];
    // Sizing the control has already read the stored record, so a point from that is cleared here.
    // The one checked below then comes from the notification.
    button.removeRedRound();
    ASSERT_EQ(button.redPointView(), nullptr);

    post(LumoRedPointNotifications::NotificationCreateRedPoint, kCommunityPage);
    ASSERT_NE(button.redPointView(), nullptr);
    const auto title = button.titleLabel()->frame();
    const auto point = button.redPointView()->frame();
    // Other pages get 9 x 9. The offset from the title is the same for both sizes.
    EXPECT_EQ(point.size, kit::Size(7, 7));
    // Beside the title's end, never over its text.
    EXPECT_DOUBLE_EQ(point.x(), title.maxX() + 1);
    EXPECT_DOUBLE_EQ(point.y(), title.midY() - 12);

    post(LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, kCommunityPage);
    EXPECT_EQ(button.redPointView(), nullptr);
}

TEST_F(RedPointTest, PointsSitBesideTheTitleAndInsideTheSegment)
{
    struct Case {
        const char* name;
        std::vector<std::string> titles;
        double width;
        const char* code;
        // False for a title so wide that the point cannot stand beside it and still fit in the
        // segment. Staying inside the segment comes first, so the point may then cover part of the
        // title.
        bool roomBesideTitle;
    };
    const std::vector<Case> cases = {
        {"two characters in a wide segment", {"任务", "培训班", "资讯"}, 300, kJobPage, true},
        {"three characters in a narrow segment", {"培训班", "任务", "资讯"}, 210, kJobPage, true},
        {"community topic page", {"我参与的", "新话题", "热门"}, 300, kCommunityPage, true},
        {"a title that nearly fills its segment", {"安全生产月", "任务", "资讯"}, 210, kJobPage, false},
    };
    // Widths of 300 and 210 give segments of 100 and 70. The point has to fit into what is left to
    // the right of a centred title, which gets scarce with five characters in 70 points.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the control gets its frame, as that is when it looks for records.
        storeRecord(c.code, "1");
        auto control = LumoPlatSegmentedControl::initWithItems(c.titles, {c.code, kColumnPage, kUnknownPage});
        control->setFrame({0, 20, c.width, 40});
        holder_->view()->addSubview(control);
        settle();
        const auto& button = *control->platButtons()[0];
        ASSERT_NE(button.redPointView(), nullptr);
        const auto title = button.titleLabel()->frame();
        const auto point = button.redPointView()->frame();
        if (c.roomBesideTitle) {
            EXPECT_GE(point.minX(), title.maxX()) << "the point covers the title's last character";
        }
        EXPECT_LT(point.minY(), title.midY()) << "the point stands at the title's top";
        EXPECT_LE(point.maxX(), button.bounds().size.width) << "the segment clips the point";
        control->removeFromSuperview();
        // Several cases use the same page, so its records are deleted to let each case start with
        // just its own.
        LumoCacheDatabase::shareInstance().deleteAllKindRowWithKey(c.code);
    }
}

// --- The badge ---------------------------------------------------------------------------------

TEST_F(RedPointTest, BadgeFadesInAndShowsItsAmount)
{
    auto plain = LumoNotificationRedPointView::initWithSize({9, 9});
    holder_->view()->addSubview(plain);
    // Counts as displayed only once the fade-in is over, not as soon as it has been added.
    EXPECT_FALSE(plain->isDisplay());
    // Made without an amount, the badge has no label at all. Code that uses the label has to check
    // for null.
    EXPECT_EQ(plain->amountLabel(), nullptr);
    EXPECT_EQ(plain->pointView()->backgroundColor(), Color::rgb(254, 60, 46));
    // 0.31 seconds is long enough for a fade to finish; the tests below use it in the same way.
    advance(0.31);
    EXPECT_TRUE(plain->isDisplay());
    EXPECT_DOUBLE_EQ(plain->pointView()->alpha(), 1);
    plain->setAmount(3); // no label: stored only
    EXPECT_EQ(plain->amount(), 3);

    struct Case {
        long made;
        std::string shown;
    };
    // A badge made with zero or a negative amount still has a label, but an empty one. Only a
    // positive amount is written out.
    for (const Case& c : {Case{0, ""}, Case{-2, ""}, Case{5, "5"}}) {
        auto badge = LumoNotificationRedPointView::initWithSize({16, 16}, c.made);
        ASSERT_NE(badge->amountLabel(), nullptr);
        EXPECT_EQ(badge->amountLabel()->text(), c.shown) << c.made;
    }
    auto zero = LumoNotificationRedPointView::initWithSize({16, 16}, 0);
    // Setting the amount later does not hide zero, unlike making the badge with it: the same 0 now
    // shows as text.
    zero->setAmount(0);
    EXPECT_EQ(zero->amountLabel()->text(), "0");
    zero->setTextColor(Color::black());
    zero->setFont(12);
    EXPECT_EQ(zero->amountLabel()->textColor(), Color::black());
    EXPECT_DOUBLE_EQ(zero->amountLabel()->font().pointSize(), 12);
}

TEST_F(RedPointTest, BadgeRemovedDuringItsFadeInFadesOut)
{
    auto badge = LumoNotificationRedPointView::initWithSize({9, 9});
    holder_->view()->addSubview(badge);
    // Stops part way through the fade-in, so that the removal has to overtake a running animation.
    // The end of the fade-in must not mark the badge as displayed again afterwards.
    advance(0.1);
    badge->removeRedPoint();
    advance(0.31);
    // The badge leaves its parent by itself. The test still holds a reference, which is why its
    // state can be read after that.
    EXPECT_EQ(badge->superview(), nullptr);
    EXPECT_FALSE(badge->isDisplay());
    EXPECT_EQ(badge->pointView(), nullptr);
}

// --- Tab badges --------------------------------------------------------------------------------

class TabBadgeTest : public RedPointTest {
protected:
    void SetUp() override
    {
        RedPointTest::SetUp();
        bar_ = std::make_shared<kit::TabBar>();
        // The bar is given plain pointers, so the items themselves are members of the fixture and
        // not locals of this function.
        std::vector<kit::TabBarItem*> items;
        for (auto& item : items_)
            items.push_back(&item);
        bar_->setItems(items);
        // 519 + 49 = 568 puts the bar at the bottom of the screen. Five items across 320 points
        // are 64 wide each, which the expected badge positions build on.
        bar_->setFrame({0, 519, 320, 49});
        holder_->view()->addSubview(bar_);
        settle();
    }

    // Finds a badge by its tag, the base plus the item index. The result is null when there is no
    // such view or when it is of another type, so the tests use it to ask whether a badge is
    // there.
    LumoNotificationRedPointView* badge(long index)
    {
        return dynamic_cast<LumoNotificationRedPointView*>(bar_->viewWithTag(UITabBarRedPoint::kBadgeTagBase + static_cast<int>(index)));
    }

    std::array<kit::TabBarItem, 5> items_;
    std::shared_ptr<kit::TabBar> bar_;
};

TEST_F(TabBadgeTest, BadgesSitAtTheTopRightOfTheirItemAndFadeOutOnRemoval)
{
    UITabBarRedPoint::drawRedPointWithItemIndex(*bar_, 0);
    UITabBarRedPoint::drawRedPointWithItemIndex(*bar_, 4);
    // The five items have indexes 0 to 4, so this call and the next must draw nothing. The count
    // of two badges below confirms it.
    UITabBarRedPoint::drawRedPointWithItemIndex(*bar_, 5);
    UITabBarRedPoint::drawRedPointWithItemIndex(*bar_, -1);
    ASSERT_NE(badge(0), nullptr);
    ASSERT_NE(badge(4), nullptr);
    // Each badge starts 3 right of its item's middle. Item 0 has its middle at 32, giving 35; item
    // 4 spans 256 to 320 with its middle at 288, giving 291.
    EXPECT_EQ(badge(0)->frame(), kit::Rect(35, 8, 9, 9));
    EXPECT_EQ(badge(4)->frame(), kit::Rect(291, 8, 9, 9));
    EXPECT_DOUBLE_EQ(badge(0)->layer().cornerRadius(), 4.5);
    EXPECT_EQ(badgesIn(*bar_).size(), 2u);
    EXPECT_TRUE(UITabBarRedPoint::checkItemsRedPointWithIndex(*bar_, 0));
    EXPECT_FALSE(UITabBarRedPoint::checkItemsRedPointWithIndex(*bar_, 1));
    // An index past the last item reads as already having a badge, although none was drawn for it.
    // A true result therefore does not prove that a badge exists.
    EXPECT_TRUE(UITabBarRedPoint::checkItemsRedPointWithIndex(*bar_, 5));

    // Drawing again keeps one badge.
    advance(0.31);
    UITabBarRedPoint::drawRedPointWithItemIndex(*bar_, 0);
    EXPECT_EQ(badgesIn(*bar_).size(), 2u);

    // The two calls are different ways to remove a badge, and both must fade it out and take it
    // away.
    UITabBarRedPoint::removeBadgeOnItemIndex(*bar_, 0);
    UITabBarRedPoint::hideBadgeOnItemIndex(*bar_, 4);
    ASSERT_NE(badge(0), nullptr); // still fading out
    // The alpha already has its final value when the fade-out starts, while the view stays until
    // the end. Finding the badge in the bar is thus no sign that it will remain.
    EXPECT_DOUBLE_EQ(badge(0)->pointView()->alpha(), 0);
    advance(0.31);
    EXPECT_EQ(badge(0), nullptr);
    EXPECT_EQ(badge(4), nullptr);
    EXPECT_FALSE(UITabBarRedPoint::checkItemsRedPointWithIndex(*bar_, 0));
}

TEST_F(TabBadgeTest, ItemEndsInTheStateLastAskedForWhileItsBadgeFades)
{
    // Asked for during the fade-out: shown once the fade-out ends.
    UITabBarRedPoint::drawRedPointWithItemIndex(*bar_, 1);
    advance(0.31);
    UITabBarRedPoint::removeBadgeOnItemIndex(*bar_, 1);
    advance(0.1);
    // The old badge is still in the bar at this moment. The request must be remembered and not
    // dropped because a badge seems to be there.
    UITabBarRedPoint::drawRedPointWithItemIndex(*bar_, 1);
    // Together with the 0.1 before, 0.35 seconds have passed since the removal, so the fade-out is
    // over and the new badge has begun to fade in. The next 0.31 let that finish.
    advance(0.25);
    ASSERT_NE(badge(1), nullptr);
    advance(0.31);
    ASSERT_NE(badge(1), nullptr);
    EXPECT_TRUE(badge(1)->isDisplay());
    EXPECT_DOUBLE_EQ(badge(1)->pointView()->alpha(), 1);
    // One badge only: the faded one is gone and was not left beneath its successor.
    EXPECT_EQ(badgesIn(*bar_).size(), 1u);

    // Asked for, then removed again, during one fade-out: gone.
    UITabBarRedPoint::removeBadgeOnItemIndex(*bar_, 1);
    advance(0.1);
    UITabBarRedPoint::drawRedPointWithItemIndex(*bar_, 1);
    // Takes back the request made just before it. Were that request still remembered, a new badge
    // would appear once the fade-out ends.
    UITabBarRedPoint::removeBadgeOnItemIndex(*bar_, 1);
    advance(0.31);
    EXPECT_EQ(badge(1), nullptr);

    // Removed during its fade-in: gone.
    UITabBarRedPoint::drawRedPointWithItemIndex(*bar_, 2);
    advance(0.1);
    UITabBarRedPoint::removeBadgeOnItemIndex(*bar_, 2);
    // Long enough for two fades one after the other, so the check holds whether the fade-in is cut
    // short or runs to its end before the fade-out.
    advance(0.61);
    EXPECT_EQ(badge(2), nullptr);
}

} // namespace
