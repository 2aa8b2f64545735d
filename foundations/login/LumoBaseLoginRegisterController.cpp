/*
 * Builds the shared parts of the sign-in forms and runs the request for a verification code. The
 * factory methods make a view, hand it back and, where later code needs it, keep it in a member,
 * so the caller still has to place it. The button from verificationCodeButtonWithFrame is the one
 * the countdown retitles and locks. A code request passes the number check, shows an overlay, and
 * on acceptance calls the caller's token before starting the countdown. A repeating timer then
 * drives countdown() until the count is used up. The field callbacks move the page by equal and
 * opposite distances, so they have to arrive in pairs.
 */
#include "foundations/login/LumoBaseLoginRegisterController.h"

#include "foundations/login/LumoSignInEdition.h"

#include "api/LumoSharedRequestForLogin.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"

#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/AttributedString.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <string>

namespace {

constexpr std::size_t kMobileLength = 11;
constexpr double kShiftDuration = 0.3;
constexpr double kOverlayMargin = 10;

// The comma expression runs the registration during static initialisation and then yields true.
// The constant exists only to give that call a place at namespace scope.
const bool lumoBaseLoginRegisterControllerRegistered = (foundation::registerClasses<LumoBaseLoginRegisterController>(), true);

} // namespace

std::string LumoBaseLoginRegisterController::localized(const char* text)
{
    return LumoLocalizedString::localized(text);
}

void LumoBaseLoginRegisterController::toast(const char* text)
{
    LumoCommonMethod::alertDisappearMessage(localized(text));
}

// Both tests are needed: the length is counted in UTF-16 units, and validateNumber judges the
// content. "12345678901" passes the length test, while "+12345678901" counts 12 units and fails
// before validateNumber is called.
bool LumoBaseLoginRegisterController::isElevenDigits(const std::string& text)
{
    return foundation::utf16Length(text) == kMobileLength && LumoCommonMethod::validateNumber(text);
}

void LumoBaseLoginRegisterController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(kPageColor);
}

// An empty action is allowed and leaves the button without a handler. A second call replaces
// verifyCodeButton_, after which a running countdown updates the newer button and no longer
// touches the earlier one.
std::shared_ptr<kit::Button> LumoBaseLoginRegisterController::verificationCodeButtonWithFrame(
    const kit::Rect& frame, std::function<void()> action)
{
    auto button = std::make_shared<kit::Button>(frame);
    button->setTitle(localized(kVerifyCodeTitle));
    button->setTitleColor(graphics::Color::black());
    button->titleLabel()->setFont(graphics::Font::system(14));
    button->layer().setBorderWidth(0.5);
    button->layer().setBorderColor(kLineColor);
    button->setBackgroundImage(UIImageFillColor::imageWithFillColor(graphics::Color::white()));
    // Clipping makes the corner radius cut the background image too; otherwise its square corners
    // would show past the rounded border.
    button->setClipsToBounds(true);
    button->layer().setCornerRadius(5);
    if (action)
        button->addAction(kit::ControlEvent::TouchUpInside, [action = std::move(action)](kit::Control&) { action(); });
    verifyCodeButton_ = button;
    return button;
}

std::shared_ptr<kit::Button> LumoBaseLoginRegisterController::loginButtonWithTitle(const std::string& title)
{
    hideKeyBorad();
    const double width = kit::Screen::main().size().width - 30;
    auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, width, 44});
    button->setClipsToBounds(true);
    button->layer().setCornerRadius(4);
    button->setBackgroundImage(UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor()));
    button->setTitle(title);
    // The screen keeps this button in loginButton_, so a strong capture would make the two hold
    // each other. The tap locks the weak pointer, does nothing if the screen is gone, and
    // otherwise reaches the subclass through the virtual loginButtonTapped.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    button->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = std::dynamic_pointer_cast<LumoBaseLoginRegisterController>(weak.lock()))
            self->loginButtonTapped();
    });
    loginButton_ = button;
    return button;
}

std::shared_ptr<kit::ImageView> LumoBaseLoginRegisterController::backgroundImageViewWithImageName(
    const std::string& name)
{
    auto imageView = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kit::Screen::main().size().width - 30, 55});
    imageView->setImage(LumoBundleImage::named(name));
    imageView->setUserInteractionEnabled(true);
    inputCompanyImageView_ = imageView;
    return imageView;
}

// Text without a double quote keeps the base style throughout. The quotes themselves stay visible
// and are not highlighted.
void LumoBaseLoginRegisterController::attributedStyle(
    kit::Label& label, graphics::Color labelColor, const std::string& text)
{
    graphics::TextAttributes base;
    base.font = graphics::Font::system(12);
    base.foregroundColor = labelColor;
    graphics::AttributedString attributed(text, base);
    const std::size_t open = text.find('"');
    if (open != std::string::npos) {
        const std::size_t close = text.find('"', open + 1);
        // With no closing quote, everything after the opening one counts as quoted.
        const std::string quoted
            = text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        graphics::TextAttributes highlight;
        highlight.foregroundColor = kHighlightColor;
        // find() gives byte offsets, but the attribute range is in UTF-16 units, so the prefix is
        // measured again. For 1.请前往"abc" the quote is at byte 11 but unit 5, so the range starts
        // at 6, just past the quote, with length 3.
        attributed.addAttributes(highlight,
            {foundation::utf16Length(std::string_view(text).substr(0, open)) + 1, foundation::utf16Length(quoted)});
    }
    label.setFont(graphics::Font::system(12));
    label.setTextAlignment(kit::TextAlignment::Left);
    label.setAttributedText(std::move(attributed));
}

// The lines are laid out from the top down, each from the previous frame, so the order of sizing
// matters. The container starts at screen width and takes the first line's width once that is
// known.
std::shared_ptr<kit::View> LumoBaseLoginRegisterController::bottomView()
{
    if (LumoSignInEdition::isTarvo())
        return std::make_shared<kit::View>(kit::Rect{0, 0, 0, 0});
    constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);
    auto container = std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, 80});

    auto heading = std::make_shared<kit::Label>();
    heading->setText(localized("企业账号申请方式"));
    heading->setFont(graphics::Font::system(14));
    heading->setTextColor(kTextColor);
    heading->sizeToFit();
    container->addSubview(heading);

    auto first = std::make_shared<kit::Label>();
    attributedStyle(
        *first, kTextColor, localized("1.请前往") + "\"" + kApplyAddress + "\"" + localized("申请企业账号"));
    first->sizeToFit();
    // The second line and the container both derive from this width: a fitted width of 200 gives
    // 230 here, 215 for the second line and 230 for the container.
    first->setFrame({15, heading->frame().maxY() + 8, first->frame().width() + 30, first->frame().height()});
    container->addSubview(first);

    auto second = std::make_shared<kit::Label>();
    attributedStyle(
        *second, kTextColor, localized("2.联系我们") + "\"" + kTrialTelephone + "\"" + localized("开通试用"));
    second->setNumberOfLines(0);
    const double lineHeight = second->sizeThatFits({1e6, 1e6}).height;
    second->setFrame({15, first->frame().maxY() + 8, first->frame().width() - 15, lineHeight});
    container->addSubview(second);

    container->setFrame({0, 0, first->frame().width(), 80});
    // The heading moves only after the lines were placed from its original position. Raising it to
    // y -10 therefore widens the gap below it from 8 to 18 points, and centring has to wait for
    // the container's final width.
    kit::Rect headingFrame = heading->frame();
    headingFrame.origin = {container->frame().width() * 0.5 - headingFrame.width() / 2, -10};
    heading->setFrame(headingFrame);
    return container;
}

// Positions count back from the right edge: on a 320-point screen the row is 290 wide, the button
// starts at 240 and the label at 190. No action is attached here, so the caller adds one through
// registButton(). The Tarvo branch returns before setting that member, so callers must allow for
// null.
std::shared_ptr<kit::View> LumoBaseLoginRegisterController::registerView()
{
    if (LumoSignInEdition::isTarvo())
        return std::make_shared<kit::View>(kit::Rect{0, 0, 0, 0});
    constexpr graphics::Color kLinkColor = graphics::Color::rgb(50, 84, 193);
    constexpr double kHeight = 42;
    constexpr double kButtonWidth = 50;
    const bool kestrum = LumoSignInEdition::isKestrum();
    const double width = kit::Screen::main().size().width - 30;
    auto container = std::make_shared<kit::View>(kit::Rect{0, 0, width, kHeight});

    auto button = std::make_shared<kit::Button>(kit::Rect{width - kButtonWidth, 0, kButtonWidth, kHeight});
    button->setTitle(localized(kestrum ? "快速注册" : "快速体验"));
    button->titleLabel()->setFont(graphics::Font::system(12));
    button->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Right);
    button->setTitleColor(kLinkColor);
    auto underline = std::make_shared<kit::View>(kit::Rect{0, kHeight - 1, kButtonWidth, 1});
    underline->setBackgroundColor(kLinkColor);
    button->addSubview(underline);
    container->addSubview(button);
    registButton_ = button;

    if (!kestrum) {
        auto label = std::make_shared<kit::Label>(kit::Rect{width - 2 * kButtonWidth, 0, kButtonWidth, kHeight});
        label->setText(localized("暂无ID?"));
        label->setFont(graphics::Font::system(12));
        label->setTextAlignment(kit::TextAlignment::Right);
        container->addSubview(label);
    }
    return container;
}

// Inside a navigation stack the overlay goes on the navigation controller's view, otherwise on the
// page itself. Nothing here schedules its removal, so the caller must hide it on success and on
// failure.
std::shared_ptr<kit::ProgressHUD> LumoBaseLoginRegisterController::showProgress(const std::string& label)
{
    kit::View* over = view().get();
    if (kit::NavigationController* navigation = navigationController())
        over = navigation->view().get();
    auto hud = kit::ProgressHUD::showAddedTo(*over, true);
    hud->setLabelText(label);
    hud->setMargin(kOverlayMargin);
    return hud;
}

void LumoBaseLoginRegisterController::requestVerificationCodeToPhoneNumber(
    const std::string& mobile, VerificationToken token)
{
    if (mobile.empty()) {
        toast("请输入手机号码");
        return;
    }
    if (!isElevenDigits(mobile)) {
        toast("请输入有效的手机号码");
        return;
    }
    auto hud = showProgress(localized("获取中..."));
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // Both callbacks hold the overlay strongly, so it is hidden even if the screen has gone. The
    // screen is held weakly, so a pending request does not keep it alive; if it has gone, an
    // accepted answer brings no message, no token call and no countdown.
    LumoSharedRequestForLogin::getCheckNumerWithPhoneNumber(
        mobile,
        [weak, hud, token = std::move(token)](const foundation::Json& answer) {
            hud->hide(true);
            const foundation::JsonReader reply(answer);
            if (!reply["flag"].boolValue())
                return;
            auto self = std::dynamic_pointer_cast<LumoBaseLoginRegisterController>(weak.lock());
            if (!self)
                return;
            toast("获取验证码成功");
            if (token)
                token(reply["result"].json(), true);
            self->startCountDown();
        },
        [hud](const net::Error&, bool) { hud->hide(true); });
}

void LumoBaseLoginRegisterController::startCountDown()
{
    // A restart must stop the earlier timer first, or two timers would lower the same count and it
    // would run at double speed.
    if (countDownTimer_)
        countDownTimer_->invalidate();
    countDownNum_ = kCountDownSeconds;
    if (verifyCodeButton_) {
        // The first tick comes a second later, so the starting "60s" is shown here.
        verifyCodeButton_->setTitle(std::to_string(countDownNum_) + "s");
        verifyCodeButton_->setUserInteractionEnabled(false);
    }
    // The timer holds the screen on purpose: the count runs on while the screen is away.
    auto self = std::dynamic_pointer_cast<LumoBaseLoginRegisterController>(shared_from_this());
    countDownTimer_ = foundation::Timer::scheduled(1.0, true, [self](foundation::Timer&) { self->countdown(); });
}

// The tick that reaches 0 writes "0s" and replaces it with the normal title in the same call.
// Moving the timer out leaves countDownTimer_ null, so a null countDownTimer() means no count is
// running.
void LumoBaseLoginRegisterController::countdown()
{
    --countDownNum_;
    if (verifyCodeButton_)
        verifyCodeButton_->setTitle(std::to_string(countDownNum_) + "s");
    if (countDownNum_ > 0)
        return;
    // Dropping the timer here also lets go of the screen it held.
    if (auto timer = std::move(countDownTimer_))
        timer->invalidate();
    if (verifyCodeButton_) {
        verifyCodeButton_->setTitle(localized(kVerifyCodeTitle));
        verifyCodeButton_->setUserInteractionEnabled(true);
    }
}

// This acts on the key window, so it also ends editing in fields outside this page; without a key
// window it does nothing.
void LumoBaseLoginRegisterController::hideKeyBorad()
{
    if (auto window = kit::Application::shared().keyWindow())
        window->endEditing(true);
}

bool LumoBaseLoginRegisterController::textFieldShouldReturn(kit::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void LumoBaseLoginRegisterController::textFieldDidBeginEditing(kit::TextField&) { shiftPage(-kKeyboardShift); }

void LumoBaseLoginRegisterController::textFieldDidEndEditing(kit::TextField&) { shiftPage(kKeyboardShift); }

// The shift is relative: from y 0, beginning an edit gives -120 and ending it returns to 0. A
// subclass that overrides one of the two field callbacks must keep both shifts, or the page stays
// displaced. The height must match exactly, so a 568-point screen never moves.
void LumoBaseLoginRegisterController::shiftPage(double dy)
{
    if (kit::Screen::main().size().height != kShiftingScreenHeight)
        return;
    std::shared_ptr<kit::View> page = view();
    kit::View::animate(kShiftDuration, 0, kit::AnimationOption::BeginFromCurrentState, [page, dy] {
        // The frame is read inside the block, so each shift adds to the position left by the one
        // before.
        kit::Rect frame = page->frame();
        frame.origin.y += dy;
        page->setFrame(frame);
    });
}

void LumoBaseLoginRegisterController::touchesBegan(const kit::Touches& touches)
{
    view()->endEditing(true);
    kit::ViewController::touchesBegan(touches);
}
