#include "platform/kit/testing/KitTest.h"

#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"

namespace kit::testing {

void KitTest::SetUp()
{
    AppTest::SetUp();
    resetKit();
}

void KitTest::TearDown()
{
    window_.reset();
    resetKit();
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

} // namespace kit::testing
