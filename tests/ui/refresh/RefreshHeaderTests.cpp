// The pull-down header on a table of its own: a refresh from code, the threshold above the
// content, installation rules, a list without a header, the layout and the windmill spinner.
#include "ui/refresh/LumoActivityIndicatorView.h"
#include "ui/refresh/LumoPullToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPullToRefresh.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/KitTest.h"

#include "tests/ui/refresh/RefreshTestSupport.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

using namespace kit::testing;
using refreshtest::Finger;
using refreshtest::ListScreen;

namespace {

// Drives a refresh header on a shown table and reads back its state, title, offset, inset and
// handler times as the clock is advanced. open() builds the screen, sets the inset and installs a
// handler that records when it was called; a test then starts a refresh from code, with a held
// Finger or with a drag, and advances. The states seen are 0 at rest, 1 when pulled past the
// threshold and 2 while loading, and the handler follows half a second after loading starts.
// open() leaves handlerTimes as it is, so a test that opens twice clears it first.
class RefreshHeaderTest : public KitTest {
protected:
    void open(long rows, kit::Size screenSize = {320, 568}, double topInset = 0, std::uint64_t position = 0)
    {
        screen = std::make_shared<ListScreen>(rows);
        show(screen, screenSize);
        table().setContentInset({topInset, 0, 0, 0});
        UIScrollViewLumoPullToRefresh::addPullToRefreshWithActionHandler(
            table(), [this] { handlerTimes.push_back(foundation::Clock::monotonic()); }, position);
        settle();
    }

    // Works only once the screen has been shown, because ListScreen creates its table in
    // viewDidLoad. header() gives null where none is installed, so title() needs a header.
    kit::TableView& table() { return *screen->table; }
    std::shared_ptr<LumoPullToRefreshView> header() { return UIScrollViewLumoPullToRefresh::pullToRefreshView(table()); }
    std::string title() { return header()->titleLabel()->text(); }

    std::shared_ptr<ListScreen> screen;
    std::vector<double> handlerTimes;
};

TEST_F(RefreshHeaderTest, ARefreshFromCodeShowsTheHeaderCallsTheHandlerAndScrollsBack)
{
    for (const double T0 : {0.0, 20.0}) {
        SCOPED_TRACE(T0);
        handlerTimes.clear();
        open(20, {320, 568}, T0);
        ASSERT_EQ(header()->frame(), kit::Rect(0, -60, 320, 60));
        EXPECT_EQ(title(), "下拉刷新");
        // A top inset does not move the offset at the start: with T0 = 20 the table still begins
        // at 0, though it comes back to rest at -20 after the refresh.
        ASSERT_EQ(table().contentOffset().y, 0);

        const double started = foundation::Clock::monotonic();
        UIScrollViewLumoPullToRefresh::triggerPullToRefresh(table());
        // State, title and spinner change within the trigger call itself, before time is advanced.
        EXPECT_EQ(header()->state(), 2u);
        EXPECT_EQ(title(), "加载中...");
        EXPECT_TRUE(header()->activityIndicatorView()->isAnimating());
        advance(0.4);
        EXPECT_EQ(table().contentOffset().y, -60) << "the header shows";
        // The inset follows the distance scrolled, not the full room asked for: with T0 = 20 it is
        // min(60, 80) = 60, the 60 points now showing above the content.
        EXPECT_EQ(table().contentInset().top, std::min(60.0, T0 + 60)) << "the top inset follows while loading";
        // At 0.4 s the scroll has ended but the handler is still to come; the next 0.2 s carry the
        // clock past its 0.5 s delay.
        EXPECT_TRUE(handlerTimes.empty());
        advance(0.2);
        ASSERT_EQ(handlerTimes.size(), 1u);
        EXPECT_NEAR(handlerTimes[0] - started, 0.5, 1e-6);

        header()->stopAnimating();
        EXPECT_EQ(title(), "下拉刷新");
        // The title and the inset are back at once, while the offset needs the time advanced below
        // to scroll back.
        EXPECT_EQ(table().contentInset().top, T0);
        advance(0.4);
        EXPECT_EQ(table().contentOffset().y, -T0) << "back above the content by the top inset";
        EXPECT_TRUE(header()->activityIndicatorView()->isHidden());
    }
}

struct PullCase {
    const char* name;
    kit::Size screen;
    double topInset;
};

class RefreshHeaderPullTest : public RefreshHeaderTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(RefreshHeaderPullTest, TriggersStrictlyBeyondTheHeaderAndLoadsOnRelease)
{
    const PullCase& c = GetParam();
    open(20, c.screen, c.topInset);
    // The inset adds to the pull: under a 64-point bar the threshold is -124 instead of -60.
    const double threshold = -60 - c.topInset;
    double released = 0;
    {
        Finger finger(table());
        table().setContentOffset({0, threshold});
        EXPECT_EQ(header()->state(), 0u) << "exactly at the threshold";
        table().setContentOffset({0, threshold - 0.5});
        EXPECT_EQ(header()->state(), 1u);
        EXPECT_EQ(title(), "松手刷新");
        released = finger.lift();
    }
    EXPECT_EQ(header()->state(), 2u);
    EXPECT_EQ(title(), "加载中...");
    const double y = table().contentOffset().y;
    // After one frame of moving back the inset equals the distance still pulled, capped at the
    // loading inset. With a bar of 64, an offset of -124.5 gives 124 and one of -110 gives 110.
    EXPECT_EQ(table().contentInset().top, std::min(std::max(-y, 0.0), c.topInset + 60));
    advance(0.6);
    ASSERT_EQ(handlerTimes.size(), 1u);
    // The release is noticed in the frame after the finger lifts, so the half second may start up
    // to 1/60 s after the recorded time.
    EXPECT_NEAR(handlerTimes[0] - released, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(header()->wasTriggeredByUser());
}

// The last argument turns the case name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lists, RefreshHeaderPullTest,
    ::testing::Values(PullCase{"Plain568", {320, 568}, 0}, PullCase{"Plain667", {375, 667}, 0},
        PullCase{"UnderABar568", {320, 568}, 64}, PullCase{"UnderABar667", {375, 667}, 64}),
    [](const ::testing::TestParamInfo<PullCase>& param) { return std::string(param.param.name); });

TEST_F(RefreshHeaderTest, AUserPullDownRefreshes)
{
    for (const double distance : {60.0, 200.0}) {
        SCOPED_TRACE(distance);
        handlerTimes.clear();
        open(20);
        // The rubber band shortens a pull beyond the top: 60 points of finger stay short of 60.
        drag(table(), {0, distance});
        advance(1);
        // The second after the drag outlasts the handler's delay, so an empty list for 60 points
        // means no refresh began. Nothing stops the long pull, so its state stays 2.
        EXPECT_EQ(handlerTimes.size(), distance > 100 ? 1u : 0u);
        EXPECT_EQ(header()->state(), distance > 100 ? 2u : 0u);
    }
}

TEST_F(RefreshHeaderTest, InstallationRules)
{
    // Another position adds nothing.
    screen = std::make_shared<ListScreen>(5);
    show(screen);
    UIScrollViewLumoPullToRefresh::addPullToRefreshWithActionHandler(table(), [] {}, 2);
    EXPECT_EQ(header(), nullptr);

    // A second header keeps the first and its handler.
    bool secondCalled = false;
    // Replaces the screen above with a new one, whose table gets its first header here.
    open(20);
    auto first = header();
    UIScrollViewLumoPullToRefresh::addPullToRefreshWithActionHandler(table(), [&] { secondCalled = true; });
    EXPECT_EQ(header(), first);
    UIScrollViewLumoPullToRefresh::triggerPullToRefresh(table());
    advance(0.6);
    EXPECT_EQ(handlerTimes.size(), 1u);
    EXPECT_FALSE(secondCalled);

    // Disarmed, it hides and ignores pulls.
    header()->stopAnimating();
    // The load was stopped first, so the state 0 checked at the end speaks for the ignored pull.
    UIScrollViewLumoPullToRefresh::setShowsPullToRefresh(table(), false);
    EXPECT_FALSE(UIScrollViewLumoPullToRefresh::showsPullToRefresh(table()));
    EXPECT_FALSE(header()->isObserving());
    Finger finger(table());
    // Far past the threshold of -60 with a finger down, which would put an armed header in state
    // 1.
    table().setContentOffset({0, -200});
    EXPECT_EQ(header()->state(), 0u);
}

TEST_F(RefreshHeaderTest, AListWithoutAHeaderIgnoresTheOperations)
{
    screen = std::make_shared<ListScreen>(20);
    show(screen);
    EXPECT_EQ(header(), nullptr);
    EXPECT_FALSE(UIScrollViewLumoPullToRefresh::showsPullToRefresh(table()));
    UIScrollViewLumoPullToRefresh::triggerPullToRefresh(table());
    UIScrollViewLumoPullToRefresh::setShowsPullToRefresh(table(), true);
    // Leaves time for a delayed scroll or handler to show up, so the zero offset below means that
    // nothing was started.
    advance(1);
    EXPECT_EQ(table().contentOffset().y, 0);
    EXPECT_FALSE(UIScrollViewLumoPullToRefresh::showsPullToRefresh(table()));
}

TEST_F(RefreshHeaderTest, BelowTheContentItActsAsTheFooterWithItsOwnHeight)
{
    open(20, {320, 568}, 0, LumoPullToRefreshView::kPositionBottom);
    const double C = table().contentSize().height, V = table().bounds().height();
    EXPECT_EQ(header()->frame().y(), C);
    // The bottom of the visible part must pass the content's end by the header's 60 points. With
    // 20 rows of 44 in a table 568 high, that is 880 - 568 + 60 = 372.
    const double threshold = C - V + 60;
    Finger finger(table());
    table().setContentOffset({0, threshold});
    EXPECT_EQ(header()->state(), 0u);
    table().setContentOffset({0, threshold + 0.5});
    EXPECT_EQ(header()->state(), 1u);
    finger.lift();
    advance(0.6);
    EXPECT_EQ(handlerTimes.size(), 1u);
}

TEST_F(RefreshHeaderTest, TheTitleSitsBesideTheWindmillInTheMiddle)
{
    for (const kit::Size size : {kit::Size{320, 568}, kit::Size{375, 667}}) {
        SCOPED_TRACE(size.width);
        open(20, size);
        const auto& label = *header()->titleLabel();
        const double m = graphics::TextMeasurer::lineWidth("下拉刷新", label.font());
        const double total = m + 25 + 10;
        // Spinner width, gap and title are centred as one block, and the title starts 35 points
        // into it. A title 60 wide in 320 gives a block of 95 and floor(160 - 47.5 + 35) = 147.
        EXPECT_EQ(label.frame().x(), std::floor(size.width / 2 - total / 2 + 35));
        EXPECT_NEAR(label.frame().midY(), 30, 1);
        // The windmill keeps a fixed distance from the middle, whatever the title's width: x = 120
        // on a screen 320 wide.
        EXPECT_EQ(header()->arrow()->center(), kit::Point(size.width / 2 - 40, 30));
        EXPECT_EQ(header()->activityIndicatorView()->center(), header()->arrow()->center());
        EXPECT_EQ(header()->arrow()->bounds().size, kit::Size(20, 20));
    }
}

TEST_F(RefreshHeaderTest, TheSpinnerTurnsHalfATurnEveryHalfSecondUntilStopped)
{
    auto spinner = std::make_shared<LumoActivityIndicatorView>();
    EXPECT_EQ(spinner->frame().size, kit::Size(25, 25));
    EXPECT_EQ(spinner->imageView()->frame(), kit::Rect(2.5, 2.5, 20, 20));
    EXPECT_FALSE(spinner->isHidden()) << "shown, still, until its first stop";
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_TRUE(spinner->hidesWhenStopped());

    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    const auto keys = spinner->imageView()->layer().animationKeys();
    ASSERT_EQ(keys.size(), 1u);
    // The key is taken from the layer instead of being assumed. The pointer is read only before
    // stopAnimating, which removes the animation.
    const auto* spin = spinner->imageView()->layer().animationForKey(keys[0]);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->keyPath, "transform");
    EXPECT_EQ(spin->fromValue, 0);
    EXPECT_EQ(spin->toValue, std::numbers::pi);
    EXPECT_EQ(spin->duration, 0.5);
    // Cumulative repeats build on one another, so the second half turn goes on from pi instead of
    // jumping back to 0.
    EXPECT_TRUE(spin->cumulative);
    advance(3600);
    EXPECT_EQ(spinner->imageView()->layer().animationKeys().size(), 1u) << "it keeps turning";

    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_TRUE(spinner->imageView()->layer().animationKeys().empty());

    // The spinner is still hidden by the stop above, so the last check also needs it to have been
    // shown again by these calls.
    spinner->setHidesWhenStopped(false);
    spinner->startAnimating();
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isHidden());
}

} // namespace
