/*
 * Gives each screen test a freshly reset kit and a way to put a controller on screen. Set-up
 * resets the kit after the base fixture is ready and turns a wait for rest that runs out into a
 * test failure; tear-down takes this back before the base fixture ends. usePictures writes small
 * coloured squares into the test's home and remembers their colours, and showsPicture recognises a
 * picture by comparing one pixel with them.
 */
#include "platform/kit/testing/KitTest.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"

#include <stdexcept>

namespace kit::testing {

void KitTest::SetUp()
{
    AppTest::SetUp();
    resetKit();
    onRestFailure([](const std::string& what) { ADD_FAILURE() << what; });
}

void KitTest::TearDown()
{
    window_.reset();
    resetKit();
    onRestFailure(nullptr);
    if (resources_)
        foundation::AppFolders::setResources(*resources_);
    AppTest::TearDown();
}

std::shared_ptr<Window> KitTest::show(std::shared_ptr<ViewController> root, Size screen)
{
    Screen::main().setSize(screen);
    window_ = std::make_shared<Window>();
    window_->setRootViewController(std::move(root));
    window_->makeKeyAndVisible();
    settle();
    return window_;
}

void KitTest::usePictures(const std::map<std::string, graphics::Color>& pictures)
{
    // Saved on the first call only: a second call would otherwise take the test's own folder for
    // the original, and tear-down would put that one back.
    if (!resources_)
        resources_ = foundation::AppFolders::resources();
    const auto images = home() / "resources" / "images";
    std::filesystem::create_directories(images);
    for (const auto& [name, colour] : pictures) {
        if (!graphics::Image::filled(colour, {4, 4}, 2).writePng(images / (name + "@2x.png")))
            throw std::runtime_error("cannot write the test picture " + name);
        pictures_[name] = colour;
    }
    foundation::AppFolders::setResources(home() / "resources");
}

bool KitTest::showsPicture(const graphics::Image& image, const std::string& name) const
{
    const auto found = pictures_.find(name);
    // Only the colour is compared, so pictures that a test needs to tell apart must have different
    // colours.
    return found != pictures_.end() && !image.isNull() && image.pixelAt(0, 0) == found->second;
}

} // namespace kit::testing
