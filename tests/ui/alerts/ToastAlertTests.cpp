// Toasts, overlays, tip dialogs, system alerts and action sheets of every screen.
#include "ui/alerts/LumoCirlesDeleteView.h"
#include "ui/alerts/UIActionSheetSignals.h"
#include "ui/alerts/UIAlertViewManager.h"
#include "ui/alerts/UIViewAlertMessage.h"
#include "ui/alerts/UIViewControllerAlert.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoShellHooks.h"

#include "platform/kit/Application.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Alerts = UIViewControllerAlertMessage;
// The tag that marks the overlays made by the hud_ calls; tagged() uses it to leave other overlays
// out of the counts.
constexpr int kTag = UIViewControllerAlertMessage::kOverlayTag;

// Window size in points that a test runs at; the widest label allowed in a toast is computed from
// it.
struct ToastAlertScreenSize {
    double width;
    double height;
};

class ToastAlertPlainScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// Records the index of each press, so that a test can compare what the delegate hears with what
// the block hears.
class Delegate : public kit::AlertDelegate {
public:
    void alertClickedButton(kit::AlertController&, long index) override { clicked.push_back(index); }
    std::vector<long> clicked;
};

class ToastAlertTest : public KitTest, public ::testing::WithParamInterface<ToastAlertScreenSize> {
protected:
    // Puts the screen in a key window before each test, since the overlays are not made without
    // one.
    void SetUp() override
    {
        KitTest::SetUp();
        show(std::make_shared<ToastAlertPlainScreen>(), {GetParam().width, GetParam().height});
    }

    // The tagged overlays of the key window.
    static std::vector<kit::ProgressHUD*> tagged()
    {
        // The pointers do not own the overlays, so a result is good for an immediate check and
        // must not be kept across an advance() that may remove them.
        std::vector<kit::ProgressHUD*> found;
        for (auto* hud : overlays())
            if (hud->tag() == kTag)
                found.push_back(hud);
        return found;
    }
};

TEST_P(ToastAlertTest, TextOverlaysHideAfterThreeSecondsOfVirtualTime)
{
    // The test's own pointer keeps the overlay alive after it leaves the window, which is what
    // lets superview() be read at the end.
    const auto hud = Alerts::hud_AlertMessage("已提交");
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->superview(), window_.get());
    EXPECT_EQ(hud->tag(), kTag);
    EXPECT_EQ(hud->frame(), window_->bounds());
    EXPECT_EQ(hud->mode(), kit::ProgressHUD::Mode::Text);
    // The message goes into the details label, not the main one.
    EXPECT_EQ(hud->detailsLabelText(), "已提交");
    EXPECT_TRUE(hud->removeFromSuperViewOnHide());
    EXPECT_THAT(overlayTexts(), ElementsAre("已提交"));
    // Just short of the three seconds, so an overlay that goes early fails here; the next step
    // adds the missing 0.1 and the fade.
    advance(2.9);
    EXPECT_EQ(tagged().size(), 1u);
    advance(0.1 + kit::ProgressHUD::kFadeDuration);
    EXPECT_THAT(tagged(), IsEmpty()) << "gone without any call";
    EXPECT_EQ(hud->superview(), nullptr);

    // A delay of 0 leaves it until hud_hide.
    const auto stays = Alerts::hud_AlertMessage("请稍候", 0);
    // Twenty times the usual delay, to show that 0 means no timer and not an immediate hide.
    advance(60);
    EXPECT_EQ(tagged().size(), 1u);
    Alerts::hud_hide();
    advance(kit::ProgressHUD::kFadeDuration);
    EXPECT_THAT(tagged(), IsEmpty());

    // Any mode and delay; no text for the loading form.
    const auto custom = Alerts::hud_AlertMessage("x", kit::ProgressHUD::Mode::Indeterminate, 1);
    EXPECT_EQ(custom->mode(), kit::ProgressHUD::Mode::Indeterminate);
    advance(1 + kit::ProgressHUD::kFadeDuration);
    EXPECT_THAT(tagged(), IsEmpty());
}

// The loading form has no timer of its own, so a caller that starts it must also call hud_hide.
TEST_P(ToastAlertTest, LoadingStaysUntilHudHide)
{
    const auto loading = Alerts::hud_AlertLoading();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->mode(), kit::ProgressHUD::Mode::Indeterminate);
    EXPECT_EQ(loading->detailsLabelText(), "");
    advance(120);
    EXPECT_EQ(tagged().size(), 1u);
    Alerts::hud_hide();
    advance(kit::ProgressHUD::kFadeDuration);
    EXPECT_THAT(tagged(), IsEmpty());
    EXPECT_EQ(loading->superview(), nullptr);
    Alerts::hud_hide(); // nothing to hide: nothing happens
}

// Fixes which overlay one hud_hide call takes when several are up: a spinner goes before a
// message, whichever came first, and one call takes one overlay.
TEST_P(ToastAlertTest, HudHideNeverLeavesASpinnerBehindAMessage)
{
    // A message that waits, then a spinner: the spinner is the one hud_hide takes away, so
    // the message (which the caller hides later) never leaves a spinner turning on screen.
    const auto message = Alerts::hud_AlertMessage("上传中", 0);
    // Here the spinner is the newer overlay, so hiding the latest would pass as well; the second
    // case turns the order round to rule that out.
    const auto loading = Alerts::hud_AlertLoading();
    Alerts::hud_hide();
    advance(kit::ProgressHUD::kFadeDuration);
    EXPECT_EQ(loading->superview(), nullptr);
    EXPECT_EQ(message->superview(), window_.get()) << "one call hides one overlay";
    // With the spinner gone, the same call now takes the message.
    Alerts::hud_hide();
    advance(kit::ProgressHUD::kFadeDuration);
    EXPECT_THAT(tagged(), IsEmpty());

    // A spinner, then a message that goes by itself: hud_hide takes the spinner.
    const auto spinner = Alerts::hud_AlertLoading();
    // Shown after the spinner, so it is the latest overlay when hud_hide is called, and it must
    // still be left to its own timer.
    const auto note = Alerts::hud_AlertMessage("已保存");
    Alerts::hud_hide();
    advance(kit::ProgressHUD::kFadeDuration);
    EXPECT_EQ(spinner->superview(), nullptr);
    EXPECT_EQ(note->superview(), window_.get());
    // The fade already waited for counts towards the note's time, so three more seconds reach
    // exactly the end of its delay and its own fade.
    advance(3);
    EXPECT_THAT(tagged(), IsEmpty());

    // A spinner on a window that is no longer key is still found.
    const auto lost = Alerts::hud_AlertLoading();
    // This window becomes key and holds no overlay, so hud_hide has to look beyond the key window
    // to find the spinner on window_.
    auto front = std::make_shared<kit::Window>();
    front->makeKeyAndVisible();
    Alerts::hud_hide();
    advance(kit::ProgressHUD::kFadeDuration);
    EXPECT_EQ(lost->superview(), nullptr);
    front->setHidden(true);
}

TEST_P(ToastAlertTest, WithoutAKeyWindowTheOverlayIsNotMade)
{
    // Hiding the one window leaves no key window. Both makers then return null, so callers must
    // check the result, and hud_hide must cope with having nowhere to look.
    window_->setHidden(true);
    EXPECT_FALSE(Alerts::hud_AlertMessage("x"));
    EXPECT_FALSE(Alerts::hud_AlertLoading());
    Alerts::hud_hide();
}

TEST_P(ToastAlertTest, AToastFromAViewOutsideAnyWindowShowsOnTheApplicationWindow)
{
    // The key window is an alert's; the toast still goes to the application's window.
    auto front = std::make_shared<kit::Window>();
    // The alert level separates the two roles: this window is key, while window_ stays the
    // application's window, as the assertion below confirms before the toast is made.
    front->setWindowLevel(kit::Window::LevelAlert);
    front->makeKeyAndVisible();
    ASSERT_EQ(LumoShellHooks::applicationWindow(), window_);

    auto orphan = std::make_shared<kit::View>(kit::Rect{0, 0, 10, 10});
    ASSERT_EQ(orphan->window(), nullptr);
    LumoCommonMethod::alertDisappearMessage("复制成功");
    // Asks window_ by name, because the key window is the other one. The window owns the overlay,
    // so this raw pointer must not be used after the toast has gone.
    auto* hud = kit::ProgressHUD::hudFor(*window_).get();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->mode(), kit::ProgressHUD::Mode::CustomView);
    EXPECT_THAT(overlayTexts(), ElementsAre("复制成功"));
    // A toast carries its text in a label inside its custom view, not in the overlay's own labels.
    const auto* label = findOf<kit::Label>(hud->customView().get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->font(), graphics::Font::system(16));
    // At least 80 points of the width stay free, so the label may take 240 on the narrow screen
    // and 295 on the wide one.
    EXPECT_LE(label->frame().width(), GetParam().width - 80);
    // The toast's own time on screen, shorter than the three seconds of the text overlays, plus
    // the fade.
    advance(1.618 + kit::ProgressHUD::kFadeDuration);
    EXPECT_FALSE(kit::ProgressHUD::hudFor(*window_));
    front->setHidden(true);

    // The form with an image name as well; the text found must still be the message alone.
    LumoCommonMethod::alertDisappearMessage("收藏成功", "course_more");
    EXPECT_THAT(overlayTexts(), ElementsAre("收藏成功"));
}

// The two forms differ in who closes them: without a block the button dismisses the tip, with one
// the button runs the block and leaves the tip up.
TEST_P(ToastAlertTest, TipDialogsAreOneButtonConfirmations)
{
    const auto tip = Alerts::tipeViewWithMes("您的答卷已提交");
    settle();
    EXPECT_EQ(tip->superview(), window_.get());
    EXPECT_EQ(tip->alertView()->frame().size, kit::Size(250, 180));
    EXPECT_EQ(tip->titleLabel()->text(), "提示");
    EXPECT_EQ(tip->descriptionLabel()->text(), "您的答卷已提交");
    EXPECT_FALSE(tip->cancelButton());
    EXPECT_EQ(tip->okButton()->currentTitle(), "知道了");
    ASSERT_TRUE(tap(*tip->okButton()));
    settle();
    EXPECT_EQ(tip->superview(), nullptr) << "the tip closes itself";

    int runs = 0;
    // This block counts and does not dismiss, so the tip must still be in the window after the
    // tap, and the test takes it down itself.
    const auto analysing = Alerts::tipeViewWithMes("正在分析", [&] { ++runs; });
    settle();
    EXPECT_EQ(analysing->titleLabel()->text(), "结果分析中...");
    ASSERT_TRUE(tap(*analysing->okButton()));
    settle();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(analysing->superview(), window_.get()) << "the caller's block decides about closing";
    analysing->dismiss();
}

// Goes through three ways to raise a system alert, each with its own title. Each alert is closed
// before the next is raised, because alert() is read afresh for the one on screen.
TEST_P(ToastAlertTest, SystemAlertsHaveTheirTextsAndCloseOnTheirButton)
{
    UIViewControllerAlertMessage::alertMessage("网络不可用");
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "提示");
    EXPECT_EQ(shown->message(), "网络不可用");
    ASSERT_EQ(shown->numberOfButtons(), 1);
    EXPECT_EQ(shown->buttonTitle(0), "知道了");
    EXPECT_FALSE(shown->delegate());
    ASSERT_TRUE(pressAlertButton("知道了"));
    EXPECT_FALSE(alert());

    UIViewAlertMessage::alertMessage("内容", "标题");
    EXPECT_EQ(alert()->title(), "标题");
    // The long literal presses by position; the other calls press by title.
    ASSERT_TRUE(pressAlertButton(0L));

    UIViewControllerAlert::showAlertWithMessage("请在设置中打开相册权限");
    shown = alert();
    EXPECT_EQ(shown->title(), "温馨提示");
    EXPECT_EQ(shown->tag(), 1001);
    EXPECT_EQ(shown->buttonTitle(0), "确定");
    ASSERT_TRUE(pressAlertButton("确定"));
    EXPECT_FALSE(alert()) << "closes and triggers nothing else";
}

// Checks both the index that is delivered and the lifetime of the block, using a shared token
// whose use count shows how many copies of the block are left.
TEST_P(ToastAlertTest, AlertIndexesReachTheBlockAndTheBlockEndsWithTheAlert)
{
    std::vector<long> indexes;
    auto token = std::make_shared<int>(0);
    auto delegate = std::make_shared<Delegate>();
    // Kept as a weak pointer so that the test does not prolong the alert's life. The cancel button
    // has index 0 and the others follow in order, so the archive button is 2.
    std::weak_ptr<kit::AlertController> weak = UIAlertViewManager::showAlertNextBlock(
        [&indexes, token](long index) { indexes.push_back(index); }, "删除", "确定删除？", delegate, "取消",
        {"删除", "归档"});
    // One count is the test's and one is the stored block's; the temporary block passed in is
    // already gone. A higher number would mean a second copy is held somewhere.
    EXPECT_EQ(token.use_count(), 2);
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->numberOfButtons(), 3);
    EXPECT_EQ(shown->buttonTitle(2), "归档");
    ASSERT_TRUE(shown->pressButton(2));
    // Has to be let go before the expiry check below, or the test itself would keep the alert
    // alive.
    shown.reset();
    EXPECT_THAT(indexes, IsEmpty()) << "the index arrives from the run loop, not during the tap";
    settle();
    EXPECT_THAT(indexes, ElementsAre(2));
    EXPECT_THAT(delegate->clicked, ElementsAre(2)) << "the delegate is the alert's";
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(token.use_count(), 1) << "the block went with the alert";
}

// One signal in three situations: subscribed before the tap, subscribed after the alert has gone,
// and ended by a dismissal with no button pressed.
TEST_P(ToastAlertTest, TheSignalFormDeliversOneIndexThenCompletes)
{
    std::vector<std::string> events;
    auto indexes = UIAlertViewManager::signal_showAlertViewWithTitle("提示", "选择", nullptr, "取消", {"好"});
    ASSERT_TRUE(alert()) << "the alert shows before anyone subscribes";
    indexes.subscribe([&](long index) { events.push_back("next " + std::to_string(index)); }, {},
        [&] { events.push_back("completed"); });
    // The cancel button is 0, so the first other button delivers 1.
    ASSERT_TRUE(pressAlertButton("好"));
    settle();
    EXPECT_THAT(events, ElementsAre("next 1", "completed"));

    // Subscribing after the alert is gone completes at once.
    events.clear();
    // The same signal as before: the index is not replayed to a late subscriber, which gets the
    // completion during the subscribe call, with no settle() in between.
    indexes.subscribe([&](long index) { events.push_back("next " + std::to_string(index)); }, {},
        [&] { events.push_back("completed"); });
    EXPECT_THAT(events, ElementsAre("completed"));

    // An alert that goes without a tap completes its waiting subscriber.
    events.clear();
    auto unanswered = UIAlertViewManager::signal_showAlertViewWithTitle("提示", "选择", nullptr, "取消", {});
    unanswered.subscribe([&](long index) { events.push_back("next " + std::to_string(index)); }, {},
        [&] { events.push_back("completed"); });
    // Takes the alert away without a press, so there is no index to deliver, but a subscriber must
    // still be released by the completion.
    kit::AlertController::dismissAll();
    settle();
    EXPECT_THAT(events, ElementsAre("completed"));
}

// A sheet numbers its buttons differently from an alert: the destructive one is 0, the others are
// 1 and 2, and cancel comes last as 3. Pressing the second of the others therefore gives 2.
TEST_P(ToastAlertTest, SheetIndexesReachTheBlock)
{
    std::vector<long> indexes;
    auto token = std::make_shared<int>(0);
    // This view is not in any window, and the sheet must show all the same.
    auto screenView = std::make_shared<kit::View>();
    std::weak_ptr<kit::AlertController> weak = UIActionSheetSignals::showSheetNextBlock(
        [&indexes, token](long index) { indexes.push_back(index); }, screenView.get(), "", nullptr, "取消", "删除",
        {"编辑", "撤回"});
    auto sheet = alert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->style(), kit::AlertController::Style::ActionSheet);
    EXPECT_EQ(sheet->buttonTitle(0), "删除");
    EXPECT_EQ(sheet->buttonTitle(3), "取消");
    // Released before the press, because a strong pointer held here would keep the sheet, and with
    // it the block and its token, past the checks at the end.
    sheet.reset();
    ASSERT_TRUE(pressAlertButton("撤回"));
    settle();
    EXPECT_THAT(indexes, ElementsAre(2));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(token.use_count(), 1) << "the block went with the sheet";
}

// Runs each test at both sizes, named by width and height, so a failure shows which screen it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Screens, ToastAlertTest, ::testing::Values(ToastAlertScreenSize{320, 568}, ToastAlertScreenSize{375, 667}),
    [](const auto& size) { return std::to_string(int(size.param.width)) + "x" + std::to_string(int(size.param.height)); });

} // namespace
