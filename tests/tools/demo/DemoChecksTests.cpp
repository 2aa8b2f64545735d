// The walk's screen checks: each kind of defect on a small fixture screen is found, by the path
// of the view that shows it, and the sound form of the same screen passes.
#include "tools/demo/DemoChecks.h"
#include "tools/demo/DemoService.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/refresh/LumoActivityIndicatorView.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/StatusBar.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/testing/ScriptedService.h"

#include <gmock/gmock.h>

#include <optional>

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Builds small screens by hand and runs one DemoChecks function at a time over what is showing,
// comparing the findings with the path of the view at fault. The fixture shows an empty 320 by 480
// screen; add() puts a view in front of the earlier ones and lets the layout settle before a check
// looks at it. The checks look at the whole screen, so a test that loops over cases removes its
// view at the end of each pass. Some state lies outside the screen: the missing picture names, the
// image loader, the screen scale and the application's status bar style.
class DemoChecksTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        screen_ = std::make_shared<kit::ViewController>();
        show(screen_, {320, 480});
        // Empties the shared list of missing picture names. A name left by an earlier test would
        // otherwise turn up as an extra finding in the first call of pictures().
        LumoBundleImage::takeMissingNames();
    }

    kit::View& root() { return *screen_->view(); }

    // Returns the pointer with its own type, so a test can go on setting the view up. Changes made
    // after this call are not settled here; a test that needs them laid out settles again.
    template <typename T>
    std::shared_ptr<T> add(std::shared_ptr<T> view)
    {
        root().addSubview(view);
        kit::testing::settle();
        return view;
    }

    // Turns findings into text, both for failure messages and for tests that look for a phrase in
    // any of the findings.
    static std::string paths(const std::vector<DemoChecks::Finding>& findings)
    {
        return DemoChecks::describe(findings);
    }

    std::shared_ptr<kit::ViewController> screen_;
};

TEST_F(DemoChecksTest, APictureThatNeverCameOrIsMissingIsFound)
{
    auto shown = add(std::make_shared<kit::ImageView>(kit::Rect{10, 10, 40, 40}));
    shown->setImage(graphics::Image::filled(graphics::Color::rgb(200, 40, 40), {40, 40}));
    EXPECT_THAT(DemoChecks::pictures(), IsEmpty());

    // The placeholder handed in here is what pictures() reports as the missing-picture glyph. The
    // red picture added before it has to stay without a finding.
    auto glyph = add(std::make_shared<kit::ImageView>(kit::Rect{60, 10, 40, 40}));
    UIImageViewUrlString::setImageWithUrlString(
        *glyph, foundation::Text(""), LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    // Called only for its side effect: a lookup that fails records the name.
    LumoBundleImage::named("no_such_picture");
    const auto findings = DemoChecks::pictures();
    // One finding comes from a view and one from a recorded name. The name has no view to point
    // at, so its path is the resource path, and it follows the view's finding.
    ASSERT_EQ(findings.size(), 2u) << paths(findings);
    EXPECT_EQ(findings[0].path, DemoChecks::pathOf(*glyph));
    EXPECT_THAT(findings[0].what, HasSubstr("missing-picture glyph"));
    EXPECT_EQ(findings[1].path, "resources/images/no_such_picture");
    // pictures() takes the recorded names as it reports them, so the second call finds only the
    // glyph, which is still on the screen.
    EXPECT_THAT(DemoChecks::pictures(), ::testing::SizeIs(1)) << "a missing name is told once";
}

TEST_F(DemoChecksTest, TheWalkWaitsForAPictureUpToItsLimit)
{
    DemoService service{DEMO_DATA_DIR};
    // Port 0 lets the system choose a free port, so baseUrl() is read only after the start.
    ASSERT_TRUE(service.start("127.0.0.1", 0));
    const auto png = graphics::Image::filled(graphics::Color::rgb(0, 120, 200), {8, 8}).pngData();
    const std::string bytes(png.begin(), png.end());
    // The two delays lie on either side of the limits used below: 0.3 seconds is well within a
    // limit of 10, while 3 seconds is far past a limit of 0.2.
    service.on("GET", "/soon.png", net::testing::Reply::bytes(bytes, "image/png").after(0.3));
    service.on("GET", "/late.png", net::testing::Reply::bytes(bytes, "image/png").after(3));

    auto soon = add(std::make_shared<kit::ImageView>(kit::Rect{10, 10, 40, 40}));
    UIImageViewUrlString::setImageWithUrlString(*soon, foundation::Text(service.baseUrl() + "soon.png"), {});
    DemoChecks::waitForRest(10);
    EXPECT_FALSE(soon->image().isNull());
    EXPECT_THAT(DemoChecks::pictures(), IsEmpty());

    auto late = add(std::make_shared<kit::ImageView>(kit::Rect{60, 10, 40, 40}));
    UIImageViewUrlString::setImageWithUrlString(*late, foundation::Text(service.baseUrl() + "late.png"), {});
    // The wait gives up after 0.2 seconds with the picture still on its way, and pictures() then
    // has to name the view that is waiting for it.
    DemoChecks::waitForRest(0.2);
    const auto findings = DemoChecks::pictures();
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].path, DemoChecks::pathOf(*late));
    EXPECT_THAT(findings[0].what, HasSubstr("has not come"));
    // The loader is shared by the whole process and the late load may still be open, so it is
    // cleared before the service stops.
    net::ImageLoader::shared().clear();
    service.stop();
}

TEST_F(DemoChecksTest, TextPastItsBoundsIsFoundUnlessItTruncatesOnPurpose)
{
    const std::string longText = "安全生产法规解读与应急预案编制实务";
    // All cases use the same 17 characters, so only frame, line count and break mode decide. At 80
    // by 24 on one line, tail truncation passes but word wrap is a finding, because wrapping drops
    // text without a sign. A line count of 0 sets no limit: the wrapped text fits a height of 200
    // but not one of 30. The last case is wide enough, but 8 points are lower than a line.
    struct Case {
        const char* name;
        kit::Rect frame;
        int lines;
        kit::LineBreakMode mode;
        const char* finding; // empty when the label is sound
    } cases[] = {
        {"fits", {10, 10, 300, 24}, 1, kit::LineBreakMode::TruncateTail, ""},
        {"truncates at its tail", {10, 10, 80, 24}, 1, kit::LineBreakMode::TruncateTail, ""},
        {"wraps within its height", {10, 10, 80, 200}, 0, kit::LineBreakMode::WordWrap, ""},
        {"cut by wrapping on one line", {10, 10, 80, 24}, 1, kit::LineBreakMode::WordWrap, "cut off"},
        {"lines past its height", {10, 10, 80, 30}, 0, kit::LineBreakMode::CharWrap, "cut off"},
        {"lower than its line", {10, 10, 300, 8}, 1, kit::LineBreakMode::TruncateTail, "past its height"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = std::make_shared<kit::Label>(c.frame);
        label->setText(longText);
        label->setNumberOfLines(c.lines);
        label->setLineBreakMode(c.mode);
        add(label);
        const auto findings = DemoChecks::texts();
        if (*c.finding) {
            // Only one finding is required, not exactly one, and the phrase is looked for in all
            // of them, while the path is compared for the first.
            ASSERT_FALSE(findings.empty());
            EXPECT_EQ(findings[0].path, DemoChecks::pathOf(*label));
            EXPECT_THAT(paths(findings), HasSubstr(c.finding));
        } else {
            EXPECT_THAT(findings, IsEmpty()) << paths(findings);
        }
        // The next case uses the same root, and a faulty label left there would be found again.
        label->removeFromSuperview();
    }

    auto button = add(std::make_shared<kit::Button>(kit::Rect{10, 100, 60, 30}));
    button->setTitle("忘记密码？");
    // The title was set after add() had settled, so the button needs another layout before its
    // title label is read.
    kit::testing::settle();
    ASSERT_TRUE(button->titleLabel());
    // The title runs from -8 to 68 in a button 60 wide, 8 points out on each side. The frame is
    // set after the settle, directly before the check.
    button->titleLabel()->setFrame({-8, 5, 76, 20});
    EXPECT_THAT(paths(DemoChecks::texts()), HasSubstr("outside its button"));
}

TEST_F(DemoChecksTest, WhatAUserMustReachMayNotStayUnderABar)
{
    // A list whose footer ends where the tab bar in front of it begins to cover it.
    auto table = add(std::make_shared<kit::TableView>(kit::Rect{0, 64, 320, 416}, kit::TableViewStyle::Plain));
    // Header and footer make 424 points of content in a list 416 high, so it scrolls by only 8. At
    // the end of that scroll the footer lies at 436 to 480 on the screen, wholly under the tab
    // bar, which starts at 431.
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 380});
    auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 44});
    table->setTableHeaderView(header);
    table->setTableFooterView(footer);
    auto navigationBar = add(std::make_shared<kit::NavigationBar>());
    navigationBar->setFrame({0, 20, 320, 44});
    auto tabBar = add(std::make_shared<kit::TabBar>());
    tabBar->setFrame({0, 431, 320, 49});
    kit::testing::settle();

    auto findings = DemoChecks::bars();
    ASSERT_EQ(findings.size(), 1u) << paths(findings);
    EXPECT_EQ(findings[0].path, DemoChecks::pathOf(*footer));

    // With room to scroll past the bar, the footer can be reached.
    table->setContentInset({0, 0, 49, 0});
    // The bottom inset lets the content move 424 + 49 - 416 = 57 points. That brings the footer to
    // 387 to 431, so it ends exactly at the top of the tab bar.
    EXPECT_THAT(DemoChecks::bars(), IsEmpty()) << paths(DemoChecks::bars());

    // A button that does not scroll, behind the navigation bar; one in front of it is fine.
    auto behind = std::make_shared<kit::Button>(kit::Rect{10, 30, 60, 30});
    // Index 0 puts the button behind everything else. At 30 to 60 it lies wholly within the
    // navigation bar's 20 to 64 and, unlike the footer, has no scrolling to bring it out.
    root().insertSubview(behind, 0);
    auto inFront = add(std::make_shared<kit::Button>(kit::Rect{100, 30, 60, 30}));
    kit::testing::settle();
    findings = DemoChecks::bars();
    // The table keeps its inset from above, so the footer no longer counts and the button behind
    // the bar is the only finding.
    ASSERT_EQ(findings.size(), 1u) << paths(findings);
    EXPECT_EQ(findings[0].path, DemoChecks::pathOf(*behind));
    (void)inFront;
}

TEST_F(DemoChecksTest, PicturesCompareBelowTheStatusBar)
{
    const auto folder = home() / "pictures";
    std::filesystem::create_directories(folder);
    // Writes a picture of 40 by 100 pixels at scale 2: the top 40 rows in one colour, the other 60
    // in another. The pixels go in row by row, four bytes each, with channels from 0 to 1 scaled
    // to 0 to 255.
    const auto picture = [&](const char* name, graphics::Color top, graphics::Color rest) {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 40; ++x) {
                const auto colour = y < 40 ? top : rest;
                for (const double channel : {colour.red, colour.green, colour.blue, colour.alpha})
                    rgba.push_back(static_cast<std::uint8_t>(channel * 255));
            }
        const auto path = folder / name;
        graphics::Image::fromRgba(40, 100, rgba, 2).writePng(path);
        return path;
    };
    const auto white = graphics::Color::white();
    const auto first = picture("a.png", graphics::Color::black(), white);
    // Differs from the first picture only in the top band, as a changed clock would; the third one
    // differs only below it.
    const auto clockMoved = picture("b.png", graphics::Color::rgb(90, 90, 90), white);
    const auto other = picture("c.png", graphics::Color::black(), graphics::Color::rgb(0, 0, 255));
    // At scale 2 the 20 points left out of the comparison are 40 pixel rows, exactly the band
    // filled with the top colour.
    kit::Screen::main().setScale(2);
    EXPECT_TRUE(DemoChecks::samePicture(first, clockMoved, 20));
    EXPECT_FALSE(DemoChecks::samePicture(first, other, 20));
    // With nothing left out, the same two pictures differ, which shows that the skipped band alone
    // made them equal.
    EXPECT_FALSE(DemoChecks::samePicture(first, clockMoved, 0));
    // A picture file that does not exist counts as different.
    EXPECT_FALSE(DemoChecks::samePicture(first, folder / "none.png", 20));
}

TEST_F(DemoChecksTest, ASpinnerStillTurningAtRestIsFound)
{
    auto spinner = add(std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::Gray));
    spinner->setCenter({160, 240});
    spinner->startAnimating();
    auto listSpinner = add(std::make_shared<LumoActivityIndicatorView>());
    listSpinner->startAnimating();
    auto findings = DemoChecks::spinners();
    // Both the kit's spinner and the app's own list spinner are found, in the order they were
    // added.
    ASSERT_EQ(findings.size(), 2u) << paths(findings);
    EXPECT_EQ(findings[0].path, DemoChecks::pathOf(*spinner));
    EXPECT_EQ(findings[1].path, DemoChecks::pathOf(*listSpinner));

    // A progress box's spinner goes with its box, on the box's own clock.
    auto box = kit::ProgressHUD::showAddedTo(root(), false);
    // The box is showing now, yet the count stays at 2: its spinner is left out, while those
    // outside it are still found.
    EXPECT_EQ(DemoChecks::spinners().size(), 2u) << paths(DemoChecks::spinners());
    box->hide(false);

    spinner->stopAnimating();
    listSpinner->stopAnimating();
    // Stopping is enough to pass; both spinners are still on the screen.
    EXPECT_THAT(DemoChecks::spinners(), IsEmpty()) << paths(DemoChecks::spinners());
}

TEST_F(DemoChecksTest, APictureDrawnOutOfItsAspectIsFound)
{
    const auto wide = graphics::Image::filled(graphics::Color::rgb(0, 120, 200), {160, 90});
    // The wide picture is 16:9, so 320 by 180 keeps its aspect and 120 by 120 under ScaleToFill
    // does not. Aspect fill and aspect fit keep it in the same square, by cropping or by leaving
    // bands. A resizable picture is meant to stretch between its caps, and a plain colour has no
    // shape to distort. The icon goes from 10:7 (about 1.43) to 9:6 (1.5), some 5 percent off, and
    // that small a difference passes.
    struct Case {
        const char* name;
        kit::Rect frame;
        kit::ContentMode mode;
        graphics::Image image;
        bool found;
    } cases[] = {
        {"drawn in its aspect", {0, 0, 320, 180}, kit::ContentMode::ScaleToFill, wide, false},
        {"squashed into a square", {0, 0, 120, 120}, kit::ContentMode::ScaleToFill, wide, true},
        {"filled into a square", {0, 0, 120, 120}, kit::ContentMode::ScaleAspectFill, wide, false},
        {"fitted into a square", {0, 0, 120, 120}, kit::ContentMode::ScaleAspectFit, wide, false},
        {"a stretchable picture", {0, 0, 300, 40}, kit::ContentMode::ScaleToFill,
            graphics::Image::filled(graphics::Color::white(), {20, 20}).resizable({8, 8, 8, 8}), false},
        {"a colour fill", {0, 0, 300, 1}, kit::ContentMode::ScaleToFill, graphics::Image::filled(graphics::Color::black()),
            false},
        {"an icon drawn to its place", {0, 0, 9, 6}, kit::ContentMode::ScaleToFill,
            graphics::Image::filled(graphics::Color::black(), {10, 7}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto imageView = add(std::make_shared<kit::ImageView>(c.frame));
        imageView->setContentMode(c.mode);
        imageView->setImage(c.image);
        const auto findings = DemoChecks::aspects();
        if (c.found) {
            // Exactly one finding is expected, which holds only because each pass removes its view
            // at the end.
            ASSERT_EQ(findings.size(), 1u) << paths(findings);
            EXPECT_EQ(findings[0].path, DemoChecks::pathOf(*imageView));
        } else {
            EXPECT_THAT(findings, IsEmpty()) << paths(findings);
        }
        imageView->removeFromSuperview();
    }
}

TEST_F(DemoChecksTest, AStatusBarStyleThatDoesNotSuitTheBarUnderItIsFound)
{
    auto& app = kit::Application::shared();
    const auto blue = graphics::Color::rgb(21, 139, 224);
    // The same bar colours appear under both styles, so a finding has to come from the pair:
    // Default draws dark text and LightContent white text. A case without a bar colour is judged
    // against the white root.
    struct Case {
        const char* name;
        std::optional<graphics::Color> barColour; // none: no navigation bar, a white screen
        kit::StatusBarStyle style;
        bool found;
    } cases[] = {
        {"white on blue", blue, kit::StatusBarStyle::LightContent, false},
        {"black on blue", blue, kit::StatusBarStyle::Default, true},
        {"black on the light bar", graphics::Color::white(0.97), kit::StatusBarStyle::Default, false},
        {"white on the light bar", graphics::Color::white(0.97), kit::StatusBarStyle::LightContent, true},
        {"white on a white screen", std::nullopt, kit::StatusBarStyle::LightContent, true},
        {"black on a white screen", std::nullopt, kit::StatusBarStyle::Default, false},
    };
    root().setBackgroundColor(graphics::Color::white());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays null in the cases without a bar. It is declared outside the branch because the
        // expected path and the removal below both depend on it.
        std::shared_ptr<kit::NavigationBar> navigationBar;
        if (c.barColour) {
            navigationBar = add(std::make_shared<kit::NavigationBar>());
            // The frame starts at 20, under the status bar, yet the bar is the view named in the
            // findings: its colour counts for the strip above it as well.
            navigationBar->setFrame({0, 20, 320, 44});
            navigationBar->setBarTintColor(c.barColour);
        }
        // The style belongs to the application, not to the screen, so it outlives a test. Each
        // test sets it before calling statusBar().
        app.setStatusBarStyle(c.style);
        const auto findings = DemoChecks::statusBar();
        if (c.found) {
            ASSERT_EQ(findings.size(), 1u) << paths(findings);
            EXPECT_EQ(findings[0].path, DemoChecks::pathOf(navigationBar ? *navigationBar : root()));
        } else {
            EXPECT_THAT(findings, IsEmpty()) << paths(findings);
        }
        if (navigationBar)
            navigationBar->removeFromSuperview();
    }
}

// A translucent veil over the whole window (a pop-up's) is judged with what lies under it.
TEST_F(DemoChecksTest, AVeilOverTheBarIsJudgedWithWhatLiesUnderIt)
{
    auto& app = kit::Application::shared();
    auto navigationBar = add(std::make_shared<kit::NavigationBar>());
    navigationBar->setFrame({0, 20, 320, 44});
    navigationBar->setBarTintColor(graphics::Color::rgb(21, 139, 224));
    auto veil = add(std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480}));
    // At 0.9 the veil turns the blue (21, 139, 224) into about (232, 243, 252): red, for example,
    // is 0.9 * 255 + 0.1 * 21. White text on that is a finding and dark text is not, the reverse
    // of the bare bar.
    veil->setBackgroundColor(graphics::Color::white().withAlpha(0.9));
    app.setStatusBarStyle(kit::StatusBarStyle::LightContent);
    const auto findings = DemoChecks::statusBar();
    ASSERT_EQ(findings.size(), 1u) << paths(findings);
    // The finding names the veil, the front view, although its colour is judged together with the
    // bar beneath.
    EXPECT_EQ(findings[0].path, DemoChecks::pathOf(*veil));
    app.setStatusBarStyle(kit::StatusBarStyle::Default);
    EXPECT_THAT(DemoChecks::statusBar(), IsEmpty()) << paths(DemoChecks::statusBar());
}

// A picture reaching up behind the status bar is judged by its pixels there, as a screen that
// hides its navigation bar over a picture with a coloured head shows it.
TEST_F(DemoChecksTest, APictureUnderTheStatusBarIsJudgedByItsPixels)
{
    auto& app = kit::Application::shared();
    const auto headBlue = graphics::Color::rgb(30, 120, 210);
    // The see-through case has the same blue and the same style as the first one, which is a
    // finding. Only its alpha of 0.5 differs, so that alone keeps it from being judged.
    struct Case {
        const char* name;
        graphics::Color picture;
        kit::StatusBarStyle style;
        bool found;
    } cases[] = {
        {"black on a blue head", headBlue, kit::StatusBarStyle::Default, true},
        {"white on a blue head", headBlue, kit::StatusBarStyle::LightContent, false},
        {"white on a light picture", graphics::Color::white(0.95), kit::StatusBarStyle::LightContent, true},
        {"black on a light picture", graphics::Color::white(0.95), kit::StatusBarStyle::Default, false},
        {"a see-through picture is not judged", graphics::Color::rgb(30, 120, 210, 0.5), kit::StatusBarStyle::Default,
            false},
    };
    root().setBackgroundColor(graphics::Color::white());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at y 0 with no navigation bar in the way, so the picture itself fills the 20
        // points behind the status bar.
        auto picture = add(std::make_shared<kit::ImageView>(kit::Rect{0, 0, 320, 160}));
        picture->setImage(graphics::Image::filled(c.picture, {320, 160}));
        app.setStatusBarStyle(c.style);
        const auto findings = DemoChecks::statusBar();
        if (c.found) {
            ASSERT_EQ(findings.size(), 1u) << paths(findings);
            EXPECT_EQ(findings[0].path, DemoChecks::pathOf(*picture));
        } else {
            EXPECT_THAT(findings, IsEmpty()) << paths(findings);
        }
        picture->removeFromSuperview();
    }
}

// A list below the status bar cuts off a light row scrolled up out of it: what shows under the
// bar is the dark strip above the list.
TEST_F(DemoChecksTest, ARowScrolledOutOfItsListIsNotWhatLiesUnderTheStatusBar)
{
    auto& app = kit::Application::shared();
    auto strip = add(std::make_shared<kit::View>(kit::Rect{0, 0, 320, 64}));
    strip->setBackgroundColor(graphics::Color::rgb(20, 90, 170));
    auto list = add(std::make_shared<kit::ScrollView>(kit::Rect{0, 20, 320, 460}));
    // In the list, which starts at 20, the row's -40 becomes -20 on the screen, so it reaches from
    // -20 to 80. By its frame alone it would cover the status bar; the list shows it only from 20
    // down.
    auto row = std::make_shared<kit::View>(kit::Rect{0, -40, 320, 100});
    row->setBackgroundColor(graphics::Color::white());
    list->addSubview(row);
    kit::testing::settle();

    app.setStatusBarStyle(kit::StatusBarStyle::LightContent);
    // White text suits the dark strip. Had the white row been taken for the background, this would
    // be a finding.
    EXPECT_THAT(DemoChecks::statusBar(), IsEmpty()) << paths(DemoChecks::statusBar());
    app.setStatusBarStyle(kit::StatusBarStyle::Default);
    const auto findings = DemoChecks::statusBar();
    // Dark text has to fail as well, with the strip named. This shows that the strip was judged
    // and that the pass above did not come from finding nothing there.
    ASSERT_EQ(findings.size(), 1u) << paths(findings);
    EXPECT_EQ(findings[0].path, DemoChecks::pathOf(*strip));

    // The same row in a view that does not cut it off lies over the strip.
    auto open = add(std::make_shared<kit::View>(kit::Rect{0, 20, 320, 460}));
    // The row moves to a plain view with the same frame as the list, so its place on the screen
    // stays the same and only the cutting off is gone.
    row->removeFromSuperview();
    open->addSubview(row);
    app.setStatusBarStyle(kit::StatusBarStyle::LightContent);
    // The row now shows from -20 to 80, over the strip, so the white text that passed before lies
    // on white, and the finding names the row.
    ASSERT_EQ(DemoChecks::statusBar().size(), 1u) << paths(DemoChecks::statusBar());
    EXPECT_EQ(DemoChecks::statusBar()[0].path, DemoChecks::pathOf(*row));
}

} // namespace
