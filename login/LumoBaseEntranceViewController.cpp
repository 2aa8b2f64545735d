/*
 * Builds the entrance from top to bottom, each element placed from the one above it, and sends the
 * two buttons to virtual methods that an edition overrides. Loading the view creates the layout
 * and, after a logout, forwards straight on through the same method the login button uses. The
 * navigation bar is hidden on each appearance and shown again on each disappearance.
 */
#include "login/LumoBaseEntranceViewController.h"

#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/UIImageFillColor.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

namespace {

// Margin on both the left and the right of the logo; its width is what remains.
constexpr double kLogoInset = 66;
constexpr double kLogoTop = 120;
// From the logo's lower edge to the login button; kTryGap is the space between the two buttons.
constexpr double kLoginGap = 62.5;
constexpr double kTryGap = 22;

// The variable exists only so that its initializer registers the class at static initialization;
// the comma expression just gives it a value.
const bool lumoBaseEntranceViewControllerRegistered = (foundation::registerClasses<LumoBaseEntranceViewController>(), true);

} // namespace

// When the local configuration or its settings are missing, fromHex is given an empty string, so
// callers get a colour in every case.
graphics::Color LumoBaseEntranceViewController::localThemeColor()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    const std::string hex = local && local->localSettingConfig ? local->localSettingConfig->themeColor.str() : std::string();
    return graphics::Color::fromHex(hex);
}

void LumoBaseEntranceViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    createUILayout();
    // Read only here, so initLumo or initKestrum must be called before the view loads. The layout
    // comes first, so the entrance is complete when the edition's override moves on.
    if (isLogOut_)
        isLogOut(true);
}

void LumoBaseEntranceViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
}

void LumoBaseEntranceViewController::viewWillDisappear(bool animated)
{
    kit::ViewController::viewWillDisappear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false);
}

// Must be added before the logo and buttons, because later subviews lie on top. ScaleToFill
// stretches the picture to the view without keeping its proportions.
void LumoBaseEntranceViewController::addBackgroundImageView()
{
    auto background = std::make_shared<kit::ImageView>(view()->bounds());
    background->setImage(LumoBundleImage::named("img_entrance_bg"));
    background->setHighlightedImage(LumoBundleImage::named("img_entrance_bg"));
    background->setClipsToBounds(true);
    background->setContentMode(kit::ContentMode::ScaleToFill);
    background->setBackgroundColor(graphics::Color::white());
    view()->addSubview(background);
}

void LumoBaseEntranceViewController::createUILayout()
{
    addBackgroundImageView();
    const double width = view()->bounds().width();
    const graphics::Image logoImage = LumoBundleImage::named("login_logo");
    logo_ = std::make_shared<kit::ImageView>(logoImage);
    logo_->setHighlightedImage(logoImage);
    logo_->setClipsToBounds(true);
    const double logoWidth = width - 2 * kLogoInset;
    const kit::Size imageSize = logoImage.size();
    // Keeps the picture's proportions: in a view 375 wide the logo is 375 - 132 = 243 wide, and a
    // 486 x 200 picture gives a height of 100. A missing picture of width 0 gives height 0 instead
    // of a division by zero, and the buttons move up.
    const double logoHeight = imageSize.width > 0 ? logoWidth * imageSize.height / imageSize.width : 0;
    logo_->setFrame({kLogoInset, kLogoTop, logoWidth, logoHeight});
    view()->addSubview(logo_);

    const graphics::Color theme = localThemeColor();
    const graphics::Color white = graphics::Color::fromHex("ffffff");
    loginButton_ = createEntranceButtonForTitle(
        "登录", &LumoBaseEntranceViewController::login, kButtonRadius, theme, std::nullopt, white, white);
    // With that logo height of 100 the button starts at 120 + 100 + 62.5 = 282.5 and is 375 - 74 =
    // 301 wide; it ends at 328.5, so the try button starts at 350.5.
    loginButton_->setFrame({kButtonInset, kLogoTop + logoHeight + kLoginGap, width - 2 * kButtonInset, kButtonHeight});
    view()->addSubview(loginButton_);
    // Inverts when pressed: theme-coloured title on white at rest, white title on the theme colour
    // while held. The login button has a white title in both states and no pressed background of
    // its own.
    tryButton_ = createEntranceButtonForTitle(
        "试用", &LumoBaseEntranceViewController::tryOut, kButtonRadius, white, theme, white, theme);
    tryButton_->setFrame({kButtonInset, loginButton_->frame().maxY() + kTryGap, width - 2 * kButtonInset, kButtonHeight});
    view()->addSubview(tryButton_);
}

std::shared_ptr<kit::Button> LumoBaseEntranceViewController::createEntranceButtonForTitle(const char* title,
    void (LumoBaseEntranceViewController::*action)(), double radius, graphics::Color norColor,
    std::optional<graphics::Color> preColor, graphics::Color titleColor, graphics::Color hTitleColor)
{
    const std::string text = LumoLocalizedString::localized(title);
    auto button = NSObjectCreateControls::createButtonBGImage(UIImageFillColor::imageWithFillColor(norColor),
        preColor ? UIImageFillColor::imageWithFillColor(*preColor) : graphics::Image(), text, text);
    // Mind the order of the parameters: titleColor is the pressed title and hTitleColor the one at
    // rest.
    button->setTitleColor(titleColor, kit::ControlStates::Highlighted);
    button->setTitleColor(hTitleColor, kit::ControlStates::Normal);
    button->layer().setBorderWidth(0.3);
    button->layer().setBorderColor(localThemeColor());
    // The radius passed, 23, is half the button height of 46, which makes the ends semicircles;
    // change the two together.
    button->layer().setCornerRadius(radius);
    // The screen owns the button and the button owns this action, so a strong reference would keep
    // both alive for good.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    button->addAction(kit::ControlEvent::TouchUpInside, [weak, action](kit::Control&) {
        if (auto self = std::dynamic_pointer_cast<LumoBaseEntranceViewController>(weak.lock()))
            ((*self).*action)();
    });
    return button;
}
