/*
 * Puts the picture and logo on the standard page and carries a school choice from tap to shared
 * configuration. The Kestrum switch is read once, in viewDidLoad, so it has to be set before the
 * view loads. A tap on the school field pushes the choice screen with this page as its delegate.
 * The record that comes back goes through chooseSchool into the shared configuration, and then
 * onto the field and into org_.
 */
#include "login/LumoBaseLoginViewController.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoImageUrlConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kBarsHeight = 64;

// Static initialisation calls registerClasses for its effect; the comma expression merely gives
// the constant a value to hold.
const bool lumoBaseLoginViewControllerRegistered = (foundation::registerClasses<LumoBaseLoginViewController>(), true);

// Only an empty address selects the bundled picture. A non-empty address goes to the loader, with
// no second choice made here if it cannot be loaded.
void showPicture(kit::ImageView& imageView, const std::string& url, const char* bundleName)
{
    if (url.empty())
        imageView.setImage(LumoBundleImage::named(bundleName));
    else
        UIImageViewUrlString::setImageWithUrlString(imageView, url);
}

} // namespace

// The recogniser belongs to the navigation controller, not to the screen, so a change outlasts the
// screen until somebody sets it back. Without a navigation controller or a recogniser the call
// does nothing.
void LumoBaseLoginViewController::setSwipeBackEnabled(kit::ViewController& screen, bool enabled)
{
    if (kit::NavigationController* navigation = screen.navigationController())
        if (const auto& gesture = navigation->interactivePopGestureRecognizer())
            gesture->setEnabled(enabled);
}

void LumoBaseLoginViewController::viewDidLoad()
{
    LumoBaseLoginRegisterController::viewDidLoad();
    if (isKestrum_)
        return;
    // Added before the logo so that the logo lies on top of it.
    view()->addSubview(backgroundImageView());
    view()->addSubview(logoView());
}

std::shared_ptr<kit::ImageView> LumoBaseLoginViewController::backgroundImageView()
{
    const kit::Size screen = kit::Screen::main().size();
    // With a page and a screen both 568 high, bottom is 504 and the picture starts at 504 - 568 =
    // -64, so its top part lies above the page.
    const double bottom = view()->bounds().height() - kBarsHeight;
    auto imageView
        = std::make_shared<kit::ImageView>(kit::Rect{0, bottom - screen.height, screen.width, screen.height});
    std::string url;
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    // Tested left to right, so the list is read only when the configuration is there and reports
    // addresses; front() needs a non-empty list.
    if (firstPage && firstPage->loginBackgroundImageUrlConfig
        && firstPage->loginBackgroundImageUrlConfig->hasImageUrls()) {
        const foundation::Json& first = firstPage->loginBackgroundImageUrlConfig->imageUrls().json().front();
        // A first entry that is not a string leaves the address empty, which leads to the bundled
        // picture; later entries are not tried.
        if (first.is_string())
            url = first.get<std::string>();
    }
    showPicture(*imageView, url, "login_bg");
    return imageView;
}

std::shared_ptr<kit::View> LumoBaseLoginViewController::logoView()
{
    const double screenWidth = kit::Screen::main().size().width;
    // With no width, the header does not contain its logo, which shows only as long as the header
    // does not clip its subviews.
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, 0, kLogoHeaderHeight});
    // On a screen 320 wide the logo starts at 160 - 116.5 = 43.5.
    auto logo = std::make_shared<kit::ImageView>(
        kit::Rect{screenWidth / 2 - kLogoSize.width / 2, kLogoTop, kLogoSize.width, kLogoSize.height});
    logo->setContentMode(kit::ContentMode::ScaleAspectFit);
    std::string url;
    if (const auto firstPage = LumoConfig::sharedConfig().firstPageConfig()) {
        url = firstPage->loginLogoUrl.str();
        if (url.empty() && firstPage->orgConfig)
            url = firstPage->orgConfig->logoUrl.str();
    }
    showPicture(*logo, url, "login_logo");
    header->addSubview(logo);
    return header;
}

void LumoBaseLoginViewController::chooseSchool(const foundation::Text& orgCode, const foundation::Text& orgName)
{
    if (updateSelectIndex_)
        updateSelectIndex_(tabNumber());
    // Without a local cache only the name is skipped; the application code below is set
    // regardless.
    if (const auto local = LumoConfig::sharedConfig().localConfig(); local && local->localCacheConfig)
        local->localCacheConfig->setOrgName(orgName);
    LumoConfig::sharedConfig().setAppCode(orgCode);
}

// chooseSchool makes the same call, so a container may get the same number more than once for one
// choice and has to cope with that.
void LumoBaseLoginViewController::didSelectSendSignal()
{
    if (updateSelectIndex_)
        updateSelectIndex_(tabNumber());
}

void LumoBaseLoginViewController::addChooseSchoolView()
{
    // The constant frame has width 0, because the screen's width is known only at run time.
    kit::Rect frame = kChooseSchoolFrame;
    frame.size.width = kit::Screen::main().size().width;
    chooseSchoolView_ = std::make_shared<LumoKestrumChooseSchoolView>(frame);
    // shared_from_this needs the page to be owned by a shared_ptr already, so this cannot run from
    // a constructor.
    chooseSchoolView_->setDelegate(std::dynamic_pointer_cast<LumoKestrumChooseSchoolViewDelegate>(shared_from_this()));
    view()->addSubview(chooseSchoolView_);
}

void LumoBaseLoginViewController::didSelectView(LumoKestrumChooseSchoolView&, const foundation::Text&)
{
    auto screen = std::dynamic_pointer_cast<LumoChooseSchoolViewController>(
        LumoPageFactory::screenWithClassName(kChooseSchoolScreen));
    // The cast gives null when the factory returns nothing or a screen of another class; the tap
    // then has no effect.
    if (!screen || !navigationController())
        return;
    // The screen holds its delegate weakly, so it does not keep this page alive.
    screen->setDelegate(std::dynamic_pointer_cast<LumoChooseSchoolViewControllerDelegate>(shared_from_this()));
    navigationController()->pushViewController(screen, true);
}

// SchoolNameAndCode is left out on purpose of the flow: the choice screen tests it first for its
// list rows, and answering it would bypass loading the first-page configuration.
bool LumoBaseLoginViewController::answers(Operation operation) const
{
    return operation == Operation::PassOrgInfo || operation == Operation::SendSignal;
}

void LumoBaseLoginViewController::didSelectRowPassOrgInfo(const std::shared_ptr<SchoolInfo>& info)
{
    if (!info)
        return;
    chooseSchool(info->orgCode, info->orgName);
    // The field exists only after addChooseSchoolView, so a page without it still records the
    // school.
    if (chooseSchoolView_)
        chooseSchoolView_->contentLabel()->setText(info->orgName.str());
    org_ = info;
}

std::shared_ptr<kit::ImageView> LumoBaseLoginViewController::addLineForFrame(const kit::Rect& frame, kit::View& view)
{
    auto line = std::make_shared<kit::ImageView>(frame);
    const graphics::Image pixel = UIImageFillColor::imageWithFillColor(kLineColor);
    line->setImage(pixel);
    // The same picture for both states keeps the line unchanged when the image view is
    // highlighted.
    line->setHighlightedImage(pixel);
    view.addSubview(line);
    return line;
}
