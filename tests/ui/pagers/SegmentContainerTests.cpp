/*
 * Checks two containers that show several pages under a segment strip: one swaps a single child
 * page in place, the other lays its pages side by side in a paging scroll view. The small page
 * classes are registered by name in SetUp, which has to come first because pages are given by
 * class name and made from the registry. The container tests build a page list, show the container
 * through showInStack and read frames, child lists and the selection. The lists also name an
 * unregistered class, so leaving out an unusable page is covered too.
 */
#include "ui/lists/LumoTableViewPage.h"
#include "ui/pagers/LumoBaseSegmentViewController.h"
#include "ui/pagers/LumoBaseSlideViewController.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/pagers/LumoViewControllerConfig.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/IndicatorSegmentedControl.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace kit::testing;
using foundation::Json;
using graphics::Color;
using ::testing::ElementsAre;

namespace {

// A page with a table, counting how often it is told about its parent.
class ContainerTablePage : public kit::ViewController, public foundation::Object, public LumoTableViewPage {
    // The name given here is the string the page records look the class up by.
    LUMO_OBJECT(ContainerTablePage)
public:
    void loadView() override
    {
        kit::ViewController::loadView();
        table_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
        view()->addSubview(table_);
    }
    // Null until the view has loaded, because loadView makes the table.
    kit::TableView* pageTableView() const override { return table_.get(); }
    // A null parent means removal and adds 0, so the counters tell how often the page was added:
    // adding it and taking it out again gives 1.
    void willMoveToParentViewController(kit::ViewController* parent) override { willMoves += parent != nullptr; }
    void didMoveToParentViewController(kit::ViewController* parent) override { didMoves += parent != nullptr; }

    int willMoves = 0;
    int didMoves = 0;

private:
    std::shared_ptr<kit::TableView> table_;
};

// A page with a settable property, as the teacher detail pages have.
class ContainerTeacherPage : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(ContainerTeacherPage)
public:
    // A text, so the JSON number 42 arrives as "42".
    foundation::Text teacherId;
};
// Makes the field visible to reflection, which is how a parameter key finds the property of the
// same name. Without it the page would take no parameters, like ContainerPlainPage. The macro
// belongs in the namespace of the class.
BOOST_DESCRIBE_STRUCT(ContainerTeacherPage, (), (teacherId))

// A page that is a screen of the registry but declares no properties.
class ContainerPlainPage : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(ContainerPlainPage)
};

// A registered class that is not a screen.
struct ContainerNotAScreen : foundation::Object {
    // Found by name like the pages, but not a view controller, so a page record made with it must
    // stay without a screen.
    LUMO_OBJECT(ContainerNotAScreen)
};

// A derived slide screen, as the teacher detail screen is: it gives the strip its height.
class TeacherDetail : public LumoBaseSlideViewController {
public:
    using LumoBaseSlideViewController::LumoBaseSlideViewController;
    void viewDidLoad() override
    {
        // The base goes first, since the strip has to exist before its height can be set.
        LumoBaseSlideViewController::viewDidLoad();
        UIViewFrame::setHeight(*segmentedControl(), 44);
        // Places the strip and the pager again with the new strip height: a header of 0 puts the
        // strip at y 0 and the pager at y 44.
        setHeaderHeight(0);
    }
    void clickSegmentrdControl(kit::IndicatorSegmentedControl& control) override
    {
        // Noted before the base reacts, so that repeated selections of the same page are counted
        // too.
        clicks.push_back(control.selectedSegmentIndex());
        LumoBaseSlideViewController::clickSegmentrdControl(control);
    }
    std::vector<long> clicks;
};

class SegmentContainerTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        foundation::registerClasses<ContainerTablePage, ContainerTeacherPage, ContainerPlainPage, ContainerNotAScreen>();
    }

    // Shows the container as the root of a stack, or pushed above another screen.
    std::shared_ptr<kit::NavigationController> showInStack(
        std::shared_ptr<kit::ViewController> container, bool pushed)
    {
        // An empty screen goes below a pushed container. `container` is taken as the base pointer
        // type so that both branches of the choice have one type.
        auto navigation = std::make_shared<kit::NavigationController>(
            pushed ? std::make_shared<kit::ViewController>() : container);
        show(navigation, {320, 568});
        if (pushed) {
            navigation->pushViewController(container, false);
            settle();
        }
        return navigation;
    }

    static ContainerTablePage& tablePage(const std::shared_ptr<kit::ViewController>& page)
    {
        // A cast to a reference throws if the page is of another class, so a wrong page fails the
        // test at this point.
        return dynamic_cast<ContainerTablePage&>(*page);
    }
};

// Four records, of which three give a page. The lost one stands second, so that "B" has to move up
// to segment 1. Each call makes new screens, because a record holds the screen made for it.
std::vector<LumoViewControllerConfig> threeTablePages()
{
    return {LumoViewControllerConfig::configWithClassName("ContainerTablePage", "A"),
        LumoViewControllerConfig::configWithClassName("NoSuchPage", "Lost"),
        LumoViewControllerConfig::configWithClassName("ContainerTablePage", "B"),
        LumoViewControllerConfig::configWithClassName("ContainerTablePage", "C")};
}

TEST_F(SegmentContainerTest, PageRecordsMakeTheirScreensAndSetKnownParameters)
{
    const Json params{{"teacherId", 42}, {"nickname", "x"}};
    const auto teacher = LumoViewControllerConfig::configWithClassName("ContainerTeacherPage", "T", params);
    ASSERT_TRUE(teacher.viewController);
    EXPECT_EQ(dynamic_cast<ContainerTeacherPage&>(*teacher.viewController).teacherId.str(), "42");
    EXPECT_EQ(teacher.title, "T");

    // A page without that property takes nothing and stays whole.
    const auto plain = LumoViewControllerConfig::configWithClassName("ContainerPlainPage", "P", params);
    ASSERT_TRUE(plain.viewController);
    EXPECT_EQ(LumoPageFactory::setParams(*plain.viewController, params), 0);

    // The record itself is still returned; it just holds no screen.
    EXPECT_FALSE(LumoViewControllerConfig::configWithClassName("NoSuchPage", "X").viewController);
    EXPECT_FALSE(LumoViewControllerConfig::configWithClassName("ContainerNotAScreen", "X").viewController)
        << "only screens become pages";
}

TEST_F(SegmentContainerTest, SegmentContainerPageHeightsFollowTheStack)
{
    struct Case {
        bool pushed;
        double height;
    };
    // On the 568 high screen a pushed container has 568 - 64 = 504 below the navigation bar, and
    // taking off the 56 of the header strip gives 448. As a tab's root it loses 49 more to the tab
    // bar: 399.
    for (const Case c : {Case{false, 399}, Case{true, 448}}) {
        auto container = LumoBaseSegmentViewController::initWithConfigs(threeTablePages());
        showInStack(container, c.pushed);
        ASSERT_EQ(container->viewControllers().size(), 3u);
        EXPECT_EQ(container->pageHeight(), c.height) << (c.pushed ? "pushed" : "tab root");
        for (const auto& page : container->viewControllers()) {
            EXPECT_EQ(page->view()->frame().height(), c.height);
            EXPECT_EQ(tablePage(page).pageTableView()->frame().height(), c.height);
        }
    }
}

TEST_F(SegmentContainerTest, SegmentContainerHeaderStrip)
{
    auto container = LumoBaseSegmentViewController::initWithConfigs(threeTablePages());
    showInStack(container, true);

    const auto& control = container->segmentedControl();
    // Three segments of 88 make 264, which leaves (320 - 264) / 2 = 28 on either side.
    EXPECT_EQ(control->frame(), kit::Rect(28, 12, 264, 32)) << "88 a segment, centred at y 28";
    EXPECT_THAT(container->segmentedItems(), ElementsAre("A", "B", "C")) << "a record without a screen has no segment";
    EXPECT_EQ(control->titleForSegment(1), "B");
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    EXPECT_EQ(control->tintColor(), LumoKitStyle::themeColor());

    const auto lines = findAllOf<LumoLineView>(container->view().get());
    ASSERT_EQ(lines.size(), 1u);
    // The line ends at 55.5 + 0.5 = 56, where the page below begins.
    EXPECT_EQ(lines[0]->frame(), kit::Rect(0, 55.5, 320, 0.5));
    EXPECT_EQ(lines[0]->backgroundColor(), Color::rgb(220, 220, 220));

    const auto& first = container->viewControllers().front();
    EXPECT_EQ(container->currentViewController(), first);
    EXPECT_EQ(first->view()->frame().origin, kit::Point(0, 56));
    EXPECT_EQ(first->view()->superview(), container->view().get());
}

// The first page used to be added as a child a second time when the view loaded.
TEST_F(SegmentContainerTest, SegmentContainerAddsTheFirstPageOnce)
{
    auto container = LumoBaseSegmentViewController::initWithConfigs(threeTablePages());
    showInStack(container, true);
    const auto& first = container->viewControllers().front();
    const auto& children = container->childViewControllers();
    // The child list alone could hide a second add, so the page's own counters are checked too.
    EXPECT_EQ(std::count(children.begin(), children.end(), first), 1);
    EXPECT_EQ(tablePage(first).willMoves, 1);
    EXPECT_EQ(tablePage(first).didMoves, 1);
}

TEST_F(SegmentContainerTest, SegmentContainerSwapsThePageInPlace)
{
    auto container = LumoBaseSegmentViewController::initWithConfigs(threeTablePages());
    showInStack(container, true);
    const auto pages = container->viewControllers();

    ASSERT_TRUE(tapText("C"));
    EXPECT_EQ(container->currentViewController(), pages[2]);
    EXPECT_EQ(pages[2]->view()->superview(), container->view().get());
    EXPECT_EQ(pages[2]->view()->frame().origin, kit::Point(0, 56));
    EXPECT_EQ(pages[0]->view()->superview(), nullptr);
    EXPECT_EQ(pages[0]->parentViewController(), nullptr);
    EXPECT_EQ(pages[2]->parentViewController(), container.get());
    EXPECT_EQ(tablePage(pages[2]).didMoves, 1);

    ASSERT_TRUE(tapText("A"));
    EXPECT_EQ(container->currentViewController(), pages[0]);
    EXPECT_EQ(pages[0]->parentViewController(), container.get());
    EXPECT_EQ(pages[2]->view()->superview(), nullptr);
    // Pages stay with the container while they are not shown.
    EXPECT_EQ(container->viewControllers().size(), 3u);
}

TEST_F(SegmentContainerTest, SegmentContainerWithoutUsablePages)
{
    auto container = LumoBaseSegmentViewController::initWithConfigs(
        {LumoViewControllerConfig::configWithClassName("NoSuchPage", "X")});
    showInStack(container, true);
    EXPECT_EQ(container->segmentedControl()->numberOfSegments(), 0);
    EXPECT_FALSE(container->currentViewController());
}

// The slide container takes plain JSON records and makes the screens itself. The unregistered name
// stands third, so "Three" becomes page 2. "unknownKey" has no property on the teacher page and
// must not keep "teacherId" from being set.
Json slidePages()
{
    return Json::array({LumoBaseSlideViewController::pageConfig("ContainerTablePage", "One"),
        LumoBaseSlideViewController::pageConfig(
            "ContainerTeacherPage", "Two", {{"teacherId", "t-7"}, {"unknownKey", 1}}),
        LumoBaseSlideViewController::pageConfig("NoSuchPage", "Lost"),
        LumoBaseSlideViewController::pageConfig("ContainerTablePage", "Three")});
}

TEST_F(SegmentContainerTest, SlideContainerBuildsPagesAndStrip)
{
    auto container = std::make_shared<TeacherDetail>(slidePages());
    showInStack(container, true);

    EXPECT_THAT(container->segmentedItems(), ElementsAre("One", "Two", "Three"));
    const auto& pages = container->viewControllers();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(dynamic_cast<ContainerTeacherPage&>(*pages[1]).teacherId.str(), "t-7") << "set through Params";
    EXPECT_EQ(container->currentViewController(), pages[0]);

    const auto& control = container->segmentedControl();
    EXPECT_EQ(control->frame(), kit::Rect(0, 0, 320, 44));
    EXPECT_EQ(control->backgroundColor(), LumoKitStyle::themeColor());
    EXPECT_EQ(control->selectionStyle(), kit::IndicatorSegmentedControl::SelectionStyle::Box);
    EXPECT_EQ(control->selectionIndicatorLocation(), kit::IndicatorSegmentedControl::SelectionIndicatorLocation::None);
    EXPECT_EQ(control->selectionIndicatorHeight(), 0);
    EXPECT_EQ(control->selectionIndicatorColor(), Color::white());
    EXPECT_FALSE(control->shouldAnimateUserSelection());
    EXPECT_EQ(control->titleLabel(0)->textColor(), Color::white());
    EXPECT_EQ(control->titleLabel(0)->font(), graphics::Font::system(16));
    EXPECT_EQ(control->selectionIndicatorBoxFrame(), kit::Rect(0, 0, 320.0 / 3, 44));

    const auto& pager = container->scrollView();
    // Under the 44 strip there remain 568 - 64 - 44 = 460; three pages of 320 make the content 960
    // wide.
    EXPECT_EQ(pager->frame(), kit::Rect(0, 44, 320, 460));
    EXPECT_EQ(pager->contentSize(), kit::Size(960, 460));
    EXPECT_TRUE(pager->isPagingEnabled());
    // The pager leaves scrolling to the top to the table of the page on show.
    EXPECT_FALSE(pager->scrollsToTop());
    EXPECT_EQ(pages[2]->view()->frame().x(), 640);
    EXPECT_EQ(tablePage(pages[2]).pageTableView()->frame().height(), 460);
    EXPECT_EQ(tablePage(pages[2]).didMoves, 1);
}

TEST_F(SegmentContainerTest, SlideContainerHeaderHeightMovesStripAndPager)
{
    auto container = std::make_shared<TeacherDetail>(slidePages());
    showInStack(container, true);

    // The strip moves to y 200 and the pager to 200 + 44 = 244, which leaves 504 - 244 = 260 for
    // the pages and their tables.
    container->setHeaderHeight(200);
    EXPECT_EQ(container->segmentedControl()->frame(), kit::Rect(0, 200, 320, 44));
    EXPECT_EQ(container->scrollView()->frame(), kit::Rect(0, 244, 320, 260));
    EXPECT_EQ(container->scrollView()->contentSize(), kit::Size(960, 260));
    for (const auto& page : container->viewControllers())
        EXPECT_EQ(page->view()->frame().height(), 260);
    EXPECT_EQ(tablePage(container->viewControllers()[0]).pageTableView()->frame().height(), 260);
}

TEST_F(SegmentContainerTest, SlideContainerFollowsTapsAndSwipes)
{
    auto container = std::make_shared<TeacherDetail>(slidePages());
    showInStack(container, true);
    const auto pages = container->viewControllers();
    auto& pager = *container->scrollView();

    ASSERT_TRUE(tapText("Three"));
    // Gives the scroll animation time to finish before the offset is read.
    advance(1);
    EXPECT_EQ(pager.contentOffset(), kit::Point(640, 0));
    EXPECT_EQ(container->currentViewController(), pages[2]);
    EXPECT_TRUE(tablePage(pages[2]).pageTableView()->scrollsToTop());
    EXPECT_FALSE(tablePage(pages[0]).pageTableView()->scrollsToTop());

    // The point is the content offset to drag to. Released at 350, the pager settles on the
    // nearest multiple of 320, which is page 1.
    dragTo(pager, {350, 0});
    advance(1);
    EXPECT_EQ(pager.contentOffset(), kit::Point(320, 0));
    EXPECT_EQ(container->segmentedControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(container->currentViewController(), pages[1]);

    // A swipe that comes back to the page shown selects it again.
    container->clicks.clear();
    // 300 is also nearest to 320, so the page stays the same while the click method still runs
    // once.
    dragTo(pager, {300, 0});
    advance(1);
    EXPECT_EQ(pager.contentOffset(), kit::Point(320, 0));
    EXPECT_THAT(container->clicks, ElementsAre(1));
}

TEST_F(SegmentContainerTest, SlideContainerBackReturnsToTheFirstPageAndPops)
{
    auto container = std::make_shared<TeacherDetail>(slidePages());
    auto navigation = showInStack(container, true);
    container->gotoPageIndex(2);
    advance(1);
    ASSERT_EQ(container->scrollView()->contentOffset(), kit::Point(640, 0));

    auto back = std::make_shared<kit::Button>();
    container->clickBackBarButtonItem(*back);
    // Read before time advances, so the jump to page 0 cannot be an animated one; the pop gets its
    // second below and leaves the screen underneath.
    EXPECT_EQ(container->scrollView()->contentOffset(), kit::Point(0, 0)) << "at once";
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(SegmentContainerTest, SlideContainerWithoutUsablePages)
{
    auto container =
        std::make_shared<TeacherDetail>(Json::array({LumoBaseSlideViewController::pageConfig("NoSuchPage", "X")}));
    showInStack(container, true);
    EXPECT_FALSE(container->currentViewController());
    EXPECT_EQ(container->scrollView()->contentSize().width, 0);
    // Index 0 is past the end of an empty list, so this must change nothing.
    container->gotoPageIndex(0);
    EXPECT_FALSE(container->currentViewController());
}

} // namespace
