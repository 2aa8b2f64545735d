#include "ui/screens/LumoBaseNavigationController.h"

#include "ui/controls/LumoBarButtonItem.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoThemeConfig.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

constexpr double kBarCapHeight = 44;

std::string navigationImagePath()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    if (!firstPage || !firstPage->themeConfig)
        return {};
    return firstPage->themeConfig->navigationImagePath().str();
}

// A stretchable image with a left cap and a top cap, as the phone makes one: the pixel after
// the caps stretches. Caps that reach past the image leave nothing but that pixel.
graphics::Image stretchable(const graphics::Image& image, double leftCapWidth, double topCapHeight)
{
    const graphics::Size size = image.size();
    const double left = std::clamp(leftCapWidth, 0.0, std::max(0.0, size.width - 1));
    const double top = std::clamp(topCapHeight, 0.0, std::max(0.0, size.height - 1));
    const double right = std::max(0.0, size.width - left - 1);
    const double bottom = std::max(0.0, size.height - top - 1);
    if (left == 0 && top == 0 && right == 0 && bottom == 0)
        return image;
    return image.resizable({top, left, bottom, right});
}

} // namespace

LumoBaseNavigationController::~LumoBaseNavigationController()
{
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

void LumoBaseNavigationController::viewDidLoad()
{
    kit::NavigationController::viewDidLoad();
    auto self = std::static_pointer_cast<LumoBaseNavigationController>(shared_from_this());
    interactivePopGestureRecognizer()->setDelegate(std::shared_ptr<kit::GestureRecognizerDelegate>(self, this));
    foundation::NotificationCenter::defaultCenter().addObserver(LumoConfig::NotificationThemeDidChanged,
        foundation::bindWeak(std::weak_ptr(self), [this](const foundation::Notification&) { changeTheme(); }), {},
        this);
    changeTheme();
    navigationBar().setTitleTextAttributes({graphics::Font::system(17), graphics::Color::white()});
    // The appearance of every bar made from now on; this bar takes it too, as it is shown now.
    const graphics::Color theme = LumoKitStyle::themeColor();
    kit::NavigationBar::appearance().tintColor = theme;
    navigationBar().setTintColor(theme);
}

void LumoBaseNavigationController::changeTheme()
{
    graphics::Image image;
    if (const std::string path = navigationImagePath(); !path.empty()) {
        // An unreadable file gives no image: the bar keeps its default background.
        image = graphics::Image::fromFile(path);
    } else {
        const double screenWidth = kit::Screen::main().size().width;
        image = stretchable(UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor()),
            double(static_cast<long>(screenWidth)), kBarCapHeight);
    }
    navigationBar().setBackgroundImage(image);
}

void LumoBaseNavigationController::pushViewController(
    const std::shared_ptr<kit::ViewController>& controller, bool animated)
{
    // A screen that is already in a stack is not pushed: leave it as it is.
    const bool pushes = controller && !controller->parentViewController();
    if (pushes && !viewControllers().empty()) {
        controller->navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({1}, controller));
        if (viewControllers().size() == 1)
            controller->setHidesBottomBarWhenPushed(true);
    }
    kit::NavigationController::pushViewController(controller, animated);
}

bool LumoBaseNavigationController::gestureRecognizerShouldBegin(kit::GestureRecognizer&)
{
    if (const auto delegate = navigationDelegate(); delegate && !delegate->gestureRecognizerShouldBegin())
        return false;
    return viewControllers().size() > 1;
}
