// The load-more footer on a table of its own: texts through the states, the threshold below the
// content, the handler's delay, insets while loading and after, disarming and removal.
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "platform/kit/Animation.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/KitTest.h"

#include "tests/ui/refresh/RefreshTestSupport.h"

#include <gmock/gmock.h>

using namespace kit::testing;
using refreshtest::Finger;
using refreshtest::ListScreen;

namespace {

// The tests compare whole strings, so the leading spaces of the loading text count as part of it.
constexpr const char* kPullUp = "上拉显示更多内容";
constexpr const char* kRelease = "释放显示更多内容";
constexpr const char* kLoading = "       正在加载中...";
constexpr const char* kNoMore = "没有更多内容";
constexpr const char* kNoContent = "暂无任何内容";

// A test calls open() first: footer(), label() and threshold() go through the table and the footer
// that open() creates.
class RefreshFooterTest : public KitTest {
protected:
    // A list of `rows` rows of 44 points on a screen of the size, with the footer installed and
    // shown as the list screen shows it.
    void open(long rows, kit::Size screenSize = {320, 568}, kit::EdgeInsets insets = {})
    {
        // A further open() in the same test replaces the screen and its table but leaves
        // handlerTimes alone, so tests that open in a loop and count calls clear the list
        // themselves.
        screen = std::make_shared<ListScreen>(rows);
        show(screen, screenSize);
        // The insets are in place before the footer is installed, so the bottom one is the B0 that
        // originalBottomInset() reports. The threshold cases check this with insets of 49 and 20.
        table().setContentInset(insets);
        UIScrollViewLumoPushToRefresh::addPushToRefreshWithActionHandler(table(), [this] {
            handlerTimes.push_back(foundation::Clock::monotonic());
        });
        // A newly installed footer starts hidden; the installation test checks this on a second
        // list.
        footer()->footerView()->setHidden(false);
        settle();
    }

    kit::TableView& table() { return *screen->table; }
    std::shared_ptr<LumoPushToRefreshView> footer() { return UIScrollViewLumoPushToRefresh::pushToRefreshView(table()); }
    std::string label() { return footer()->footerViewLabel()->text(); }
    // The offset beyond which a drag triggers: max(C - V, 0) + 34 + B0.
    double threshold()
    {
        const double C = table().contentSize().height, V = table().bounds().height();
        return std::max(C - V, 0.0) + LumoPushToRefreshView::kHeight + footer()->originalBottomInset();
    }
    // Pulls the list up past the threshold and lets go: the footer is loading.
    double pullAndRelease()
    {
        Finger finger(table());
        // The finger must be down when the offset changes: crossing the threshold under it gives
        // state 1, and lifting it then gives state 2.
        table().setContentOffset({0, threshold() + 20});
        return finger.lift();
    }

    std::shared_ptr<ListScreen> screen;
    // One monotonic time for each call of the handler, so the size counts the calls and the values
    // give their delay.
    std::vector<double> handlerTimes;
};

TEST_F(RefreshFooterTest, InstallationMakesTheVisibleFooterTheTablesFooter)
{
    open(20);
    auto bar = footer();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(table().tableFooterView(), bar->footerView());
    EXPECT_EQ(bar->footerView()->frame().size, kit::Size(320, 55));
    EXPECT_EQ(table().contentSize().height, 20 * 44 + 55) << "the footer counts in the content";
    EXPECT_EQ(bar->frame(), kit::Rect(0, 20 * 44 + 55, 320, 34)) << "just below the content";
    EXPECT_EQ(bar->footerViewLabel()->tag(), 4836);
    EXPECT_FALSE(bar->footerViewLine()->isHidden());
    EXPECT_TRUE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(table()));
    EXPECT_TRUE(bar->isObserving());

    // Without the line, and hidden until the list screen shows it.
    auto other = std::make_shared<ListScreen>(3);
    // Three rows do not fill 667 points, so here the observer's position comes from the screen
    // height and not from the content.
    show(other, {375, 667});
    UIScrollViewLumoPushToRefresh::addPushToRefreshWithActionHandler(*other->table, [] {}, false);
    auto second = UIScrollViewLumoPushToRefresh::pushToRefreshView(*other->table);
    settle();
    EXPECT_TRUE(second->footerViewLine()->isHidden());
    EXPECT_TRUE(second->footerView()->isHidden());
    EXPECT_EQ(second->footerView()->frame().width(), 375);
    EXPECT_EQ(second->frame().y(), 667) << "below a short list: at the bottom of the screen";
}

TEST_F(RefreshFooterTest, TextsAndSpinnerFollowAPullAndALoad)
{
    // The threshold is 401 here, so the offsets below are 411 (state 1), 400 (back to state 0) and
    // 411 again before the release.
    open(20);
    auto bar = footer();
    EXPECT_EQ(label(), kPullUp);
    {
        Finger finger(table());
        table().setContentOffset({0, threshold() + 10});
        EXPECT_EQ(bar->state(), 1u);
        EXPECT_EQ(label(), kRelease);
        table().setContentOffset({0, threshold() - 1});
        EXPECT_EQ(bar->state(), 0u) << "pulling back before letting go cancels";
        EXPECT_EQ(label(), kPullUp);
        table().setContentOffset({0, threshold() + 10});
        const double released = finger.lift();
        EXPECT_EQ(bar->state(), 2u);
        EXPECT_EQ(label(), kLoading);
        EXPECT_TRUE(bar->activityIndicatorView()->isAnimating());
        EXPECT_FALSE(bar->activityIndicatorView()->isHidden());

        // The handler is due at 0.5 s: nothing may have happened at 0.45 s, and one call must have
        // been made by 0.55 s.
        advance(0.45);
        EXPECT_TRUE(handlerTimes.empty());
        advance(0.1);
        ASSERT_EQ(handlerTimes.size(), 1u);
        // The tolerance is one frame at 60 Hz plus a little for rounding.
        EXPECT_NEAR(handlerTimes[0] - released, 0.5, 1.0 / 60 + 1e-6) << "0.5 s after the load began";
    }
    bar->stopAnimating();
    EXPECT_EQ(bar->state(), 0u);
    EXPECT_EQ(label(), kPullUp);
    EXPECT_FALSE(bar->activityIndicatorView()->isAnimating());
    EXPECT_TRUE(bar->activityIndicatorView()->isHidden());
    // Time goes on well past another delay, so a repeated or late second call would show up in the
    // count.
    advance(2);
    EXPECT_EQ(handlerTimes.size(), 1u) << "one release, one call";
}

// One list and screen for the parameterized test. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct ThresholdCase {
    const char* name;
    kit::Size screen;
    long rows;
    double bottomInset;
};

// WithParamInterface adds the parameter to a fixture that already derives from a test class;
// TestWithParam would bring in a second test base.
class RefreshFooterThresholdTest : public RefreshFooterTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(RefreshFooterThresholdTest, TriggersStrictlyBeyondTheThreshold)
{
    const ThresholdCase& c = GetParam();
    open(c.rows, c.screen, {0, 0, c.bottomInset, 0});
    const double C = table().contentSize().height, V = table().bounds().height();
    // Written out with the literal 34 and the case's own inset, so that the fixture's threshold()
    // is checked too. LongListWithInset gives 1375 - 667 + 34 + 49 = 791; ShortListWithInset has
    // 187 points of content on 568, so it gives 0 + 34 + 20 = 54.
    const double expected = std::max(C - V, 0.0) + 34 + c.bottomInset;
    ASSERT_EQ(threshold(), expected);
    if (C < V) {
        EXPECT_EQ(expected, 34 + c.bottomInset) << "a short list: h + B0";
    }

    Finger finger(table());
    // The sums are whole numbers that a double holds exactly, so the test can land precisely on
    // the limit and then pass it by half a point.
    table().setContentOffset({0, expected});
    EXPECT_EQ(footer()->state(), 0u) << "exactly at the threshold";
    table().setContentOffset({0, expected + 0.5});
    EXPECT_EQ(footer()->state(), 1u);
    finger.lift();
    EXPECT_EQ(footer()->state(), 2u);
    advance(0.6);
    EXPECT_EQ(handlerTimes.size(), 1u);
}

// Long and short lists on both screen sizes, with an inset added to one of each, so both branches
// of max(C - V, 0) are covered.
INSTANTIATE_TEST_SUITE_P(Lists, RefreshFooterThresholdTest,
    ::testing::Values(ThresholdCase{"LongList568", {320, 568}, 30, 0}, ThresholdCase{"LongList667", {375, 667}, 30, 0},
        ThresholdCase{"LongListWithInset", {375, 667}, 30, 49}, ThresholdCase{"ShortList568", {320, 568}, 3, 0},
        ThresholdCase{"ShortList667", {375, 667}, 3, 0}, ThresholdCase{"ShortListWithInset", {320, 568}, 3, 20}),
    [](const ::testing::TestParamInfo<ThresholdCase>& param) { return std::string(param.param.name); });

TEST_F(RefreshFooterTest, AUserDragPastTheEndLoadsTheNextPage)
{
    for (const double distance : {20.0, 160.0}) {
        SCOPED_TRACE(distance);
        handlerTimes.clear();
        open(20);
        // This first drag stops at the end of the content, offset 367, which is 34 short of the
        // threshold and so starts no load.
        dragTo(table(), {0, table().maximumContentOffset().y});
        // The rubber band halves a pull beyond the end: 20 points stay short of 34.
        drag(table(), {0, -distance});
        advance(1);
        // A pull of 20 moves the list 10 points past the end, below 34; a pull of 160 moves it 80
        // points, which is enough.
        EXPECT_EQ(handlerTimes.size(), distance > 100 ? 1u : 0u);
    }
}

TEST_F(RefreshFooterTest, ReplacingTheTablesFooterKeepsLoadingMore)
{
    open(20);
    // Observing the pulls does not depend on the footer view being the table's footer.
    // pullAndRelease() reads the content size after this change, so it still aims past the current
    // threshold.
    table().setTableFooterView(nullptr);
    settle();
    pullAndRelease();
    advance(0.6);
    EXPECT_EQ(handlerTimes.size(), 1u);
}

TEST_F(RefreshFooterTest, LoadingInsetsFollowTheListAndAreRestoredAnimatedAtTheEnd)
{
    open(20, {320, 568}, {5, 0, 10, 0});
    pullAndRelease();
    advance(0.3);
    // 10 + 34 = 44; the top inset of 5 stays as it was, since the content is taller than the
    // screen.
    EXPECT_EQ(table().contentInset(), kit::EdgeInsets(5, 0, 44, 0)) << "bottom: B0 + h while loading";

    // Cleared so that the single animation expected below is the one stopAnimating() starts.
    kit::Animator::reset();
    footer()->stopAnimating();
    // The inset already reads as its final value while its animation is still running.
    EXPECT_EQ(table().contentInset(), kit::EdgeInsets(5, 0, 10, 0));
    auto running = kit::Animator::running();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].property, "contentInset");
    EXPECT_DOUBLE_EQ(running[0].duration, 0.3);
}

TEST_F(RefreshFooterTest, AShortListMovesItsTopInsetWhileLoading)
{
    open(3, {320, 568});
    ASSERT_LT(table().contentSize().height, table().bounds().height());
    pullAndRelease();
    advance(0.3);
    // The observer of a short list lies at the bottom of the screen, from 568 to 602. A top inset
    // of -34 makes the list rest at offset 34, which keeps that strip in view.
    EXPECT_EQ(table().contentInset().top, -34);
    footer()->stopAnimating();
    EXPECT_EQ(table().contentInset(), kit::EdgeInsets());
}

// A load that ended (or whose footer was switched off) before the handler's delay is over fetches
// nothing: calling the handler then would load a page for a list that has moved on.
TEST_F(RefreshFooterTest, NoHandlerForALoadEndedWithinTheDelay)
{
    struct Case {
        const char* name;
        std::function<void(kit::TableView&)> end;
    };
    // Three ways to end a load, each applied 0.2 s after the release, before the handler is due at
    // 0.5 s.
    const Case cases[] = {
        {"stopped", [](kit::TableView& t) { UIScrollViewLumoPushToRefresh::pushToRefreshView(t)->stopAnimating(); }},
        {"disarmed", [](kit::TableView& t) { UIScrollViewLumoPushToRefresh::setShowsPushToRefresh(t, false); }},
        {"removed", [](kit::TableView& t) { UIScrollViewLumoPushToRefresh::setIsRemovePushRefreshView(t, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handlerTimes.clear();
        open(20);
        pullAndRelease();
        advance(0.2);
        c.end(table());
        // Runs well past the moment when the handler would have been called.
        advance(1);
        EXPECT_TRUE(handlerTimes.empty());
    }

    // A new load after a stopped one gets exactly one call, 0.5 s after its own release.
    handlerTimes.clear();
    open(20);
    pullAndRelease();
    advance(0.2);
    footer()->stopAnimating();
    advance(0.1);
    // The second release comes about 0.3 s after the first, so a call left over from the stopped
    // load would arrive some 0.2 s into this one. Both the count and the time below would reveal
    // it.
    const double second = pullAndRelease();
    advance(1);
    ASSERT_EQ(handlerTimes.size(), 1u);
    EXPECT_NEAR(handlerTimes[0] - second, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(RefreshFooterTest, DisarmingRestoresTheInsetsAndSaysThereIsNoMore)
{
    for (const bool loading : {false, true}) {
        SCOPED_TRACE(loading ? "loading" : "triggered");
        open(20, {320, 568}, {0, 0, 10, 0});
        {
            // In the triggered pass the finger is still down when the footer is disarmed, so state
            // 1 is left without a release.
            Finger finger(table());
            table().setContentOffset({0, threshold() + 10});
            if (loading) {
                finger.lift();
                advance(0.1);
                // Makes sure that loading has already changed the inset; otherwise finding 10
                // again below would prove nothing.
                ASSERT_NE(table().contentInset().bottom, 10);
            }
            UIScrollViewLumoPushToRefresh::setShowsPushToRefresh(table(), false);
        }
        EXPECT_EQ(table().contentInset(), kit::EdgeInsets(0, 0, 10, 0));
        EXPECT_EQ(label(), kNoMore);
        EXPECT_FALSE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(table()));
        EXPECT_FALSE(footer()->isObserving());
        EXPECT_FALSE(footer()->footerView()->isHidden()) << "the visible footer stays";
    }

    // Disarmed, the list ignores pulls; stopped, the text stays "no more".
    footer()->stopAnimating();
    EXPECT_EQ(label(), kNoMore);
    {
        Finger finger(table());
        table().setContentOffset({0, threshold() + 40});
        EXPECT_EQ(footer()->state(), 0u);
    }
    UIScrollViewLumoPushToRefresh::setShowsPushToRefresh(table(), true);
    EXPECT_EQ(label(), kPullUp);
}

TEST_F(RefreshFooterTest, NoContentShowsInEveryStateWithTheSpinnerStill)
{
    open(20);
    // This data type overrides the text of all the states: pulled, loading, stopped and disarmed
    // are checked in turn.
    footer()->setDataType(LumoPushToRefreshView::kDataTypeNoContent);
    {
        Finger finger(table());
        table().setContentOffset({0, threshold() + 10});
        EXPECT_EQ(label(), kNoContent);
        finger.lift();
    }
    // The load itself still begins; just the text and the spinner differ from a normal one.
    EXPECT_EQ(footer()->state(), 2u);
    EXPECT_EQ(label(), kNoContent);
    EXPECT_FALSE(footer()->activityIndicatorView()->isAnimating());
    footer()->stopAnimating();
    EXPECT_EQ(label(), kNoContent);
    UIScrollViewLumoPushToRefresh::setShowsPushToRefresh(table(), false);
    EXPECT_EQ(label(), kNoContent);

    // The footer is still disarmed here. With the normal data type back, the title change gives
    // the "no more" text again.
    footer()->setDataType(LumoPushToRefreshView::kDataTypeNormal);
    footer()->changeTitleIfNoLoadMoreData();
    EXPECT_EQ(label(), kNoMore);
}

TEST_F(RefreshFooterTest, InstallingTwiceKeepsTheFirstFooterAndHandler)
{
    open(20);
    auto first = footer();
    bool secondCalled = false;
    UIScrollViewLumoPushToRefresh::addPushToRefreshWithActionHandler(table(), [&] { secondCalled = true; });
    EXPECT_EQ(footer(), first);
    // Counts the observers among the subviews, since a second one could be added even if the
    // lookup still returned the first.
    EXPECT_EQ(std::count_if(table().subviews().begin(), table().subviews().end(),
                  [](const auto& v) { return std::dynamic_pointer_cast<LumoPushToRefreshView>(v) != nullptr; }),
        1);
    pullAndRelease();
    advance(0.6);
    EXPECT_EQ(handlerTimes.size(), 1u);
    EXPECT_FALSE(secondCalled);
}

TEST_F(RefreshFooterTest, AFooterThatLeavesItsListStopsObserving)
{
    open(20);
    // Holding the pointer keeps the footer alive after its removal, so its state can still be
    // asked for.
    auto bar = footer();
    bar->removeFromSuperview();
    EXPECT_FALSE(bar->isObserving());
    EXPECT_EQ(UIScrollViewLumoPushToRefresh::pushToRefreshView(table()), nullptr);
    {
        Finger finger(table());
        // A fixed offset far beyond the limit of 401, because threshold() needs the installed
        // footer, which the table no longer returns.
        table().setContentOffset({0, 2000});
        EXPECT_EQ(bar->state(), 0u) << "it hears nothing more";
    }
    // Gives up the test's own reference before the offset, content size and frame change, so a
    // registration left behind on the table would be exercised by these changes.
    bar.reset();
    // The list goes on scrolling and resizing without anyone listening.
    table().setContentOffset({0, 100});
    table().setContentSize({320, 100});
    table().setFrame({0, 0, 320, 400});
    EXPECT_FALSE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(table()));
}

TEST_F(RefreshFooterTest, ALoadFromCodeScrollsTheFooterInAndBackAtTheEnd)
{
    open(20, {320, 568}, {0, 0, 10, 0});
    const double end = table().contentSize().height - table().bounds().height();
    table().setContentOffset({0, end});
    // No finger is involved: the load goes straight to state 2 and is not marked as the user's.
    UIScrollViewLumoPushToRefresh::triggerPushToRefresh(table());
    EXPECT_EQ(footer()->state(), 2u);
    EXPECT_FALSE(footer()->wasTriggeredByUser());
    advance(0.4);
    // 367 + 34 = 401: the list has scrolled by the observer's height, which brings it into view.
    EXPECT_EQ(table().contentOffset().y, end + 34);
    advance(0.2);
    EXPECT_EQ(handlerTimes.size(), 1u);
    footer()->stopAnimating();
    advance(0.4);
    // 367 + 10 = 377, the furthest the list can rest once the loading inset is gone.
    EXPECT_EQ(table().contentOffset().y, end + 10) << "back to the end plus the bottom inset";

    // Starting without the trigger calls no handler.
    footer()->startAnimating();
    advance(1);
    EXPECT_EQ(handlerTimes.size(), 1u);
}

TEST_F(RefreshFooterTest, ANewContentSizeMovesTheObserverBelowIt)
{
    open(20);
    screen->rows = 2;
    table().reloadData();
    settle();
    // Two rows give 2 * 44 + 55 = 143 points, less than the screen's 568, so the screen height
    // decides.
    EXPECT_EQ(footer()->frame(), kit::Rect(0, 568, 320, 34)) << "the larger of content and screen";
    screen->rows = 40;
    table().reloadData();
    settle();
    // Forty rows give 1815 points, more than the screen, so the observer moves back to just below
    // the content.
    EXPECT_EQ(footer()->frame().y(), 40 * 44 + 55);
}

} // namespace
