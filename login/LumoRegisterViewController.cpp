/*
 * Signs a user in by phone number and verification code, either as a trial or through the plain
 * form. viewDidLoad picks the layout from isTry_; both layouts fill the same fields, so
 * getVerificationCode and loginButtonTapped work for either. A login runs from loginButtonTapped
 * through a short delay to quickLogin and then loginAnswered, which adopts the session directly in
 * the Kestrum edition and after fetching a first page configuration otherwise. The overlay is
 * handed along this chain, and each way out of it has to hide it.
 */
#include "login/LumoRegisterViewController.h"

#include "foundations/login/LumoSignInEdition.h"
#include "login/LumoLoginCompletion.h"

#include "api/LumoSharedRequestForLogin.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/NSStringJson.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "app/session/LoginResultInfo.h"
#include "shell/LumoConfigRequests.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kRegistrationBackground = graphics::Color::rgb(238, 238, 238);
constexpr graphics::Color kTrialBackground = graphics::Color::rgb(248, 248, 248);
constexpr graphics::Color kRegisterSeparatorColor = graphics::Color::rgb(204, 204, 204);
constexpr graphics::Color kNoticeColor = graphics::Color::rgb(51, 51, 51);
constexpr double kTrialRowHeight = 56;
constexpr const char* kKestrumOrgId = "2";
constexpr const char* kOtherOrgId = "0";

// Screens ask for the trial by name with {"initKestrumTryEntrance": true}.
const bool lumoRegisterViewControllerRegistered = (foundation::registerClasses<LumoRegisterViewController>(),
    LumoScreenMakers::setScreenMaker("LumoRegisterViewController",
        [](const foundation::Json& arguments) -> std::shared_ptr<kit::ViewController> {
            auto screen = std::make_shared<LumoRegisterViewController>();
            const foundation::JsonReader reader(arguments);
            // Either flag alone is enough. It has to be set before the view loads, because
            // viewDidLoad chooses the layout only once.
            screen->setIsTry(reader["initKestrumTryEntrance"].boolValue() || reader["initLumoTryEntrance"].boolValue());
            return screen;
        }),
    true);

// Reads as false while the local configuration or its settings are absent, so the notice is then
// left out.
bool isStandardRegistration()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localSettingConfig && local->localSettingConfig->isStandrad;
}

// Gives an empty string when there is no local configuration or it has no settings.
std::string defaultAppCode()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localSettingConfig ? local->localSettingConfig->getDefaultAppCode() : std::string();
}

bool allDigits(const std::string& text)
{
    // Empty text is refused here, whatever validateNumber makes of it.
    return !text.empty() && LumoCommonMethod::validateNumber(text);
}

} // namespace

// A static maker, not an initialiser of an existing screen; the caller gets a new screen already
// marked as a trial.
std::shared_ptr<LumoRegisterViewController> LumoRegisterViewController::initKestrumTryEntrance()
{
    auto screen = std::make_shared<LumoRegisterViewController>();
    screen->setIsTry(true);
    return screen;
}

void LumoRegisterViewController::viewDidLoad()
{
    LumoBaseLoginRegisterController::viewDidLoad();
    setTitle(localized(LumoSignInEdition::isKestrum() ? "快速注册" : "手机号验证"));
    if (auto* navigation = navigationController())
        navigation->navigationBar().setTintColor(LumoKitStyle::themeColor());
    view()->setBackgroundColor(kRegistrationBackground);
    // Read before any login from this screen, since adopting the answer changes the user id in the
    // shared session and the old one is needed for the cache test.
    previousUserId_ = LoginResultInfo::sharedLoginResult()->userId;
    // Runs after the title and background are set, because the trial layout replaces both with its
    // own.
    if (isTry_)
        kestrumView();
    else
        initThe();
}

void LumoRegisterViewController::kestrumView()
{
    const double width = kit::Screen::main().size().width;
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {1}, std::dynamic_pointer_cast<LumoRegisterViewController>(shared_from_this())));
    setTitle(localized("试用"));
    view()->setBackgroundColor(kTrialBackground);
    auto delegate = std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this());

    // The row covers y 14.5 to 70.5, and the code row follows directly from 70.5 to 126.5.
    phoneNumberInputField_ = LumoInputField::initWithStyle(LumoInputField::Mobile, {0, 14.5, width, kTrialRowHeight});
    phoneNumberInputField_->setDelegate(delegate);
    phoneNumberInputField_->flatStyle();
    view()->addSubview(phoneNumberInputField_);

    auto row = std::make_shared<kit::View>(
        kit::Rect{0, UIViewFrame::bottom(*phoneNumberInputField_), width, kTrialRowHeight});
    row->setBackgroundColor(graphics::Color::white());
    verificationCodeInputField_
        = LumoInputField::initWithStyle(LumoInputField::VerificationCode, {0, 0, width - 108, kTrialRowHeight});
    verificationCodeInputField_->setDelegate(delegate);
    verificationCodeInputField_->hideBackgroundImage();
    row->addSubview(verificationCodeInputField_);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The button is kept inside this screen's own view tree, so the action holds the screen weakly
    // to avoid a cycle.
    auto action = [weak] {
        if (auto self = std::dynamic_pointer_cast<LumoRegisterViewController>(weak.lock()))
            self->getVerificationCode();
    };
    // Coordinates are relative to the row: the button ends 14.5 points from the right edge, and
    // (56 - 36) / 2 puts it 10 points from the top, centred.
    row->addSubview(verificationCodeButtonWithFrame(
        {width - 14.5 - 98, (kTrialRowHeight - 36) / 2, 98, 36}, action));
    auto separator = std::make_shared<kit::ImageView>(kit::Rect{0, kTrialRowHeight - 1, width, 0.5});
    separator->setImage(UIImageFillColor::imageWithFillColor(kRegisterSeparatorColor));
    row->addSubview(separator);
    verificationCodeWrapperView_ = row;
    view()->addSubview(row);

    mainButton_ = loginButtonWithTitle(localized("登录"));
    // Placed from the row's bottom: 126.5 + 55 gives y 181.5. The width of screen minus 20 matches
    // the left margin of 10.
    UIViewFrame::setOrigin(*mainButton_, {10, UIViewFrame::bottom(*row) + 55});
    UIViewFrame::setSize(*mainButton_, {width - 20, 44});
    view()->addSubview(mainButton_);
    if (isStandardRegistration())
        ticView();
}

void LumoRegisterViewController::initThe()
{
    const double width = kit::Screen::main().size().width;
    auto delegate = std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this());
    phoneNumberInputField_ = LumoInputField::initWithStyle(LumoInputField::Mobile, {15, 42, width - 30, 55});
    phoneNumberInputField_->setDelegate(delegate);
    view()->addSubview(phoneNumberInputField_);

    // The y is the phone row's top and height plus a gap of 8: 42 + 55 + 8 = 105.
    auto row = std::make_shared<kit::View>(kit::Rect{15, 42 + 55 + 8, width - 30, 55});
    verificationCodeInputField_ = LumoInputField::initWithStyle(LumoInputField::VerificationCode, {0, 0, width - 120, 55});
    verificationCodeInputField_->setDelegate(delegate);
    row->addSubview(verificationCodeInputField_);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The row is width - 30 wide, so a button of 80 at x width - 110 ends exactly at its right
    // edge, and the field, ending at width - 120, leaves a gap of 10.
    row->addSubview(verificationCodeButtonWithFrame({width - 110, 0, 80, 55}, [weak] {
        if (auto self = std::dynamic_pointer_cast<LumoRegisterViewController>(weak.lock()))
            self->getVerificationCode();
    }));
    verificationCodeWrapperView_ = row;
    view()->addSubview(row);

    mainButton_ = loginButtonWithTitle(localized("快速体验"));
    // With the row at y 105, the button lands at 105 + 55 + 42 = 202.
    UIViewFrame::setOrigin(*mainButton_, {15, UIViewFrame::y(*row) + 55 + 42});
    view()->addSubview(mainButton_);
}

// Builds upwards from the bottom of the view. The notice is placed first, because its height
// depends on its text and the heading is set 10 points above its top.
void LumoRegisterViewController::ticView()
{
    const double width = view()->bounds().width();
    const double height = view()->bounds().height();
    auto notice = UILabelResize::initResizeLabelWithText<kit::Label>(
        localized(kTrialNotice), width, graphics::Font::system(13), false);
    notice->setTextColor(kNoticeColor);
    // The anchor {0.5, 1} stands for the bottom centre, so the notice ends 90 points above the
    // view's bottom however many lines it takes.
    UIViewFrame::setPosition(*notice, {width / 2, height - 90}, {0.5, 1});
    view()->addSubview(notice);
    auto heading = std::make_shared<kit::Label>(kit::Rect{0, 0, 100, 16});
    heading->setText(localized("温馨提示"));
    heading->setFont(graphics::Font::system(13));
    heading->setTextAlignment(kit::TextAlignment::Center);
    heading->setTextColor(LumoKitStyle::themeColor());
    UIViewFrame::setPosition(*heading, {width / 2, UIViewFrame::y(*notice) - 10}, {0.5, 1});
    view()->addSubview(heading);
}

// The trial is closed by dismissal, not by a pop, so it is meant to be presented.
void LumoRegisterViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == 1)
        dismissViewController(true);
}

// Both checks return before the overlay is shown, so a refused number leaves nothing to hide.
void LumoRegisterViewController::getVerificationCode()
{
    const std::string phone = phoneNumberInputField_->text();
    if (phone.empty()) {
        toast("请输入手机号码");
        return;
    }
    if (!isElevenDigits(phone)) {
        toast("请输入有效的手机号码");
        return;
    }
    auto hud = showProgress(localized("获取中..."));
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    LumoSharedRequestForLogin::requestGetCheckNumWithPhoneNumberWithParam(
        foundation::Value(kCheckServiceCode), phone,
        [weak, hud](const foundation::Json& answer) {
            // Hidden before the flag is read, so a refusal clears the overlay too; it then starts
            // no countdown.
            LumoLoginCompletion::hideHUD(hud);
            if (!foundation::JsonReader(answer)["flag"].boolValue())
                return;
            toast("获取验证码成功");
            // The toast does not need the screen, the countdown does.
            if (auto self = std::dynamic_pointer_cast<LumoRegisterViewController>(weak.lock()))
                self->startCountDown();
        },
        [hud](const net::Error&, bool) { LumoLoginCompletion::hideHUD(hud); });
}

// Checks the phone before the code and stops at the first failure, so one tap shows at most one of
// these toasts.
void LumoRegisterViewController::loginButtonTapped()
{
    hideKeyBorad();
    const std::string phone = phoneNumberInputField_->text();
    if (phone.empty()) {
        toast("请输入手机号码");
        return;
    }
    if (!allDigits(phone) || !isElevenDigits(phone)) {
        toast("请输入有效的手机号码");
        return;
    }
    if (verificationCodeInputField_->text().empty()) {
        toast("验证码为空");
        return;
    }
    auto hud = kit::ProgressHUD::showAddedTo(*view(), true);
    hud->setLabelText(localized("正在加载中…"));
    hud->setRemoveFromSuperViewOnHide(true);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // Sends nothing until kRequestDelay has passed on the main queue. If the screen has gone by
    // then, no request is made and only the overlay is hidden.
    foundation::DispatchQueue::main().asyncAfter(kRequestDelay, [weak, hud] {
        if (auto self = std::dynamic_pointer_cast<LumoRegisterViewController>(weak.lock()))
            self->quickLogin(hud);
        else
            LumoLoginCompletion::hideHUD(hud);
    });
}

// Reads the phone and code from the fields itself, so what is sent is their text at the end of the
// delay.
void LumoRegisterViewController::quickLogin(const std::shared_ptr<kit::ProgressHUD>& hud)
{
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    LumoSharedRequestForLogin::requestQuickTasteWithOrgId(
        foundation::Value(LumoSignInEdition::isKestrum() ? kKestrumOrgId : kOtherOrgId),
        phoneNumberInputField_->text(), verificationCodeInputField_->text(),
        [weak, hud](const foundation::Json& answer) {
            if (auto self = std::dynamic_pointer_cast<LumoRegisterViewController>(weak.lock()))
                self->loginAnswered(hud, answer);
            else
                LumoLoginCompletion::hideHUD(hud);
        },
        [hud](const net::Error&, bool) { LumoLoginCompletion::hideHUD(hud); });
}

void LumoRegisterViewController::loginAnswered(const std::shared_ptr<kit::ProgressHUD>& hud, const foundation::Json& answer)
{
    const std::optional<foundation::Json> json = NSStringJson::resolveToJsonObject(answer);
    // Decided before anything is changed, because the app code is set below ahead of the session;
    // an incomplete answer must leave both alone.
    const bool complete = json && foundation::JsonReader(*json)["result"].isDictionary();
    if (!complete) {
        // Shows the answer's msg and changes nothing.
        LumoLoginCompletion::adoptSession(json, previousUserId_);
        LumoLoginCompletion::hideHUD(hud);
        return;
    }
    auto& config = LumoConfig::sharedConfig();
    const bool kestrum = LumoSignInEdition::isKestrum();
    // Set ahead of the session and the requests that follow. Outside Kestrum this is only a first
    // value, replaced by the answer's svcCode once the set-up calls back.
    config.setAppCode(kestrum ? foundation::Text(LumoSharedRequestForLogin::kKestrumServiceCode) : foundation::Text(defaultAppCode()));
    userRegistInfo_ = UserRegistrationInfo::initWithDictionary((*json)["result"]);

    if (kestrum) {
        LumoLoginCompletion::adoptSession(json, previousUserId_);
        LumoCommonMethod::loginSuccessWithCallback([hud] { LumoLoginCompletion::hideHUD(hud); }, true);
        return;
    }
    // Copied into locals so that the callbacks need nothing from this screen; the login can finish
    // even if the screen is released while the configuration loads.
    const foundation::Text svcCode = userRegistInfo_->svcCode;
    const foundation::Number previous = previousUserId_;
    LumoConfigRequests::requestFirstPageConfigWithAppCode(
        svcCode,
        [json, previous, svcCode, hud] {
            // The session is adopted only once the configuration has arrived. If that request
            // fails, the session and its archive stay as they were and just the overlay goes.
            LumoLoginCompletion::adoptSession(json, previous);
            LumoCommonMethod::loginSuccessWithCallback(
                [svcCode, hud] {
                    // Waits for the set-up's callback, so the default code set above stays in
                    // force until then.
                    LumoConfig::sharedConfig().setAppCode(svcCode);
                    LumoLoginCompletion::hideHUD(hud);
                },
                true);
        },
        [hud] { LumoLoginCompletion::hideHUD(hud); });
}
