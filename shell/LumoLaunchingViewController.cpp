/*
 * Picks a launch picture from the main screen's height and lays it over a white root view when the
 * view loads. The custom subclass runs the same set-up first and then hands control to its stored
 * callback, once.
 */
#include "shell/LumoLaunchingViewController.h"
#include "shell/LumoCustomLaunchingViewController.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"

namespace {

// The comma expression registers both classes during static initialization and then yields true;
// the constant exists for that side effect.
const bool lumoLaunchingViewControllerRegistered = (foundation::registerClasses<LumoLaunchingViewController, LumoCustomLaunchingViewController>(), true);

} // namespace

std::string LumoLaunchingViewController::imageNameForHeight(unsigned long height)
{
    switch (height) {
    case 480:
        return "Default_3_5_inch";
    case 568:
        return "Default_4_0_inch";
    case 667:
        return "Default_4_7_inch";
    case 736:
        return "Default_5_5_inch";
    default:
        return kDefaultImageName;
    }
}

void LumoLaunchingViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    (void)lumoLaunchingViewControllerRegistered;
    view()->setBackgroundColor(graphics::Color::white(1));
    const auto screen = kit::Screen::main().bounds().size;
    model_ = static_cast<unsigned long>(screen.height);
    imageName_ = imageNameForHeight(model_);

    imageView_ = UIViewFrame::initWithSize<kit::ImageView>(screen);
    UIViewFrame::setPosition(*imageView_, {0, 0}, {0, 0});
    imageView_->setImage(LumoBundleImage::named(imageName_));
    view()->addSubview(imageView_);
}

void LumoCustomLaunchingViewController::viewDidLoad()
{
    LumoLaunchingViewController::viewDidLoad();
    // Taken out of the member and cleared before the call, so a second load does not run it again
    // and a callback set during the call survives.
    if (auto callback = std::move(callback_)) {
        callback_ = nullptr;
        callback();
    }
}
