#include "personal/PhotoSourceSheet.h"

#include "media/pickers/UIViewControllerDevice.h"

namespace personal_pictures {

bool cameraOffered()
{
    // Without a camera, or with access to it refused, only the library is offered.
    return UIViewControllerDevice::isCanOpenSystemDeviceForDeviceType(UIViewControllerDevice::Camera);
}

void presentPicker(kit::ViewController& screen, const std::shared_ptr<kit::ImagePickerControllerDelegate>& delegate,
    kit::ImagePickerSourceType source)
{
    auto picker = kit::ImagePickerController::create(source);
    if (!picker)
        return;
    picker->setAllowsEditing(true);
    picker->setDelegate(delegate);
    screen.presentViewController(picker, true);
}

} // namespace personal_pictures
