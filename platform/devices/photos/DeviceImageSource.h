#pragma once

// Feeds the kit's image picker from the device stand-ins: the photo library gives the items of
// the photo library source (the photos and videos of every album, each once, in library order)
// and of the saved-photos source (the saved-photos album), the camera gives the pictures taken.
// The library sources are always there; the camera source only when the device has a camera.
// A library the user refused yields no items, a refused capture no picture.
//
// install() makes it the picker's source; a test may install its own source instead.
#include "platform/kit/overlays/ImagePickerSource.h"

namespace devices {

class DeviceImageSource : public kit::ImagePickerSource {
public:
    static void install();

    bool isSourceTypeAvailable(kit::ImagePickerSourceType type) override;
    void loadItems(kit::ImagePickerSourceType type, std::function<void(std::vector<kit::ImagePickerItem>)> completion) override;
    void capturePicture(std::function<void(graphics::Image)> completion) override;
};

} // namespace devices
