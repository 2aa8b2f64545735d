/*
 * Lays out the password login form and carries a tap on its main button through to the login
 * completion. viewDidLoad builds one of two layouts, both of which go through layoutRows for the
 * two rows and the button, and then remembers the current session's user. The tap handler checks
 * the input, successCompaneIdAndCompanyValidate sends it, and loginWithHUD passes the answer on
 * with the remembered user. The fields are created during loading, so no step that reads them may
 * run earlier.
 */
#include "login/LumoLoginViewController.h"

#include "foundations/login/LumoSignInEdition.h"
#include "login/LumoLoginCompletion.h"

#include "api/LumoSharedRequestForLogin.h"
#include "app/helpers/NSStringJson.h"
#include "app/session/LoginResultInfo.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kLoginRowHeight = LumoBaseLoginViewController::kPageRowHeight;
constexpr double kLoginStandardTop = LumoBaseLoginViewController::kLogoHeaderHeight;
constexpr double kLoginKestrumTop = LumoBaseLoginViewController::kKestrumRowsTop;

const bool lumoLoginViewControllerRegistered = (foundation::registerClasses<LumoLoginViewController>(), true);

} // namespace

void LumoLoginViewController::viewDidLoad()
{
    LumoBaseLoginViewController::viewDidLoad();
    initLumoView();
}

// The layout comes first because it creates the account row that is filled at the end. The user id
// is read here, before any login from this page can overwrite it in the shared session.
void LumoLoginViewController::initLumoView()
{
    if (isKestrum())
        kestrumView();
    else
        lumoView();
    const auto session = LoginResultInfo::sharedLoginResult();
    userId_ = session->userId;
    // The mobile is only the condition; the text filled in is the user name.
    if (!session->mobile.empty())
        accountInputField_->setText(session->username.str());
}

void LumoLoginViewController::lumoView()
{
    // Has to run before the link is placed, since the link's y is taken from the bottom of the
    // login button.
    layoutRows(kLoginStandardTop, false);
    auto link = std::make_shared<kit::Button>();
    link->setTitle(localized(kForgetPasswordTitle));
    link->setTitleColor(kLinkColor);
    link->titleLabel()->setFont(graphics::Font::system(15));
    const double width = link->sizeThatFits({}).width;
    const double right = kit::Screen::main().size().width - 10;
    // Right-aligned 10 points from the screen edge: on a 375-point screen, a title 80 points wide
    // starts at x 285.
    link->setFrame({right - width, UIViewFrame::bottom(*loginView_) + 15, width, 20});
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    link->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = std::dynamic_pointer_cast<LumoLoginViewController>(weak.lock()))
            self->forgetPassword();
    });
    view()->addSubview(link);
    forgetPasswordButton_ = link;
}

void LumoLoginViewController::kestrumView()
{
    addChooseSchoolView();
    layoutRows(kLoginKestrumTop, true);
}

// Stacks downwards, each part placed from the bottom of the one before, so changing accountTop
// moves the whole form.
void LumoLoginViewController::layoutRows(double accountTop, bool kestrum)
{
    const double width = kit::Screen::main().size().width;
    accountInputField_ = createAccountTextFieldFrame({0, accountTop, width, kLoginRowHeight});
    view()->addSubview(accountInputField_);
    passwordInputField_
        = createPasswordTextFieldFrame({0, UIViewFrame::bottom(*accountInputField_), width, kLoginRowHeight});
    view()->addSubview(passwordInputField_);
    const double passwordBottom = UIViewFrame::bottom(*passwordInputField_);
    // Drawn inside the password row's last half point: with a row bottom of 200, the line covers
    // 199.5 to 200.
    addLineForFrame({0, passwordBottom - 0.5, width, 0.5}, *view());
    // The Kestrum left margin of 10 goes with the button width of screen minus 20 set in
    // createLoginViewPoint, which leaves 10 on the right as well.
    const kit::Point position = kestrum ? kit::Point{10, passwordBottom + 55} : kit::Point{15, passwordBottom + 42};
    loginView_ = createLoginViewPoint(position, {0, 0});
}

std::shared_ptr<LumoInputField> LumoLoginViewController::createAccountTextFieldFrame(const kit::Rect& frame)
{
    auto row = LumoInputField::initWithStyle(LumoInputField::Account, frame);
    // shared_from_this needs the screen to be owned by a shared_ptr already, so the rows cannot be
    // made in the constructor.
    row->setDelegate(std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this()));
    row->flatStyle();
    return row;
}

std::shared_ptr<LumoInputField> LumoLoginViewController::createPasswordTextFieldFrame(const kit::Rect& frame)
{
    auto row = LumoInputField::initWithStyle(LumoInputField::Password, frame);
    row->setDelegate(std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this()));
    row->hideBackgroundImage();
    return row;
}

std::shared_ptr<kit::Button> LumoLoginViewController::createLoginViewPoint(kit::Point position, kit::Point anchorPoint)
{
    auto button = loginButtonWithTitle(localized(kLoginTitle));
    UIViewFrame::setPosition(*button, position, anchorPoint);
    // In the standard layout the button keeps the size loginButtonWithTitle gave it.
    if (isKestrum())
        UIViewFrame::setSize(*button, {kit::Screen::main().size().width - 20, 55});
    view()->addSubview(button);
    return button;
}

void LumoLoginViewController::loginButtonTapped()
{
    hideKeyBorad();
    if (accountInputField_->text().empty() || passwordInputField_->text().empty()) {
        toast("请输入账号密码");
        return;
    }
    if (LumoSignInEdition::isKestrum() && LumoSignInEdition::orgName().empty()) {
        toast("请选择学校");
        return;
    }
    successCompaneIdAndCompanyValidate();
}

void LumoLoginViewController::successCompaneIdAndCompanyValidate()
{
    auto hud = showProgress(localized("正在加载中…"));
    // The request may outlive the page, so the callbacks hold the page weakly but the overlay
    // strongly; it can then be hidden even when the page has gone.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    LumoSharedRequestForLogin::requestLoginWithMoblie(
        accountInputField_->text(), passwordInputField_->text(),
        [weak, hud](const foundation::Json& answer) {
            auto self = std::dynamic_pointer_cast<LumoLoginViewController>(weak.lock());
            if (!self) {
                LumoLoginCompletion::hideHUD(hud);
                return;
            }
            self->loginWithHUD(hud, NSStringJson::resolveToJsonObject(answer));
        },
        [hud](const net::Error&, bool) { LumoLoginCompletion::hideHUD(hud); });
}

void LumoLoginViewController::loginWithHUD(
    const std::shared_ptr<kit::ProgressHUD>& hud, const std::optional<foundation::Json>& json)
{
    // The returned bool can be dropped, because the completion has already hidden the overlay when
    // it refuses the answer.
    LumoLoginCompletion::loginWithHUD(hud, json, userId_);
}

void LumoLoginViewController::forgetPassword()
{
    auto screen = LumoPageFactory::screenWithClassName(kFindPasswordScreen);
    // Without a registered screen or a navigation controller, the tap does nothing.
    if (screen && navigationController())
        navigationController()->pushViewController(screen, true);
}
