/*
 * Lets the user pick a picture from the library or the camera. The handler is stored on the screen
 * before the picker opens, so it is already in place when the picture comes.
 */
#include "media/pickers/PictureSourceChoice.h"

#include "media/pickers/UIViewControllerDevice.h"

void openPictureSourceChoice(const std::shared_ptr<kit::ViewController>& screen, long index,
    std::function<void(const graphics::Image&)> picked)
{
    // Without a screen or a known button, any earlier handler stays untouched.
    if (!screen || (index != 0 && index != 1))
        return;
    UIViewControllerDevice::setDidFinishPickingMediaWithInfo(
        *screen, [picked = std::move(picked)](kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info) {
            picker.dismissViewController(true);
            if (picked)
                picked(info.originalImage);
        });
    UIViewControllerDevice::openSystemResourcesForDeviceType(
        screen, index == 0 ? UIViewControllerDevice::PhotoLibrary : UIViewControllerDevice::Camera, [] {});
}
