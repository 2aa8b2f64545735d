/*
 * Drives the shared device through turns and checks which of them are announced, and what a kit
 * reset does to it. The fixture's observer appends the orientation at each post to a list, so a
 * test makes its turns first and then compares the whole list in order. The device is one object
 * for the whole process, so each step starts from the state the step before left.
 */
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Device.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <vector>

using namespace kit;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class DeviceTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The value is read back from the device inside the observer, so a post sent before the
        // new orientation was stored would record the old one.
        foundation::NotificationCenter::defaultCenter().addObserver(
            Device::OrientationDidChangeNotification, [this](const foundation::Notification& n) {
                EXPECT_EQ(n.object.sender(), &Device::current());
                seen.push_back(Device::current().orientation());
            });
    }
    Device& device() { return Device::current(); }
    std::vector<DeviceOrientation> seen;
};

TEST_F(DeviceTest, ChangesArePostedOnlyWhileNotificationsAreGenerated)
{
    device().setOrientation(DeviceOrientation::LandscapeLeft);
    EXPECT_THAT(seen, IsEmpty()) << "not started";
    EXPECT_EQ(device().orientation(), DeviceOrientation::LandscapeLeft) << "the value still turns";

    // Begins are counted: FaceUp is posted at a count of two, LandscapeRight at one, Portrait not
    // at zero. The LandscapeLeft turn repeats the current value and posts nothing.
    device().beginGeneratingDeviceOrientationNotifications();
    device().beginGeneratingDeviceOrientationNotifications();
    device().setOrientation(DeviceOrientation::LandscapeLeft);
    device().setOrientation(DeviceOrientation::FaceUp);
    device().endGeneratingDeviceOrientationNotifications();
    device().setOrientation(DeviceOrientation::LandscapeRight);
    device().endGeneratingDeviceOrientationNotifications();
    device().endGeneratingDeviceOrientationNotifications(); // one end too many changes nothing
    device().setOrientation(DeviceOrientation::Portrait);
    // Had the surplus end taken the count to -1, this begin would only bring it back to 0 and the
    // last turn would be missing from the list.
    device().beginGeneratingDeviceOrientationNotifications();
    device().setOrientation(DeviceOrientation::PortraitUpsideDown);

    EXPECT_THAT(seen, ElementsAre(DeviceOrientation::FaceUp, DeviceOrientation::LandscapeRight,
                          DeviceOrientation::PortraitUpsideDown))
        << "no post for an unchanged value, counted begins and ends";
}

TEST_F(DeviceTest, TheKitResetTurnsTheDeviceUprightAndStopsNotifications)
{
    device().beginGeneratingDeviceOrientationNotifications();
    device().setOrientation(DeviceOrientation::FaceDown);
    kit::testing::resetKit();
    EXPECT_EQ(device().orientation(), DeviceOrientation::Portrait);
    EXPECT_FALSE(device().isGeneratingDeviceOrientationNotifications());
}

} // namespace
