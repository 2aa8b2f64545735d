// The kit's own pop-up panels: the base panel with its mask and keyboard signals, the
// confirmation dialog and the title bar of panels.
#include "ui/alerts/LumoBaseCustomAlertView.h"
#include "ui/alerts/LumoCirlesDeleteView.h"
#include "ui/alerts/LumoTitleView.h"
#include "ui/views/LumoKitStyle.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Application.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/text/TextField.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

using namespace kit::testing;
using graphics::Color;
using ::testing::ElementsAre;

namespace {

// Window size in points that a test runs at. Expectations that follow the screen are computed from
// it; the dialog's own measures, such as its 250 by 180 panel, are fixed and have to hold at both
// sizes.
struct ScreenSize {
    double width;
    double height;
};

// A white root view, so that darkening can be measured in the dialog's snapshot: any dark pixel
// outside the panel comes from the layer above this screen.
class PlainScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(Color::white()); }
};

// A panel as the workbench makes one: set up, then a white panel in the middle.
class Panel : public LumoBaseCustomAlertView {
public:
    // The base setup has to run first, because the middle is taken from frame(), which the tests
    // expect to equal the window's frame after setup. At 320 by 568 the middle is (160, 284), so
    // the 200 by 120 panel starts at (60, 224).
    void setup() override
    {
        LumoBaseCustomAlertView::setup();
        const kit::Rect bounds = frame();
        createMaskViewByFrame({bounds.midX() - 100, bounds.midY() - 60, 200, 120}, Color::white(), 1, 8);
    }
};

class AlertPanelTest : public KitTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // The kit's own SetUp comes before show(), and the screen is up before any test body runs, so
    // panels and dialogs made there find window_ at the parameter's size.
    void SetUp() override
    {
        KitTest::SetUp();
        show(std::make_shared<PlainScreen>(), screen());
    }

    kit::Size screen() const { return {GetParam().width, GetParam().height}; }

    // Counts direct children by address. A panel's superview() looks the same whether it was added
    // once or twice, so the tests for repeated shows need this count.
    static int countIn(const kit::View& parent, const kit::View& child)
    {
        int count = 0;
        for (const auto& sub : parent.subviews())
            count += sub.get() == &child;
        return count;
    }

    // The blocks copy the two pointers, not the counters, so the caller's ints must outlive every
    // tap on the dialog. A cancel title gives the two-button form.
    static std::shared_ptr<LumoCirlesDeleteView> dialog(std::optional<std::string> cancel, int* oks, int* cancels)
    {
        return LumoCirlesDeleteView::initWithSize({250, 180}, "删除", "确定删除这条话题吗？", "确定",
            std::move(cancel), [oks] { ++*oks; }, [cancels] { ++*cancels; });
    }
};

TEST_P(AlertPanelTest, APanelCoversTheWindowAndComesAndGoesWithItsMask)
{
    auto panel = std::make_shared<Panel>();
    panel->addTapGestureWithDidSelectedBlock([](kit::TapGestureRecognizer&) {}); // before setup: nothing
    panel->setup();
    // After setup the panel already knows its window and has its size, but is not yet a subview of
    // it; showAnimation does the inserting.
    EXPECT_EQ(panel->window(), window_);
    EXPECT_EQ(panel->frame(), window_->frame());
    EXPECT_EQ(panel->superview(), nullptr) << "not in the window before it shows";
    ASSERT_TRUE(panel->blackMask());
    EXPECT_EQ(panel->subviews().front(), panel->blackMask());
    EXPECT_EQ(panel->blackMask()->alpha(), 0);
    EXPECT_EQ(panel->blackMask()->backgroundColor(), Color::black());
    ASSERT_TRUE(panel->windowView());
    EXPECT_EQ(panel->windowView()->layer().cornerRadius(), 8);
    EXPECT_TRUE(panel->windowView()->clipsToBounds());
    // The top edge of the panel that Panel::setup centres: half the screen height less half of
    // 120, so 224 on the 568 point screen.
    EXPECT_EQ(panel->windowViewY(), screen().height / 2 - 60);
    EXPECT_EQ(panel->duration(), 0.5);

    // Set to something other than 0.5 on purpose, so that the check after the show can tell the
    // animation's own target from this value.
    panel->setMaskAlpha(0.2);
    EXPECT_EQ(panel->blackMask()->alpha(), 0.2);

    int shownDone = 0, hiddenDone = 0, moved = 0;
    // The first block is checked before the clock moves, so it must run inside the call; the
    // second is checked after the 0.5 seconds of duration() have passed.
    panel->showAnimation([&] { ++moved; }, [&] { ++shownDone; });
    EXPECT_EQ(panel->superview(), window_.get());
    EXPECT_EQ(moved, 1);
    advance(0.5);
    EXPECT_EQ(panel->blackMask()->alpha(), 0.5) << "0.5 whatever maskAlpha holds";
    EXPECT_EQ(shownDone, 1);

    int maskTaps = 0;
    panel->addTapGestureWithDidSelectedBlock([&](kit::TapGestureRecognizer&) { ++maskTaps; });
    // A point on the mask and clear of the panel, whose left edge is at 60 or 87.5 and whose top
    // is at 224 or 273.5, depending on the screen.
    tapAt({5, 5});
    EXPECT_EQ(maskTaps, 1);

    panel->hideAnimation(nullptr, [&] { ++hiddenDone; });
    advance(0.5);
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_EQ(panel->blackMask()->alpha(), 0);
    EXPECT_EQ(hiddenDone, 1);

    // Shown again: once in the window, with the mask at 0.5.
    panel->showAnimation(nullptr, nullptr);
    // Called while the first show is still running and the panel is already in the window, which
    // is where a second insertion would happen.
    panel->showAnimation(nullptr, nullptr);
    advance(0.5);
    EXPECT_EQ(countIn(*window_, *panel), 1);
    EXPECT_EQ(panel->blackMask()->alpha(), 0.5);

    // A show that comes while a hide runs keeps the panel on screen.
    panel->hideAnimation(nullptr, nullptr);
    // The hide has not finished yet. If its ending still took effect, the panel would be gone once
    // the 0.5 seconds are over, so the count is taken after that time.
    panel->showAnimation(nullptr, nullptr);
    advance(0.5);
    EXPECT_EQ(countIn(*window_, *panel), 1);
}

// Ownership in both directions, watched through weak pointers: the strong ones live in inner
// blocks, so whatever survives a block is held by something other than the test.
TEST_P(AlertPanelTest, APanelDoesNotKeepItsWindowAliveAndAnimationsDoNotKeepThePanel)
{
    std::weak_ptr<Panel> weakPanel;
    {
        auto panel = std::make_shared<Panel>();
        panel->setup();
        panel->showAnimation(nullptr, nullptr);
        advance(0.5);
        // The block ends while this hide is still running. From then on the window holds the
        // panel, until the end of the animation takes it out.
        panel->hideAnimation(nullptr, nullptr);
        weakPanel = panel;
    }
    advance(0.5);
    EXPECT_TRUE(weakPanel.expired()) << "nothing but the window held the panel";

    std::weak_ptr<kit::Window> weakWindow;
    {
        auto other = std::make_shared<kit::Window>();
        // Made key before the panel's setup, so that the panel is set up for this window and not
        // for window_.
        other->makeKeyAndVisible();
        auto panel = std::make_shared<Panel>();
        panel->setup();
        panel->showAnimation(nullptr, nullptr);
        advance(0.5);
        weakWindow = other;
        // Once hidden, the window should have no owner but the local pointer. The window holds its
        // shown panel, so a strong pointer back from the panel would close a cycle and keep both
        // alive after the block.
        other->setHidden(true);
    }
    EXPECT_TRUE(weakWindow.expired()) << "a window showing a panel is not kept by it";
}

// Listens to the three keyboard signals through one full show and hide, then destroys the panel
// and raises the keyboard again to prove that the old subscriptions are silent.
TEST_P(AlertPanelTest, KeyboardSignalsEndWithThePanel)
{
    std::vector<std::string> events;
    std::vector<kit::Rect> frames;
    int completions = 0;
    auto panel = std::make_shared<Panel>();
    panel->setup();
    panel->showAnimation(nullptr, nullptr);
    panel->signal_monitoringKeyboardDidShow().subscribe(
        [&](const foundation::Notification&) { events.push_back("show"); });
    panel->signal_monitoringKeyboardDidHide().subscribe(
        [&](const foundation::Notification&) { events.push_back("hide"); }, {}, [&] { ++completions; });
    panel->signal_monitoringKeyboardDidChange().subscribe([&](const kit::Rect& frame) { frames.push_back(frame); });

    auto field = std::make_shared<kit::TextField>(kit::Rect{20, 100, 200, 30});
    // In the panel's coordinates. The field reaches past the 200 by 120 panel, which clips it, but
    // its middle, (120, 115), is still inside.
    panel->windowView()->addSubview(field);
    settle();
    ASSERT_TRUE(tap(*field));
    settle();
    advance(1);
    panel->endKeyboard();
    settle();
    advance(1);
    EXPECT_THAT(events, ElementsAre("show", "hide"));
    ASSERT_FALSE(frames.empty());
    // The first frame reported must already be the place where the keyboard comes to rest, its top
    // one keyboard height above the bottom of the screen, and not a position on the way there.
    EXPECT_EQ(frames.front().y(), screen().height - kit::Keyboard::shared().height()) << "the end frame, shown";

    // The panel goes: its subscriptions end, and later keyboard events reach nobody.
    panel->hideAnimation(nullptr, nullptr);
    advance(0.5);
    std::weak_ptr<Panel> weak = panel;
    // The finished hide took the panel out of the window, so this is the last owner. If a
    // subscription held the panel, the weak pointer would not expire.
    panel.reset();
    EXPECT_TRUE(weak.expired());
    // Emptied here so that anything found at the end must have come from the second keyboard
    // round.
    events.clear();
    frames.clear();
    // Placed straight in the window, because the panel is gone; tapping it brings the keyboard up
    // with no panel around.
    auto other = std::make_shared<kit::TextField>(kit::Rect{20, 300, 200, 30});
    window_->addSubview(other);
    settle();
    ASSERT_TRUE(tap(*other));
    settle();
    advance(1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(frames.empty());
}

// Checks the layout before the dialog is shown, since the factory alone must have placed
// everything, then shows it, presses both buttons and reads the colours back from a snapshot.
TEST_P(AlertPanelTest, TheTwoButtonDialogLaysOutItsPanelAndButtonsDoNotCloseIt)
{
    int oks = 0, cancels = 0;
    const auto d = dialog(std::string("取消"), &oks, &cancels);
    EXPECT_EQ(d->frame(), kit::Screen::main().bounds());
    EXPECT_EQ(d->darkLayer()->alpha(), 0);
    const auto& panel = d->alertView();
    EXPECT_EQ(panel->frame().size, kit::Size(250, 180));
    EXPECT_EQ(panel->center(), kit::Point(screen().width / 2, screen().height / 2));
    EXPECT_EQ(panel->layer().cornerRadius(), 5);
    EXPECT_TRUE(panel->clipsToBounds());

    const auto& ok = d->okButton();
    const auto& cancel = d->cancelButton();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(ok->frame().size, kit::Size(110, 40));
    // With a width of 110 the buttons span 10.5 to 120.5 and 129.5 to 239.5, mirrored about the
    // panel's middle at 125. Their lower edge is at 170, 10 points above the panel's.
    EXPECT_EQ(ok->center(), kit::Point(65.5, 150));
    EXPECT_EQ(cancel->frame().size, kit::Size(110, 40));
    EXPECT_EQ(cancel->center(), kit::Point(184.5, 150));
    EXPECT_EQ(ok->currentTitle(), "确定");
    EXPECT_EQ(ok->currentTitleColor(), Color::white());
    EXPECT_EQ(ok->backgroundColor(), LumoKitStyle::themeColor());
    EXPECT_EQ(ok->titleLabel()->font(), graphics::Font::system(14));
    EXPECT_EQ(ok->layer().shadowOffset(), kit::Size(1, 1));
    EXPECT_EQ(ok->layer().shadowRadius(), 0.6);
    EXPECT_EQ(ok->layer().shadowOpacity(), 0.3);
    EXPECT_EQ(cancel->currentTitle(), "取消");
    EXPECT_EQ(cancel->currentTitleColor(), Color::rgb(51, 51, 51));
    EXPECT_EQ(cancel->layer().borderWidth(), 1);
    EXPECT_EQ(cancel->layer().borderColor(), Color::rgb(204, 204, 204));

    const auto& title = d->titleLabel();
    EXPECT_EQ(title->frame().origin, kit::Point(50, 13));
    EXPECT_EQ(title->frame().width(), 120);
    EXPECT_EQ(title->font(), graphics::Font::system(20));
    const auto& description = d->descriptionLabel();
    // The title's height cancels out: with height h the text starts at 23 + h and is 105 - h high,
    // so it ends at 128, 2 points above the buttons, whatever the title font measures.
    EXPECT_EQ(description->frame(),
        kit::Rect(15, title->frame().maxY() + 10, 220, 180 - 15 - title->frame().height() - 40 - 20));
    EXPECT_EQ(description->text(), "确定删除这条话题吗？");
    EXPECT_EQ(description->numberOfLines(), 0);
    EXPECT_EQ(description->textAlignment(), graphics::TextAlignment::Center);
    // Compared by pixels, so the two need not be the same image object.
    EXPECT_TRUE(findAllOf<kit::ImageView>(panel.get(), false).front()->image().samePixels(
        LumoBundleImage::named("deleteTopic")));

    d->show();
    settle();
    EXPECT_EQ(d->superview(), window_.get());
    EXPECT_EQ(d->darkLayer()->alpha(), 0.6);
    ASSERT_TRUE(tap(*ok));
    ASSERT_TRUE(tap(*cancel));
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(d->superview(), window_.get()) << "pressing a button does not close the dialog";

    const auto path = home() / "dialog.png";
    ASSERT_TRUE(kit::testing::keepSnapshot(path, "dialog-" + std::to_string(int(screen().width)) + ".png"));
    const auto image = graphics::Image::fromFile(path);
    ASSERT_FALSE(image.isNull());
    const double scale = kit::Screen::main().scale();
    // Snapshot pixels are points times the screen scale, so the button's rectangle is first
    // brought out of the panel's coordinates. Three points in from the corner keeps the sample
    // away from the button's edge.
    const kit::Rect okOnScreen = ok->convertRectTo(ok->bounds(), nullptr);
    EXPECT_EQ(image.pixelAt(int((okOnScreen.x() + 3) * scale), int((okOnScreen.y() + 3) * scale)).rgbValue(),
        0x158be0u)
        << "the OK button in the theme colour";
    // White under black at 0.6 leaves about 0.4, below the limit; an undarkened screen would give
    // 1. The pixel lies outside the centred panel.
    EXPECT_LT(image.pixelAt(4, 4).red, 0.5) << "the screen darkened";

    d->dismiss();
    settle();
    EXPECT_EQ(d->superview(), nullptr);
}

// Covers the form made without a cancel title, and the two-button form turned into a notice, where
// the cancel button takes over the look and title of the OK button.
TEST_P(AlertPanelTest, TheOneButtonDialogAndTheNotice)
{
    int oks = 0, cancels = 0;
    const auto single = LumoCirlesDeleteView::initWithSize({250, 180}, "提示", "说明", "知道了", [&] { ++oks; });
    EXPECT_FALSE(single->cancelButton());
    // Centred in the 250 point width, at the same height as the buttons of the two-button form.
    EXPECT_EQ(single->okButton()->center(), kit::Point(125, 150));

    const auto d = dialog(std::string("取消"), &oks, &cancels);
    d->removeOkButtonShowCancelButton();
    EXPECT_EQ(d->okButton()->superview(), nullptr);
    const auto& notice = d->cancelButton();
    // The button doubles from 110 to 220 points, spanning 15 to 235, and keeps its lower edge at
    // 170.
    EXPECT_EQ(notice->frame().size, kit::Size(220, 40));
    EXPECT_EQ(notice->frame().midX(), 125);
    EXPECT_EQ(notice->frame().maxY(), 170);
    EXPECT_EQ(notice->currentTitle(), "确定");
    EXPECT_EQ(notice->currentTitleColor(), Color::white());
    EXPECT_EQ(notice->backgroundColor(), LumoKitStyle::themeColor());
    d->show();
    settle();
    ASSERT_TRUE(tap(*notice));
    EXPECT_EQ(cancels, 1) << "the notice button still calls the failure block";
    EXPECT_EQ(oks, 0);

    // The setters reach the views.
    d->setDescrptionString("新的说明");
    EXPECT_EQ(d->descriptionLabel()->text(), "新的说明");
    d->setCancelButtonTitleString(std::string("好"));
    EXPECT_EQ(notice->currentTitle(), "好");
    // The OK button has left the panel but still exists, so its title can be set without a check.
    d->setOkButtonTitleStr("购买");
    EXPECT_EQ(d->okButton()->currentTitle(), "购买");

    // The one-button form has nothing to turn into a notice, and does not fail.
    single->removeOkButtonShowCancelButton();
    EXPECT_FALSE(single->cancelButton());
}

// Builds a reference cycle as callers do, from the dialog to its block to the holder and back to
// the dialog, and expects dismissal to break it.
TEST_P(AlertPanelTest, ADismissedDialogLetsGoOfBlocksThatHoldIt)
{
    std::weak_ptr<LumoCirlesDeleteView> weak;
    {
        // This first dialog just gives the holder something to point at. The second one, whose
        // block captures the holder, replaces it in both d and the holder.
        auto d = LumoCirlesDeleteView::initWithSize({250, 180}, "删除", "说明", "确定", nullptr);
        // A caller's block that holds the dialog strongly to close it.
        auto holder = std::make_shared<std::shared_ptr<LumoCirlesDeleteView>>(d);
        // The block reads the holder when it runs, not when it is made, so it dismisses the second
        // dialog although the holder still points at the first one here.
        d = LumoCirlesDeleteView::initWithSize({250, 180}, "删除", "说明", "确定", [holder] {
            if (*holder)
                (*holder)->dismiss();
        });
        *holder = d;
        d->show();
        settle();
        weak = d;
    }
    ASSERT_FALSE(weak.expired());
    // The locked pointer is a temporary that lasts for the tap and no longer, so it cannot keep
    // the dialog alive for the check below.
    ASSERT_TRUE(tap(*weak.lock()->okButton()));
    settle();
    // Leaving the window is not enough for this: the dialog also has to drop its blocks, or the
    // cycle would hold it.
    EXPECT_TRUE(weak.expired()) << "dismissed, the dialog is not kept by its own block";
}

TEST_P(AlertPanelTest, TheTitleViewHasItsCloseButtonAndOptionalLine)
{
    int closes = 0;
    const auto titleView = LumoTitleView::showTitleViewByTitle("签到", [&](kit::Button&) { ++closes; });
    EXPECT_EQ(titleView->frame(), kit::Rect(0, 0, screen().width * 0.8, 48));
    // The view is in no window yet, so the layout is forced before the frames of its subviews are
    // read.
    titleView->layoutIfNeeded();
    const double w = screen().width * 0.8;
    // Worked for the 320 point screen: w is 256, so the button starts at 206, and 6.5 centres its
    // 35 points in the height of 48. The title runs from 80 to 191, 15 points short of the button.
    EXPECT_EQ(titleView->cancelButton()->frame(), kit::Rect(w - 15 - 35, 6.5, 35, 35));
    EXPECT_TRUE(titleView->cancelButton()->currentImage().samePixels(LumoBundleImage::named("sign_close")));
    EXPECT_EQ(titleView->titleLabel()->frame(), kit::Rect(80, 0, w - 15 - 35 - 15 - 80, 48));
    EXPECT_EQ(titleView->titleLabel()->text(), "签到");
    EXPECT_EQ(titleView->titleLabel()->font(), graphics::Font::system(18));
    EXPECT_EQ(titleView->titleLabel()->textAlignment(), graphics::TextAlignment::Center);
    EXPECT_FALSE(titleView->isDrawLine());

    window_->addSubview(titleView);
    settle();
    ASSERT_TRUE(tap(*titleView->cancelButton()));
    // A second tap in a row must work too: the view calls the block and stays, leaving the closing
    // to its owner.
    ASSERT_TRUE(tap(*titleView->cancelButton()));
    EXPECT_EQ(closes, 2);

    // Without the line the view draws only its white; with it, a grey line along the bottom.
    auto bottomPixel = [&](bool line) {
        titleView->setIsDrawLine(line);
        // At scale 2 the 48 points become 96 rows, so row 95 is the last one. Column 20 is 10
        // points in, left of the title, which starts at 80.
        graphics::BitmapContext context({w, 48}, 2);
        titleView->render(context);
        return context.pixelAt(20, 95).rgbValue();
    };
    EXPECT_EQ(bottomPixel(false), 0xffffffu);
    EXPECT_NE(bottomPixel(true), 0xffffffu);

    // The width given replaces the 0.8 share of the screen, which would be 300 on the wider one,
    // and a null close block is accepted.
    EXPECT_EQ(LumoTitleView::showTitleViewByTitle("x", 256, nullptr)->frame(), kit::Rect(0, 0, 256, 48));
}

// The generator names the runs 320x568 and 375x667. GoogleTest wants such names unique and made of
// letters, digits and underscores, hence the cast to whole numbers.
INSTANTIATE_TEST_SUITE_P(Screens, AlertPanelTest, ::testing::Values(ScreenSize{320, 568}, ScreenSize{375, 667}),
    [](const auto& size) { return std::to_string(int(size.param.width)) + "x" + std::to_string(int(size.param.height)); });

} // namespace
