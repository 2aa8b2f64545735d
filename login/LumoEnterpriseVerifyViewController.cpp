/*
 * Turns an organisation choice into an application code, loads that organisation's first page and
 * moves on to the login tabs. viewDidLoad builds either a text row or a school row, and whether
 * enterpriseIDInputField_ is set later tells the other methods which edition they serve. A tap on
 * the main button goes through loginButtonTapped, a delayed requestFirstPage, the intro page and
 * finally goToLogin. The progress overlay travels through those callbacks as a shared pointer,
 * while the screen itself is captured weakly, so the overlay can be hidden even after the screen
 * has gone.
 */
#include "login/LumoEnterpriseVerifyViewController.h"

#include "foundations/login/LumoSignInEdition.h"
#include "login/LumoBaseLoginSegmentedPageViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "shell/LumoConfigRequests.h"
#include "shell/LumoCustomIntroPageViewController.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/text/Regex.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kRowTop = 42;
constexpr double kVerifyRowHeight = 55;
constexpr double kButtonGap = 42;
// Taken off heights when the background and the bottom view are placed, because the page starts
// below the navigation bar while the screen size covers the full display.
constexpr double kBarHeight = 64;
constexpr graphics::Color kVerifyPageBackground = graphics::Color::rgb(248, 248, 248);

// The bool exists to make the comma expression run during static initialisation, which registers
// the class and a maker under its name. The maker sets isLogout before handing the screen out,
// since viewDidLoad reads it once.
const bool lumoEnterpriseVerifyViewControllerRegistered = (foundation::registerClasses<LumoEnterpriseVerifyViewController>(),
    LumoScreenMakers::setScreenMaker("LumoEnterpriseVerifyViewController",
        [](const foundation::Json& arguments) -> std::shared_ptr<kit::ViewController> {
            auto screen = std::make_shared<LumoEnterpriseVerifyViewController>();
            screen->setIsLogout(foundation::JsonReader(arguments)["isLogout"].boolValue());
            return screen;
        }),
    true);

// A missing configuration counts as not standard, and viewDidLoad then removes the back button.
bool isStandard()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localSettingConfig && local->localSettingConfig->isStandrad;
}

// Strips spaces and tabs at both ends and keeps those inside. For " ab1\t" first is 1 and the last
// kept index is 3, so substr takes 3 - 1 + 1 = 3 characters, "ab1".
std::string trimSpacesAndTabs(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text made up of nothing but spaces and tabs ends here; without this, npos would go into
    // substr as a start position and throw.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

LumoEnterpriseVerifyViewController::~LumoEnterpriseVerifyViewController()
{
    // The token is still empty if the view never loaded, so there is nothing to remove in that
    // case.
    if (themeToken_)
        foundation::NotificationCenter::defaultCenter().removeObserver(themeToken_);
}

bool LumoEnterpriseVerifyViewController::passesFilter(const std::string& text)
{
    // The lower bound of zero lets empty text pass, so clearing the field is not treated as a bad
    // entry. Sixteen letters also pass here although refusalOf turns them down, because trimming
    // on the tap may still shorten the entry.
    static const foundation::Regex filter("^[A-Za-z0-9\\s]{0,16}");
    return filter.matches(text);
}

// The order of the checks decides which message appears: length comes first, so the pattern sees
// entries of 2 to 15 units. Length is counted in UTF-16 units rather than bytes: "中" alone is one
// unit and is refused as too short, while "中a" has two and is refused for its characters. The
// returned pointers are string literals, so they stay valid.
const char* LumoEnterpriseVerifyViewController::refusalOf(const std::string& trimmed)
{
    static const foundation::Regex allowed("^[A-Za-z0-9\\s]{2,15}");
    const std::size_t length = foundation::utf16Length(trimmed);
    if (length == 0)
        return "请输入企业ID";
    if (length < 2)
        return "企业编码不允许少于2位";
    if (length >= 16)
        return "企业编码不允许大于15位";
    if (!allowed.matches(trimmed))
        return "企业编码只支持大写英文字母和数字";
    return nullptr;
}

// The order matters: the row must exist before the button can be placed under it, and the button
// before the theme observer that repaints it. The edition is read once here, and the row built for
// it is what later methods go by.
void LumoEnterpriseVerifyViewController::viewDidLoad()
{
    LumoBaseLoginRegisterController::viewDidLoad();
    setEdgesForExtendedLayout(kit::RectEdges::None);
    if (auto* navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    const bool kestrum = LumoSignInEdition::isKestrum();
    setTitle(localized(kestrum ? "选择学校" : "输入企业ID"));
    view()->setBackgroundColor(kVerifyPageBackground);
    const kit::Size screen = kit::Screen::main().size();
    if (!kestrum) {
        auto background = std::make_shared<kit::ImageView>(kit::Rect{0, 0, screen.width, screen.height});
        background->setImage(LumoBundleImage::named("login_bg"));
        // Pins the image's bottom edge to the visible bottom of the page. It is added before the
        // row and the button, so they are drawn over it.
        UIViewFrame::setPosition(*background, {0, view()->bounds().height() - kBarHeight}, {0, 1});
        view()->addSubview(background);
    }
    // Outside the standard edition this is the first step, with no way back offered.
    if (!isStandard()) {
        navigationItem().setLeftBarButtonItems({});
        navigationItem().setHidesBackButton(true);
    }

    if (kestrum)
        buildSchoolRow();
    else
        buildEnterpriseRow();
    // One of the two pointers is set at this point, depending on the edition. The cast gives both
    // branches a common type. With the text field at its given frame, its bottom is 42 + 55 = 97
    // and the button starts at 97 + 42 = 139.
    const kit::View& row = kestrum ? static_cast<kit::View&>(*schoolNameInputField_) : *enterpriseIDInputField_;
    loginView_ = loginButtonWithTitle(localized(kNextTitle));
    UIViewFrame::setOrigin(*loginView_, {15, UIViewFrame::bottom(row) + kButtonGap});
    view()->addSubview(loginView_);

    if (!kestrum) {
        bottomView_ = bottomView();
        // Centres the view and leaves 10 points under it: on a screen 667 high, a view 40 high
        // starts at 667 - 64 - 40 - 10 = 553.
        const double height = UIViewFrame::height(*bottomView_);
        UIViewFrame::setOrigin(*bottomView_,
            {(screen.width - UIViewFrame::width(*bottomView_)) / 2, screen.height - kBarHeight - height - 10});
        view()->addSubview(bottomView_);
    }

    // A stored code skips the entry step and sends no first-page request from here. This screen
    // stays beneath the login tabs with the code filled in, so going back shows what was used.
    const foundation::Text appCode = LumoConfig::sharedConfig().appCode();
    if (appCode.hasValue()) {
        std::weak_ptr<kit::ViewController> weak = weak_from_this();
        auto goOn = [weak, appCode] {
            auto self = std::dynamic_pointer_cast<LumoEnterpriseVerifyViewController>(weak.lock());
            if (!self)
                return;
            // The school edition has no text field, hence the check.
            if (self->enterpriseIDInputField_)
                self->enterpriseIDInputField_->setText(appCode.str());
            self->goToLogin();
        };
        // After a logout the tabs are pushed from within viewDidLoad; otherwise goOn waits for the
        // intro page's callback, which may come after this screen has gone.
        if (isLogout_)
            goOn();
        else
            LumoCustomIntroPageViewController::autoShowsIntroPageWithCallback(goOn);
    }

    // The notification centre keeps the block until the token is removed. A strong capture would
    // keep the screen alive and its destructor, which removes the token, would not run.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    themeToken_ = foundation::NotificationCenter::defaultCenter().addObserver(
        LumoConfig::NotificationThemeDidChanged, [weak](const foundation::Notification&) {
            if (auto self = std::dynamic_pointer_cast<LumoEnterpriseVerifyViewController>(weak.lock()))
                self->initThe();
        });
}

// Setting enterpriseIDInputField_ is also what marks this screen as the enterprise edition for
// loginButtonTapped and requestFirstPage.
void LumoEnterpriseVerifyViewController::buildEnterpriseRow()
{
    const double width = kit::Screen::main().size().width;
    enterpriseIDInputField_ = LumoInputField::initWithStyle(LumoInputField::EnterpriseId, {0, kRowTop, width, kVerifyRowHeight});
    enterpriseIDInputField_->flatStyle();
    enterpriseIDInputField_->setDelegate(std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this()));
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The field belongs to this screen, so its action holds the screen weakly to avoid an
    // ownership cycle.
    enterpriseIDInputField_->addAction(kit::ControlEvent::EditingChanged, [weak](kit::Control& control) {
        auto self = std::dynamic_pointer_cast<LumoEnterpriseVerifyViewController>(weak.lock());
        if (auto* field = dynamic_cast<kit::TextField*>(&control); self && field)
            self->textFieldDidChange(*field);
    });
    view()->addSubview(enterpriseIDInputField_);
}

// Leaves enterpriseIDInputField_ null, which later code reads as the school edition.
void LumoEnterpriseVerifyViewController::buildSchoolRow()
{
    schoolNameInputField_ = backgroundImageViewWithImageName("pr_input");
    UIViewFrame::setOrigin(*schoolNameInputField_, {15, kRowTop});
    const kit::Size size = UIViewFrame::size(*schoolNameInputField_);
    schoolTextLabel_ = std::make_shared<kit::Label>(kit::Rect{12, 0, size.width - 2, size.height});
    const foundation::Text orgName = LumoSignInEdition::orgName();
    // A known organisation name replaces the prompt. loginButtonTapped compares the label with the
    // prompt, so the user may then go on without choosing again, and the stored application code
    // is sent.
    schoolTextLabel_->setText(orgName.empty() ? localized(kChooseSchoolText) : orgName.str());
    schoolNameInputField_->addSubview(schoolTextLabel_);
    auto arrow = std::make_shared<kit::ImageView>(LumoBundleImage::named("login_aw"));
    UIViewFrame::setPosition(*arrow, {size.width - 12, size.height * 0.5}, {1, 0.5});
    schoolNameInputField_->addSubview(arrow);
    // Added after the label and the arrow so that it lies on top and takes taps across the whole
    // row.
    auto cover = std::make_shared<kit::Button>(kit::Rect{0, 0, size.width, size.height});
    cover->setBackgroundImage(
        UIImageFillColor::imageWithFillColor(graphics::Color::black().withAlpha(0.2)), kit::ControlStates::Highlighted);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    cover->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = std::dynamic_pointer_cast<LumoEnterpriseVerifyViewController>(weak.lock()))
            self->clickToChooseSchool();
    });
    schoolNameInputField_->addSubview(cover);
    view()->addSubview(schoolNameInputField_);
}

void LumoEnterpriseVerifyViewController::textFieldDidChange(kit::TextField& field)
{
    // Reacts to the enterprise field's inner text field and ignores other controls. The empty text
    // set below passes the filter itself, so a repeated change event would stop there.
    if (!enterpriseIDInputField_ || &field != enterpriseIDInputField_->textField().get())
        return;
    if (!passesFilter(field.text()))
        field.setText("");
}

void LumoEnterpriseVerifyViewController::loginButtonTapped()
{
    hideKeyBorad();
    // Goes by the row that was built, not by asking for the edition again.
    const bool kestrum = !enterpriseIDInputField_;
    if (kestrum) {
        // The label doubles as state: as long as it shows the prompt, no school is known.
        if (schoolTextLabel_->text() == localized(kChooseSchoolText)) {
            toast("请先选择你的学校哦");
            return;
        }
    } else {
        const std::string trimmed = trimSpacesAndTabs(enterpriseIDInputField_->text());
        // The trimmed text is written back because the code to send is read from the field again
        // further down.
        enterpriseIDInputField_->setText(trimmed);
        if (const char* refusal = refusalOf(trimmed)) {
            toast(refusal);
            return;
        }
    }
    auto hud = kit::ProgressHUD::showAddedTo(*view(), true);
    hud->setLabelText(localized("正在加载中…"));
    hud->setRemoveFromSuperViewOnHide(true);
    foundation::Text code;
    if (kestrum)
        code = schoolCode_.hasValue() ? schoolCode_ : LumoConfig::sharedConfig().appCode();
    else
        code = enterpriseIDInputField_->text();
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The overlay is captured strongly, so it can be hidden if the screen goes away during the
    // delay. In that case no request is sent.
    foundation::DispatchQueue::main().asyncAfter(kRequestDelay, [weak, code, hud] {
        auto self = std::dynamic_pointer_cast<LumoEnterpriseVerifyViewController>(weak.lock());
        if (!self) {
            hud->hide(true);
            return;
        }
        self->requestFirstPage(code, hud);
    });
}

void LumoEnterpriseVerifyViewController::requestFirstPage(
    const foundation::Text& code, const std::shared_ptr<kit::ProgressHUD>& hud)
{
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    LumoConfigRequests::requestFirstPageConfigWithAppCode(
        code,
        [weak, code, hud] {
            auto self = std::dynamic_pointer_cast<LumoEnterpriseVerifyViewController>(weak.lock());
            // Stored before the screen is checked, so a page that did load still sets the
            // application code when the user has already left.
            LumoConfig::sharedConfig().setAppCode(code);
            if (!self) {
                hud->hide(true);
                return;
            }
            // schoolName_ has a value after a choice in the school list, so a name merely shown
            // from before is not written again.
            if (!self->enterpriseIDInputField_ && self->schoolName_.hasValue()) {
                if (const auto local = LumoConfig::sharedConfig().localConfig(); local && local->localCacheConfig)
                    local->localCacheConfig->setOrgName(self->schoolName_);
            }
            // The overlay stays up while the intro page has its turn and is hidden after the push,
            // or without one if the screen has gone.
            LumoCustomIntroPageViewController::autoShowsIntroPageWithCallback([weak, hud] {
                if (auto screen = std::dynamic_pointer_cast<LumoEnterpriseVerifyViewController>(weak.lock()))
                    screen->goToLogin();
                hud->hide(true);
            });
        },
        [hud] { hud->hide(true); });
}

// Does nothing when the screen is not inside a navigation controller.
void LumoEnterpriseVerifyViewController::goToLogin()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<LumoStandardLoginSegmentedPageViewController>(), false);
}

void LumoEnterpriseVerifyViewController::clickToChooseSchool()
{
    auto chooser = std::make_shared<LumoChooseSchoolViewController>();
    chooser->setDelegate(std::dynamic_pointer_cast<LumoChooseSchoolViewControllerDelegate>(shared_from_this()));
    if (auto* navigation = navigationController())
        navigation->pushViewController(chooser, true);
}

// Replacing the prompt in the label is what lets the next tap on the main button through. The name
// and code stay in this screen's fields until a first page has loaded for them.
void LumoEnterpriseVerifyViewController::chooseSchoolViewController(
    LumoChooseSchoolViewController&, const foundation::Text& schoolName, const foundation::Text& schoolCode)
{
    if (schoolTextLabel_)
        schoolTextLabel_->setText(schoolName.str());
    schoolName_ = schoolName;
    schoolCode_ = schoolCode;
}

void LumoEnterpriseVerifyViewController::initThe()
{
    // This method is public and may be called before the view has loaded, when there is no button
    // yet.
    if (loginView_)
        loginView_->setBackgroundImage(UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor()));
}

void LumoEnterpriseVerifyViewController::loginBackTapped()
{
    kit::NavigationController* navigation = navigationController();
    // Placing the overlay on the navigation controller's view covers the bar as well as the page;
    // without one it falls back to this page.
    kit::View& over = navigation ? *navigation->view() : *view();
    auto hud = kit::ProgressHUD::showAddedTo(over, true);
    hud->setLabelText(localized("正在加载中…"));
    hud->setMargin(10);
    hud->setYOffset(registButton() ? UIViewFrame::height(*registButton()) : 0);
    hud->setRemoveFromSuperViewOnHide(true);
    const foundation::Text code = LumoSignInEdition::isKestrum() ? kKestrumTrialCode : kTrialCode;
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // Unlike the main path, the request leaves even if the screen has gone during the delay; the
    // screen is needed just for the push. This path does not set the application code itself.
    foundation::DispatchQueue::main().asyncAfter(kRequestDelay, [weak, code, hud] {
        LumoConfigRequests::requestFirstPageConfigWithAppCode(
            code,
            [weak, hud] {
                auto self = std::dynamic_pointer_cast<LumoEnterpriseVerifyViewController>(weak.lock());
                auto trial = LumoPageFactory::screenWithClassName("LumoRegisterViewController");
                // The page factory's result is checked too, so without a trial screen the overlay
                // is simply hidden.
                if (self && trial && self->navigationController())
                    self->navigationController()->pushViewController(trial, true);
                hud->hide(true);
            },
            [hud] { hud->hide(true); });
    });
}
