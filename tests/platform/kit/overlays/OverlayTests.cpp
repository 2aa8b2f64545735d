/*
 * Exercises alerts, action sheets, the progress overlay and a navigated list screen in a real test
 * window. The fixture shows an empty screen of 320 by 568 points, and the overlay's expected
 * position is worked out from that height. Alerts are pressed by title or index and checked
 * through callbacks, delegate calls and the key window. The overlay's delay and fade are stepped
 * with advance, so the moment of removal can be checked. The last test compares a text dump and a
 * rendered picture of the same window with positions computed by hand.
 */
#include "platform/graphics/Image.h"
#include "platform/kit/Application.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <cstdlib>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class OverlayTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root, {320, 568});
    }

    std::shared_ptr<ViewController> root;
};

TEST_F(OverlayTest, TheSecondButtonOfAnAlertRunsItsCallback)
{
    struct Delegate : AlertDelegate {
        std::vector<std::string> calls;
        // Reads the title from inside the callback, so the alert has to keep its buttons until the
        // click has been reported.
        void alertClickedButton(AlertController& a, long i) override { calls.push_back("clicked " + a.buttonTitle(i)); }
        void alertDidDismiss(AlertController&, long i) override { calls.push_back("dismissed " + std::to_string(i)); }
    };
    auto delegate = std::make_shared<Delegate>();
    // Declared before the alert because the callback holds a reference to it; locals are destroyed
    // in reverse order, so the vector outlives the test's hold on the alert.
    std::vector<long> pressed;
    auto alert = AlertController::alert("提示", "发现新版本", std::string("取消"), {"点击更新"});
    alert->setTag(1001);
    alert->setDelegate(delegate);
    alert->setCallback([&](long index) { pressed.push_back(index); });
    alert->show();
    settle();

    ASSERT_EQ(alerts().size(), 1u);
    // In an alert the cancel button is numbered first, so the one other button gets index 1, the
    // value expected from the callback below.
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_TRUE(Application::shared().keyWindow() == alert->window());
    EXPECT_TRUE(findText("发现新版本"));
    ASSERT_TRUE(pressAlertButton("点击更新"));
    EXPECT_THAT(pressed, ElementsAre(1));
    // The order matters: the click is reported before the dismissal, and both carry the same
    // button.
    EXPECT_THAT(delegate->calls, ElementsAre("clicked 点击更新", "dismissed 1"));
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(findText("发现新版本"));
    EXPECT_EQ(Application::shared().keyWindow(), window_) << "the app window is key again";
    EXPECT_FALSE(alert->pressButton(0)) << "gone";
}

TEST_F(OverlayTest, ActionSheetsNumberDestructiveFirstAndCancelLast)
{
    std::vector<std::string> handled;
    auto sheet = AlertController::actionSheet("", std::string("取消"), std::string("删除"), {"从课程库选择", "从我的收藏选择"});
    sheet->show();
    // Four buttons are numbered 0 for the destructive one, 1 and 2 for the others in the order
    // given, and 3 for cancel. The second of the others is therefore index 2.
    EXPECT_EQ(sheet->buttonTitle(0), "删除");
    EXPECT_EQ(sheet->buttonTitle(3), "取消");
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    long chosen = -1;
    // Set after the sheet is shown, and still expected to be called on the press.
    sheet->setCallback([&](long i) { chosen = i; });
    ASSERT_TRUE(pressAlertButton("从我的收藏选择"));
    EXPECT_EQ(chosen, 2);

    auto accessory = std::make_shared<View>(Rect{0, 0, 270, 30});
    accessory->setTag(100);
    auto withAccessory = AlertController::make("Title", "Message", AlertController::Style::Alert);
    withAccessory->addAction({"OK", AlertController::ActionStyle::Default, [&] { handled.push_back("ok"); }});
    withAccessory->setAccessoryView(accessory);
    withAccessory->show();
    EXPECT_EQ(findTag(100), accessory.get());
    // The new text has to reach the views already on screen, not only the stored message.
    withAccessory->setMessage("Changed while showing");
    EXPECT_TRUE(findText("Changed while showing"));
    ASSERT_TRUE(pressAlertButton(0));
    EXPECT_THAT(handled, ElementsAre("ok"));
}

// The spinner turns while it is the overlay's indicator, from the moment the mode is set: a
// message that follows a wait ("sent") shows no turning spinner, even before the next layout.
TEST_F(OverlayTest, OnlyTheIndeterminateModeTurnsTheSpinner)
{
    auto hud = ProgressHUD::showAddedTo(*window_, false);
    hud->setLabelText("发布中...");
    settle();
    auto spinners = [&] {
        std::vector<bool> turning;
        for (const auto* spinner : findAllOf<ActivityIndicator>(hud.get(), false))
            turning.push_back(spinner->isAnimating() && !spinner->isHidden());
        return turning;
    };
    // No mode has been set yet, so this also fixes the default: a new overlay waits with a turning
    // spinner.
    EXPECT_THAT(spinners(), ElementsAre(true));
    for (const auto mode : {ProgressHUD::Mode::Text, ProgressHUD::Mode::CustomView, ProgressHUD::Mode::Determinate}) {
        SCOPED_TRACE(static_cast<int>(mode));
        hud->setMode(mode);
        // Checked without settling, so the mode change itself must stop the spinner. Going back to
        // the indeterminate mode below makes each round start from a turning one.
        EXPECT_THAT(spinners(), ElementsAre(false));
        hud->setMode(ProgressHUD::Mode::Indeterminate);
        EXPECT_THAT(spinners(), ElementsAre(true));
    }
    hud->hide(false);
}

TEST_F(OverlayTest, TheOverlayHidesAfterADelayAndLeavesItsView)
{
    auto hud = ProgressHUD::showAddedTo(*window_, true);
    hud->setMode(ProgressHUD::Mode::Text);
    hud->setLabelText("分享中");
    hud->setDetailsLabelText("请稍后");
    hud->setOpacity(0.6);
    // Measured from the centre of the window: 284 - 100 = 184 points down, which puts the middle
    // of the box at 284 + 184 = 468.
    hud->setYOffset(568 / 2.0 - 100);
    bool done = false;
    hud->setCompletion([&] { done = true; });
    hud->hide(true, 3);
    settle();
    EXPECT_THAT(overlayTexts(), ElementsAre("分享中\n请稍后"));
    EXPECT_NEAR(hud->boxFrame().midY(), 568 / 2.0 + 568 / 2.0 - 100, 1e-9);

    advance(3);
    // The delay only starts the fade. Completion and removal from the window come after the fade's
    // own duration as well, so the two steps are advanced separately.
    EXPECT_FALSE(done) << "fading out";
    advance(ProgressHUD::kFadeDuration);
    EXPECT_TRUE(done);
    EXPECT_EQ(hud->superview(), nullptr);
    EXPECT_TRUE(overlays().empty());

    // A toast: a custom view holding a label.
    auto toast = std::make_shared<ProgressHUD>(*window_);
    auto label = std::make_shared<Label>();
    label->setText("无更多内容");
    // The label was made without a frame, so it needs a size of its own before it becomes the
    // overlay's custom view.
    label->sizeToFit();
    toast->setMode(ProgressHUD::Mode::CustomView);
    toast->setCustomView(label);
    // An overlay constructed directly has to be added to its window by hand, a step that
    // showAddedTo takes care of above.
    window_->addSubview(toast);
    toast->show(false);
    EXPECT_THAT(overlayTexts(), ElementsAre("无更多内容"));
    // Without animation the overlay is gone when the call returns, so no time is advanced before
    // the next check. True means that there was an overlay to hide.
    EXPECT_TRUE(ProgressHUD::hideFor(*window_, false));
    EXPECT_FALSE(ProgressHUD::hudFor(*window_));
}

// A small screen: a navigation bar over a table of three rows and a label under it.
class Fruits : public TableViewDataSource {
public:
    // Must match the length of the name table below, which is indexed by row without a check.
    long numberOfRows(TableView&, long) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath& p) override
    {
        static const char* names[] = {"Apple", "Banana", "Cherry"};
        auto cell = std::make_shared<TableViewCell>();
        cell->textLabel()->setText(names[p.row]);
        return cell;
    }
};

class ListScreen : public ViewController {
public:
    void viewDidLoad() override
    {
        setTitle("Fruits");
        view()->setBackgroundColor(Color::white());
        auto label = std::make_shared<Label>(Rect{15, 8, 200, 24});
        label->setText("Three kinds");
        label->setTextColor(Color::rgb(21, 139, 224));
        view()->addSubview(label);
        table = std::make_shared<TableView>(Rect{0, 40, 320, 200}, TableViewStyle::Plain);
        table->setDataSource(fruits);
        view()->addSubview(table);
    }

    // The screen owns its data source, so the rows stay available for as long as the screen lives.
    std::shared_ptr<Fruits> fruits = std::make_shared<Fruits>();
    std::shared_ptr<TableView> table;
};

TEST_F(OverlayTest, AWindowDumpsAsTextAndRendersToPng)
{
    auto screen = std::make_shared<ListScreen>();
    // Keeps the content below the bar, so it starts at 20 + 44 = 64 points. The pixel rows scanned
    // at the end depend on that offset.
    screen->setEdgesForExtendedLayout(RectEdges::None);
    auto nav = std::make_shared<NavigationController>(screen);
    nav->navigationBar().setBarTintColor(Color::rgb(21, 139, 224));
    nav->navigationBar().setTitleTextAttributes({graphics::Font::boldSystem(17), Color::white()});
    show(nav, {320, 480});

    const std::string text = dump(*window_);
    EXPECT_THAT(text, HasSubstr("kit::Window (0,0,320,480)"));
    EXPECT_THAT(text, HasSubstr("kit::NavigationBar (0,20,320,44) \"Fruits\""));
    EXPECT_THAT(text, HasSubstr("kit::Label (15,8,200,24) \"Three kinds\""));
    // The second row: rows are 44 points high, and three of them make the content height of 132
    // expected below.
    EXPECT_THAT(text, HasSubstr("kit::TableViewCell (0,44,320,44)"));
    EXPECT_THAT(text, HasSubstr("\"Cherry\""));
    EXPECT_THAT(text, HasSubstr("kit::TableView (0,40,320,200) [offset 0,0 content 320x132 sections 1]"));

    const auto path = home() / "screen.png";
    ASSERT_TRUE(kit::testing::keepSnapshot(path, "kit-screen.png", window_.get()));
    const auto image = graphics::Image::fromFile(path);
    ASSERT_FALSE(image.isNull());
    // The picture has two pixels to a point, so 320 by 480 points become 640 by 960 pixels, and
    // the coordinates below are doubled points.
    EXPECT_EQ(image.pixelWidth(), 640);
    EXPECT_EQ(image.pixelHeight(), 960);
    // Pixel (20, 60) is point (10, 30), inside the bar that spans 20 to 64. The value is the tint
    // 21, 139, 224 in hexadecimal.
    EXPECT_EQ(image.pixelAt(20, 60).rgbValue(), 0x158be0u) << "the bar";
    EXPECT_EQ(image.pixelAt(4, 8).rgbValue(), 0x158be0u) << "the bar's colour behind the status bar";
    EXPECT_EQ(image.pixelAt(600, 300).rgbValue(), 0xffffffu) << "the white screen";
    // Some pixel of the label's text has its colour; some pixel of the rows is dark.
    bool labelInk = false, rowInk = false;
    // Glyph edges are blended with the background, so one matching pixel anywhere in the area is
    // enough. The label covers pixel rows 144 to 191 and the table rows 208 to 471.
    for (int x = 30; x < 400; ++x) {
        for (int y = 2 * (64 + 8); y < 2 * (64 + 32); ++y)
            labelInk |= image.pixelAt(x, y).blue > 0.7 && image.pixelAt(x, y).red < 0.5;
        for (int y = 2 * (64 + 40); y < 2 * (64 + 40 + 132); ++y)
            rowInk |= image.pixelAt(x, y).red < 0.3;
    }
    EXPECT_TRUE(labelInk);
    EXPECT_TRUE(rowInk);
}

} // namespace
