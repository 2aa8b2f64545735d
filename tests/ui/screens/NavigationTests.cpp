/*
 * Checks the typed bar items and the navigation controller that places them. A type number selects
 * a title or picture and becomes the button's tag; a tap then goes to the item's delegate by type,
 * or, for the back item of type 1, to the screen or to the stack, which pops or dismisses. The
 * stack tests push without animation, settle, and find buttons by tag. The theme tests read pixels
 * from the bar's image or from a snapshot, and because the configuration is shared, the test that
 * sets a theme also clears it.
 */
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/screens/LumoBaseNavigationController.h"
#include "ui/views/LumoKitStyle.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoScreenMetrics.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

using namespace kit::testing;
using graphics::Color;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A screen that hears its bar buttons, and answers the back tap itself when told to.
class NavigationScreen : public kit::ViewController, public LumoBarButtonItemDelegate {
public:
    explicit NavigationScreen(std::string name) { setTitle(std::move(name)); }

    void viewDidLoad() override { view()->setBackgroundColor(Color::white()); }

    // Keeps the types in the order of the taps, so one list shows both which buttons were heard
    // and that none was heard twice.
    void clickBarButtonItem(kit::Button&, unsigned long type) override { types.push_back(type); }
    void clickBackBarButtonItem(kit::Button&) override { ++backs; }
    // The answer decides who handles a back tap: with false the stack pops or dismisses, with true
    // the tap only raises backs and the stack stays as it is.
    bool answersClickBackBarButtonItem() const override { return handlesBack; }

    std::vector<unsigned long> types;
    int backs = 0;
    bool handlesBack = false;
};

// A screen that decides about the swipe back for its stack.
class Gate : public kit::ViewController, public LumoNavigationDelegate {
public:
    bool gestureRecognizerShouldBegin() override { return allow; }
    // Starts as a veto, so a test has to set it to true before the swipe can pop.
    bool allow = false;
};

struct NavigationScreenSize {
    double width;
    double height;
};

// Runs each test at every listed screen size. The helpers tell real buttons from the spaces that
// the type lists put between them.
class NavigationTest : public KitTest, public ::testing::WithParamInterface<NavigationScreenSize> {
protected:
    kit::Size screen() const { return {GetParam().width, GetParam().height}; }

    // The window holds the returned controller as well as the caller. To destroy it, a test must
    // both clear the window's root and drop its own pointer.
    std::shared_ptr<LumoBaseNavigationController> showStack(std::shared_ptr<kit::ViewController> root)
    {
        auto navigation = std::make_shared<LumoBaseNavigationController>(std::move(root));
        show(navigation, screen());
        return navigation;
    }

    // Returns null for a null item and for an item of another class, so callers assert on the
    // result before they use it.
    static std::shared_ptr<kit::Button> buttonOf(const std::shared_ptr<kit::BarButtonItem>& item)
    {
        auto own = std::dynamic_pointer_cast<LumoBarButtonItem>(item);
        return own ? own->button() : nullptr;
    }

    // Besides kind and width, it requires no custom view and tag 0, so an item that carries a
    // type's button cannot pass as a space. The width is compared exactly, and negative widths are
    // valid.
    static bool isSpace(const std::shared_ptr<kit::BarButtonItem>& item, double width)
    {
        return item && item->systemItem() == kit::BarButtonItem::SystemItem::FixedSpace && item->width() == width
            && !item->customView() && item->tag() == 0;
    }
};

TEST_P(NavigationTest, TypeListsGiveASpaceBeforeEachItem)
{
    // No window is shown in this test, so the main screen gets its size directly. The same width
    // bounds the text measurement below.
    kit::Screen::main().setSize(screen());
    auto owner = std::make_shared<NavigationScreen>("A");

    // One type gives two entries, the space at index 0 and the button at index 1. Other tests rely
    // on this when they read the back button from index 1.
    const auto back = LumoBarButtonItem::barButtonItemsWithTypes({1}, owner);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(isSpace(back[0], 0));
    const auto backButton = buttonOf(back[1]);
    ASSERT_TRUE(backButton);
    EXPECT_EQ(backButton->tag(), 1);
    EXPECT_EQ(backButton->frame(), kit::Rect(0, 0, 18, 44));
    EXPECT_TRUE(backButton->imageForState(kit::ControlStates::Normal).samePixels(LumoBundleImage::named("form_back")));
    // The screen has two base classes, so its delegate part need not lie at the object's own
    // address. The cast gives the pointer that the item really holds.
    EXPECT_EQ(std::dynamic_pointer_cast<LumoBarButtonItem>(back[1])->delegate().delegate().get(),
        static_cast<LumoBarButtonItemDelegate*>(owner.get()));

    // Type 5 gives a space of -10 and the button. Type 4 gives its own leading space of -10 and
    // then itself, a space of width 0, which makes four entries.
    const auto cancel = LumoBarButtonItem::barButtonItemsWithTypes({5, 4}, owner);
    ASSERT_EQ(cancel.size(), 4u);
    EXPECT_TRUE(isSpace(cancel[0], -10));
    EXPECT_TRUE(isSpace(cancel[2], -10));
    EXPECT_TRUE(isSpace(cancel[3], 0)) << "type 4 is a plain fixed space";
    const auto cancelButton = buttonOf(cancel[1]);
    ASSERT_TRUE(cancelButton);
    EXPECT_EQ(cancelButton->currentTitle(), "取消");
    EXPECT_EQ(cancelButton->tag(), 5);
    EXPECT_EQ(cancelButton->currentTitleColor(), Color::white());
    EXPECT_EQ(cancelButton->titleLabel()->font(), graphics::Font::system(15));
    // The height is practically unlimited, so only the screen's width could limit the text. The
    // button is the text's width plus 10: a title 30 points wide would give a frame of 40 by 30.
    const double textWidth = graphics::TextMeasurer::boundingSize(
        "取消", graphics::Font::system(15), {screen().width, std::numeric_limits<float>::max()})
                                 .width;
    EXPECT_EQ(cancelButton->frame(), kit::Rect(0, 0, textWidth + 10, 30));

    // A number without an item still leaves its leading space, so the list has one entry of width
    // 0 and not two.
    for (const std::vector<long>& none : {std::vector<long>{3}, std::vector<long>{0}, std::vector<long>{39}}) {
        const auto items = LumoBarButtonItem::barButtonItemsWithTypes(none, owner);
        ASSERT_EQ(items.size(), 1u) << none[0];
        EXPECT_TRUE(isSpace(items[0], 0));
    }
}

// Several types share a look: 15 and 16 have the same title, 17 and 25 the same picture, 35 and 37
// the back arrow. Only the tag tells them apart, so it is checked for every row.
TEST_P(NavigationTest, TheTypeTableGivesEachNumberItsLook)
{
    kit::Screen::main().setSize(screen());
    struct Case {
        unsigned long type;
        const char* text;  // a text item's title, or null
        const char* image; // an image item's picture, or null
    };
    const std::vector<Case> cases = {{2, nullptr, "form_close"}, {6, "确定", nullptr}, {7, "班级介绍", nullptr},
        {13, "发送", nullptr}, {15, "保存", nullptr}, {16, "保存", nullptr}, {17, nullptr, "course_search"},
        {25, nullptr, "course_search"}, {26, "分享", nullptr}, {30, nullptr, "ranking_sorting"},
        {32, "切换图库", nullptr}, {33, nullptr, "btn_scan_bg"}, {34, "签到历史", nullptr}, {35, nullptr, "form_back"},
        {36, "筛选", nullptr}, {37, nullptr, "form_back"}, {38, nullptr, "work_icon_more"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto button = buttonOf(LumoBarButtonItem::initWithType(c.type));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->tag(), int(c.type));
        if (c.text) {
            EXPECT_EQ(button->currentTitle(), c.text);
        }
        if (c.image) {
            // The picture must exist before it is compared, or a missing file on both sides could
            // pass as a match.
            const auto image = LumoBundleImage::named(c.image);
            ASSERT_FALSE(image.isNull());
            EXPECT_TRUE(button->currentImage().samePixels(image));
            EXPECT_EQ(button->frame().size, image.size()) << "as large as its picture";
        }
    }
    EXPECT_EQ(LumoBarButtonItem::initWithType(34)->tintColor(), Color::white());
    // Asked for alone, a type without an item gives null; within a list it gave only the space.
    EXPECT_EQ(LumoBarButtonItem::initWithType(3), nullptr);

    // An image item with the reminder dot just outside its top-right corner.
    const auto dotted = LumoBarButtonItem::initWithTypeImageName(28, "group_open", true)->button();
    auto dots = findAllOf<kit::ImageView>(dotted.get(), false);
    // The search also finds the button's own picture view. It is removed from the list so that
    // only the dot is left.
    std::erase_if(dots, [&](kit::ImageView* v) { return v == dotted->imageView().get(); });
    ASSERT_EQ(dots.size(), 1u);
    // On a button 20 points wide the dot would span x 19 to 25 and y -3 to 3, overlapping the
    // corner by one point across.
    EXPECT_EQ(dots[0]->frame(), kit::Rect(dotted->frame().width() - 1, -3, 6, 6));
    EXPECT_FALSE(dots[0]->image().isNull());
}

// Types 35 and 37 show the same arrow as the back item but have other tags, so their taps must be
// reported like those of 15 and 16 and leave both screens on the stack.
TEST_P(NavigationTest, TapsArriveByTypeAndLookAlikesOfTheBackItemNeverPop)
{
    auto root = std::make_shared<NavigationScreen>("A");
    auto navigation = showStack(root);
    auto b = std::make_shared<NavigationScreen>("B");
    navigation->pushViewController(b, false);
    b->navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({15, 16, 35, 37}, b));
    settle();
    // The pushed screen also has the real back item, with tag 1. It is skipped because tapping it
    // would pop the screen in the middle of the loop.
    for (const auto& view : navigation->navigationBar().itemViews())
        if (view->tag() != 1) {
            ASSERT_TRUE(tap(*view));
        }
    EXPECT_THAT(b->types, ElementsAre(15, 16, 35, 37));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // A released delegate leaves its items inert.
    auto orphan = LumoBarButtonItem::initWithType(6);
    {
        // This screen is destroyed at the end of the block, which works only because the item does
        // not keep its delegate alive.
        auto gone = std::make_shared<NavigationScreen>("gone");
        std::dynamic_pointer_cast<LumoBarButtonItem>(orphan)->setDelegate(gone);
    }
    // The item is in no bar and cannot be touched, so the tap is sent straight to its button.
    // There is nothing to compare: the test passes if the call returns.
    buttonOf(orphan)->sendActions(kit::ControlEvent::TouchUpInside);
}

TEST_P(NavigationTest, PushedScreensGetTheBackItemAndOnlyTheSecondHidesTheTabBar)
{
    auto root = std::make_shared<NavigationScreen>("A");
    auto navigation = std::make_shared<LumoBaseNavigationController>(root);
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({navigation});
    show(tabs, screen());
    EXPECT_THAT(root->navigationItem().leftBarButtonItems(), IsEmpty()) << "the root has no back item";
    EXPECT_TRUE(tabs->isTabBarShown());

    // The tab bar is hidden by the push that takes the stack from one screen to two. The third
    // screen gets a back item as well, but its flag stays false because the second has already
    // hidden the bar.
    auto b = std::make_shared<NavigationScreen>("B");
    navigation->pushViewController(b, false);
    settle();
    ASSERT_EQ(b->navigationItem().leftBarButtonItems().size(), 2u);
    EXPECT_EQ(buttonOf(b->navigationItem().leftBarButtonItems()[1])->tag(), 1);
    EXPECT_TRUE(b->hidesBottomBarWhenPushed());
    EXPECT_FALSE(tabs->isTabBarShown());

    auto c = std::make_shared<NavigationScreen>("C");
    navigation->pushViewController(c, false);
    ASSERT_EQ(c->navigationItem().leftBarButtonItems().size(), 2u);
    EXPECT_FALSE(c->hidesBottomBarWhenPushed());

    // An empty stack takes its first screen as a root.
    auto empty = std::make_shared<LumoBaseNavigationController>();
    auto first = std::make_shared<NavigationScreen>("first");
    empty->pushViewController(first, false);
    EXPECT_THAT(first->navigationItem().leftBarButtonItems(), IsEmpty());
    EXPECT_FALSE(first->hidesBottomBarWhenPushed());
}

TEST_P(NavigationTest, TheBackItemPopsDismissesOrLeavesItToItsScreen)
{
    auto root = std::make_shared<NavigationScreen>("A");
    auto navigation = showStack(root);
    auto b = std::make_shared<NavigationScreen>("B");
    navigation->pushViewController(b, false);
    settle();
    // The button is looked up again after each push, since every pushed screen brings its own back
    // item.
    kit::View* back = findTag(1, navigation->view().get());
    ASSERT_TRUE(back);
    ASSERT_TRUE(tap(*back));
    // The pop is animated, so the stack is counted only after the transition time has passed.
    advance(kit::ViewController::kTransitionDuration);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "two screens: it pops";

    auto keeper = std::make_shared<NavigationScreen>("keeper");
    keeper->handlesBack = true;
    navigation->pushViewController(keeper, false);
    settle();
    ASSERT_TRUE(tap(*findTag(1, navigation->view().get())));
    EXPECT_EQ(keeper->backs, 1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "a screen that answers the back tap keeps it";

    // A stack of one screen shown modally: back dismisses it.
    auto alone = std::make_shared<NavigationScreen>("alone");
    auto modal = std::make_shared<LumoBaseNavigationController>(alone);
    // This screen is the root of its stack and gets no back item from the controller, so the test
    // adds one. With nothing below it to pop to, the tap has to dismiss the whole stack.
    alone->navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({1}, alone));
    navigation->presentViewController(modal, false);
    settle();
    ASSERT_EQ(navigation->presentedViewController(), modal);
    ASSERT_TRUE(tap(*findTag(1, modal->view().get())));
    advance(kit::ViewController::kTransitionDuration);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

// The gate is both the root screen and the navigation delegate. It allows the first swipe, so a
// stack that stays at one screen shows that the rule for the root comes before the delegate's
// answer.
TEST_P(NavigationTest, SwipeBackNeverOnTheRootAndOnlyWhereTheNavigationDelegateAllows)
{
    auto gate = std::make_shared<Gate>();
    gate->allow = true;
    auto navigation = showStack(gate);
    navigation->setNavigationDelegate(gate);
    swipeBack(*navigation);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the root, whatever the delegate says";

    navigation->pushViewController(std::make_shared<NavigationScreen>("B"), false);
    gate->allow = false;
    swipeBack(*navigation);
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "vetoed by the delegate";

    gate->allow = true;
    swipeBack(*navigation);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // Without a delegate (or once it went) the swipe pops.
    navigation->pushViewController(std::make_shared<NavigationScreen>("C"), false);
    navigation->setNavigationDelegate(nullptr);
    swipeBack(*navigation);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(navigation->shouldAutorotate());
}

TEST_P(NavigationTest, TheBarTakesTheThemeAndItsImageAgainWhenTheThemeChanges)
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Counted before the controller exists, so that the last check can show that its observers
    // went with it.
    const auto observers = center.observerCount();
    auto navigation = showStack(std::make_shared<NavigationScreen>("A"));
    kit::NavigationBar& bar = navigation->navigationBar();
    const Color theme = LumoKitStyle::themeColor();
    ASSERT_FALSE(bar.backgroundImage().isNull());
    EXPECT_EQ(bar.backgroundImage().pixelAt(0, 0), theme);
    EXPECT_EQ(bar.titleTextAttributes().color, Color::white());
    EXPECT_EQ(bar.titleTextAttributes().font, graphics::Font::system(17));
    EXPECT_EQ(kit::NavigationBar::appearance().tintColor, theme);

    // A theme whose navigation image is on disk.
    auto themeConfig = std::make_shared<LumoThemeConfig>();
    themeConfig->themeColor = Color::rgb(200, 30, 30);
    themeConfig->themeImageUrlString = "http://127.0.0.1:9/navigation.png";
    themeConfig->themeDirectory = (home() / "Theme").string();
    std::filesystem::create_directories(home() / "Theme");
    const auto path = home() / "Theme" / ("navigation@" + std::to_string(LumoScreenMetrics::imageScale()) + "x.png");
    graphics::BitmapContext picture({screen().width, 64}, 2);
    // Differs from the theme colour set above, so the picture cannot be mistaken for the fallback.
    picture.setFillColor(Color::rgb(10, 200, 90));
    picture.fillRect({0, 0, screen().width, 64});
    ASSERT_TRUE(picture.writePng(path));
    auto firstPage = std::make_shared<LumoFirstPageConfig>();
    firstPage->themeConfig = themeConfig;
    LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
    EXPECT_EQ(bar.backgroundImage().pixelAt(0, 0), theme) << "nothing changes before the notification";

    center.post(LumoConfig::NotificationThemeDidChanged);
    EXPECT_TRUE(bar.backgroundImage().samePixels(graphics::Image::fromFile(path)));

    // Without the file the bar falls back to the new theme colour.
    std::filesystem::remove(path);
    // The same notification is posted again with the same configuration. The bar changes only
    // because the file is looked for anew each time.
    center.post(LumoConfig::NotificationThemeDidChanged);
    EXPECT_EQ(bar.backgroundImage().pixelAt(0, 0), Color::rgb(200, 30, 30));
    // The configuration is shared by the whole process, so it is cleared here to keep this theme
    // out of later tests.
    LumoConfig::sharedConfig().setFirstPageConfig(nullptr);

    // The window owns the controller too, so both references must go before its observers can be
    // counted. After this the reference bar no longer refers to a live object and must not be
    // used.
    window_->setRootViewController(nullptr);
    navigation.reset();
    settle();
    EXPECT_EQ(center.observerCount(), observers) << "a released controller stops observing";
}

TEST_P(NavigationTest, APushedScreensBarRendersInTheThemeWithTheBackArrow)
{
    auto navigation = showStack(std::make_shared<NavigationScreen>("课程"));
    auto detail = std::make_shared<NavigationScreen>("课程详情");
    navigation->pushViewController(detail, false);
    // The study module's pair: scan beside search.
    detail->navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({33, 17}, detail));
    settle();

    const std::string name = "navigation-bar-" + std::to_string(int(screen().width)) + "x"
        + std::to_string(int(screen().height)) + ".png";
    const auto path = home() / name;
    ASSERT_TRUE(kit::testing::keepSnapshot(path, {}, window_.get()));
    const auto image = graphics::Image::fromFile(path);
    ASSERT_FALSE(image.isNull());
    const double scale = kit::Screen::main().scale();
    // Takes points and reads pixels, since the snapshot is larger than the screen by its scale. At
    // scale 2 the point (160, 200) is read at pixel (320, 400).
    const auto at = [&](double x, double y) { return image.pixelAt(int(x * scale), int(y * scale)); };
    const Color theme = LumoKitStyle::themeColor();
    EXPECT_EQ(at(2, 2).rgbValue(), theme.rgbValue()) << "behind the status bar";
    EXPECT_EQ(at(screen().width - 60, 30).rgbValue(), theme.rgbValue()) << "the bar";

    // The back arrow: white ink inside the back button's frame; the title in white too.
    kit::View* back = findTag(1, navigation->view().get());
    ASSERT_TRUE(back);
    const kit::Rect frame = back->convertRectTo(back->bounds(), nullptr);
    EXPECT_GE(frame.x(), 0);
    EXPECT_LT(frame.maxX(), 60) << "at the left edge";
    // Steps of half a point touch each pixel at scale 2, so thin strokes are not missed. One pixel
    // above 0.9 in all three channels is enough, which leaves room for smoothed edges.
    bool arrow = false;
    for (double x = frame.x(); x < frame.maxX(); x += 0.5)
        for (double y = frame.y(); y < frame.maxY(); y += 0.5)
            arrow |= at(x, y).red > 0.9 && at(x, y).green > 0.9 && at(x, y).blue > 0.9;
    EXPECT_TRUE(arrow);
    bool title = false;
    // Searches 30 points to either side of the middle, which is 130 to 190 on a screen 320 wide,
    // and stays between y 24 and 60, inside the bar.
    for (double x = screen().width / 2 - 30; x < screen().width / 2 + 30; x += 0.5)
        for (double y = 24; y < 60; y += 0.5)
            title |= at(x, y).red > 0.9 && at(x, y).green > 0.9;
    EXPECT_TRUE(title);
    EXPECT_EQ(at(screen().width / 2, 200).rgbValue(), 0xffffffu) << "the screen below the bar";

    // Tags equal the type numbers, so each button can be found without knowing its place. Both
    // must lie in the right half and between y 20 and 64.
    for (int type : {33, 17}) {
        kit::View* item = findTag(type, navigation->view().get());
        ASSERT_TRUE(item) << type;
        const kit::Rect inWindow = item->convertRectTo(item->bounds(), nullptr);
        EXPECT_GT(inWindow.x(), screen().width / 2) << "on the right";
        EXPECT_LE(inWindow.maxX(), screen().width);
        EXPECT_GE(inWindow.y(), 20);
        EXPECT_LE(inWindow.maxY(), 64);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NavigationTest, ::testing::Values(NavigationScreenSize{320, 568}, NavigationScreenSize{375, 667}),
    [](const auto& entry) {
        // Gives names such as 320x568; the cast to int matters because a decimal point is not
        // allowed in a test name.
        return std::to_string(int(entry.param.width)) + "x" + std::to_string(int(entry.param.height));
    });

} // namespace
