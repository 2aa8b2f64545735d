/*
 * Drives the shared volume directly, through a slider and through a simulated finger, and checks
 * that all of these agree. A set that changes the volume posts a notification, the fixture stores
 * the posted value in a list, and a slider on the same volume moves to match. The volume object
 * outlives a single test, so tests that depend on a starting level set it first or rely on the
 * base fixture's setup.
 */
#include "tests/platform/devices/DevicesTest.h"

#include "platform/devices/media/SystemVolume.h"
#include "platform/devices/media/VolumeView.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"

#include <gmock/gmock.h>

#include <vector>

using namespace devices;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class VolumeTest : public devicestest::DevicesTest {
protected:
    void SetUp() override
    {
        DevicesTest::SetUp();
        foundation::NotificationCenter::defaultCenter().addObserver(
            SystemVolume::VolumeDidChangeNotification, [this](const foundation::Notification& n) {
                // The tests read the list straight after a set, so they rely on this observer
                // running before setVolume returns.
                EXPECT_EQ(n.object.sender(), &SystemVolume::shared());
                posted.push_back(n.userInfo[SystemVolume::VolumeParameterKey].get<double>());
            });
    }
    std::vector<double> posted;
};

TEST_F(VolumeTest, TheVolumeIsClampedAndPostedWhenItChanges)
{
    struct Case {
        double set;
        double volume;
        bool posts;
    };
    // The rows run in order and each starts from the volume the last one left. The first posts
    // nothing because the volume is already 0.5; 1.4 is cut to 1 and posts, so the following 1 is
    // no change.
    const Case cases[] = {
        {0.5, 0.5, false}, {0.75, 0.75, true}, {1.4, 1, true}, {1, 1, false}, {-0.2, 0, true}, {0.25, 0.25, true},
    };
    for (const auto& c : cases) {
        posted.clear();
        SystemVolume::shared().setVolume(c.set);
        EXPECT_EQ(SystemVolume::shared().volume(), c.volume) << c.set;
        if (c.posts)
            EXPECT_THAT(posted, ElementsAre(c.volume)) << c.set;
        else
            EXPECT_THAT(posted, IsEmpty()) << c.set;
    }
}

TEST_F(VolumeTest, TheSliderSetsTheVolumeAndFollowsItFromElsewhere)
{
    // Set before the view exists, so the 0.3 read below shows that the slider takes its first
    // value from the volume.
    SystemVolume::shared().setVolume(0.3);
    auto view = std::make_shared<VolumeView>(kit::Rect{-10000, -10000, 0, 0});
    ASSERT_EQ(view->subviews().size(), 1u);
    auto slider = std::dynamic_pointer_cast<VolumeSlider>(view->subviews().front());
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider, view->slider());
    EXPECT_FLOAT_EQ(slider->value(), 0.3f) << "shows the volume from the start";

    posted.clear();
    int valueChanges = 0;
    slider->addAction(kit::ControlEvent::ValueChanged, [&](kit::Control&) { ++valueChanges; });

    slider->setValue(0.8f); // a program's change, as the video overlay makes
    EXPECT_FLOAT_EQ(float(SystemVolume::shared().volume()), 0.8f);
    // One post for one set: the slider hears of its own change without setting the volume a second
    // time.
    EXPECT_EQ(posted.size(), 1u);

    SystemVolume::shared().setVolume(0.1); // the hardware buttons
    EXPECT_FLOAT_EQ(slider->value(), 0.1f);
    EXPECT_EQ(valueChanges, 0) << "following the volume is no user change";
    EXPECT_EQ(posted.size(), 2u) << "and sets nothing back";

    slider->setValue(7.0f);
    EXPECT_EQ(SystemVolume::shared().volume(), 1.0) << "the slider's range keeps the volume within 0 to 1";
}

TEST_F(VolumeTest, AFingerOnTheSliderSetsTheVolume)
{
    auto root = std::make_shared<kit::ViewController>();
    show(root);
    auto view = std::make_shared<VolumeView>(kit::Rect{20, 100, 300, 40});
    root->view()->addSubview(view);
    SystemVolume::shared().setVolume(0);
    // The volume has to travel from 0 to 1. 400 is more than the view's width of 300, so the
    // finger ends past the slider's right end and the value stops at 1.
    kit::testing::drag(*view->slider(), {14, 20}, {400, 0});
    EXPECT_EQ(SystemVolume::shared().volume(), 1.0);
    EXPECT_FLOAT_EQ(view->slider()->value(), 1.0f);
}

TEST_F(VolumeTest, ADroppedSliderNoLongerFollows)
{
    {
        // The inner scope destroys the view before the volume changes.
        VolumeView view;
    }
    SystemVolume::shared().setVolume(0.9); // would reach a dangling slider
    EXPECT_EQ(SystemVolume::shared().volume(), 0.9);
}

} // namespace
