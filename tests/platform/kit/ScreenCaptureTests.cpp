// The text dump and PNG rendering of what the screen shows, without the test driver.
#include "platform/graphics/Image.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScreenCapture.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit;
using ::testing::HasSubstr;

namespace {

class ScreenCaptureTest : public kit::testing::KitTest {};

TEST_F(ScreenCaptureTest, ATreeDumpsAsIndentedTextWithItsState)
{
    // The height 50.125 has to come out as 50.13: two decimals, with the half rounded up. Shorter
    // numbers such as 1.5 get no padding zeros.
    View root(Rect{0, 0, 100, 50.125});
    auto label = std::make_shared<Label>(Rect{1.5, 2, 30, 20});
    // The line break must turn into a space, since the dump gives each view one line and shows
    // depth by indenting it two spaces a level.
    label->setText("two\nlines");
    label->setTag(7);
    label->setAlpha(0.5);
    auto hidden = std::make_shared<View>(Rect{0, 0, 1, 1});
    hidden->setHidden(true);
    hidden->setAccessibilityIdentifier("dot");
    root.addSubview(label);
    root.addSubview(hidden);

    EXPECT_EQ(dumpTree(root), "kit::View (0,0,100,50.13)\n"
                              "  kit::Label (1.5,2,30,20) \"two lines\" alpha=0.5 tag=7\n"
                              "  kit::View (0,0,1,1) hidden id=dot\n");
}

TEST_F(ScreenCaptureTest, TheScreenDumpsAndRendersItsVisibleWindowsBackToFront)
{
    // Set before the windows are made: the back one gets no frame of its own and is expected to
    // fill these 40 by 30 points.
    Screen::main().setSize({40, 30});
    auto back = std::make_shared<Window>();
    back->setBackgroundColor(Color::rgb(255, 0, 0));
    back->makeKeyAndVisible();
    auto front = std::make_shared<Window>(Rect{0, 0, 20, 30});
    front->setBackgroundColor(Color::rgb(0, 0, 255));
    front->setWindowLevel(Window::LevelAlert);
    front->makeKeyAndVisible();
    auto never = std::make_shared<Window>(); // not shown: not captured

    const std::string text = kit::dumpScreen();
    EXPECT_EQ(text, "kit::Window (0,0,40,30)\nkit::Window (0,0,20,30)\n");

    const auto all = home() / "all.png";
    ASSERT_TRUE(renderPng(all));
    const auto image = graphics::Image::fromFile(all);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelWidth(), 80) << "at the screen's scale";
    // Pixels are counted at scale 2, so the front window's 20 points cover x 0 to 39. Pixel 10
    // lies on it, while pixel 70 is past its edge and shows the back window.
    EXPECT_EQ(image.pixelAt(10, 10).rgbValue(), 0x0000ffu) << "the front window over the back one";
    EXPECT_EQ(image.pixelAt(70, 10).rgbValue(), 0xff0000u);

    const auto one = home() / "one.png";
    ASSERT_TRUE(renderPng(one, back.get()));
    EXPECT_EQ(graphics::Image::fromFile(one).pixelAt(10, 10).rgbValue(), 0xff0000u) << "only the window asked for";

    // A folder that does not exist is answered with false, not with an exception.
    EXPECT_FALSE(renderPng(home() / "no" / "such" / "folder" / "x.png"));
}

} // namespace
