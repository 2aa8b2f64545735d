/*
 * Wraps the page viewer in a window of its own and manages how long both live. The show functions
 * make a viewer, set its title and call show(), which builds the navigation stack and stores the
 * window in the viewer. That mutual ownership keeps both alive until close() breaks it after a
 * delay.
 */
#include "foundations/course/viewers/LumoCoursePPTViewController.h"

#include "foundations/course/viewers/LumoPPTNavigationController.h"

#include "shell/AppDelegate.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Device.h"
#include "platform/kit/Screen.h"

namespace {
const bool lumoCoursePPTViewControllerRegistered = (foundation::registerClasses<LumoCoursePPTViewController>(), true);
// Stops the build if the two level constants drift apart, since the window would then lose its
// right to turn.
static_assert(LumoCoursePPTViewController::kWindowLevel == AppDelegate::kLandscapeWindowLevel,
    "the viewer's window is the one the application lets turn");
} // namespace

LumoCoursePPTViewController::~LumoCoursePPTViewController() = default;

std::shared_ptr<LumoCoursePPTViewController> LumoCoursePPTViewController::initWithImageUrlStrings(
    std::vector<std::string> urls)
{
    // Makes this class rather than the base one; the inherited factory of the same name would
    // return a viewer without a window.
    auto viewer = std::make_shared<LumoCoursePPTViewController>();
    viewer->setPages(std::move(urls), {});
    return viewer;
}

std::shared_ptr<LumoCoursePPTViewController> LumoCoursePPTViewController::initWithImagePaths(
    std::vector<std::string> paths)
{
    auto viewer = std::make_shared<LumoCoursePPTViewController>();
    viewer->setPages(std::nullopt, std::move(paths));
    return viewer;
}

void LumoCoursePPTViewController::showWithImageUrlStrings(std::vector<std::string> urls, std::string title)
{
    auto viewer = initWithImageUrlStrings(std::move(urls));
    viewer->setTitle(std::move(title));
    viewer->show();
}

void LumoCoursePPTViewController::showWithImagePaths(std::vector<std::string> paths, std::string title)
{
    auto viewer = initWithImagePaths(std::move(paths));
    viewer->setTitle(std::move(title));
    viewer->show();
}

void LumoCoursePPTViewController::show()
{
    auto navigation = std::make_shared<LumoPPTNavigationController>(self());
    auto window = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    window->setWindowLevel(kWindowLevel);
    window->setRootViewController(std::move(navigation));
    window->makeKeyAndVisible();
    // Closes the ownership loop on purpose: without it the window would be released when this
    // function returns.
    window_ = std::move(window);
}

void LumoCoursePPTViewController::clickBackBarButtonItem(kit::Button& /*item*/) { close(); }

void LumoCoursePPTViewController::close()
{
    kit::Device::current().setOrientation(kit::DeviceOrientation::Portrait);
    // The block keeps the viewer until its window is gone; then nothing holds either.
    foundation::DispatchQueue::main().asyncAfter(
        kCloseDelay, [viewer = std::static_pointer_cast<LumoCoursePPTViewController>(self())] {
            // Two taps on the back item within the delay queue two blocks; the second finds the
            // window already taken and stops.
            if (!viewer->window_)
                return;
            // Taken out of the member first, so the window is released at the end of the block,
            // after it has lost its root and been hidden.
            auto window = std::move(viewer->window_);
            window->setRootViewController(nullptr);
            window->setHidden(true);
        });
}
