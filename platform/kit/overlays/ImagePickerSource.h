#pragma once

// Where the image picker gets its pictures: the device's photo library, saved photos and camera
// as seen from the kit. The kit sits below the device services, so it defines this interface and
// the device layer (or a test) fills it and installs it with ImagePickerController::setSource.
//
// An implementation answers on the main run loop. Item addresses are opaque texts that the
// source made; the picker only passes them back in its results.
#include "platform/graphics/Image.h"

#include <functional>
#include <string>
#include <vector>

namespace kit {

// The phone's source numbers.
enum class ImagePickerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

// Media type texts (the phone's type identifiers).
namespace MediaTypes {
inline constexpr const char* Image = "public.image";
inline constexpr const char* Movie = "public.movie";
inline constexpr const char* Video = "public.video";
} // namespace MediaTypes

// One picture a library source offers.
struct ImagePickerItem {
    std::string address;
    std::string mediaType = MediaTypes::Image;
    graphics::Image thumbnail;
    graphics::Image picture;
};

class ImagePickerSource {
public:
    virtual ~ImagePickerSource() = default;

    virtual bool isSourceTypeAvailable(ImagePickerSourceType type) = 0;
    // The media types an available source offers: images and movies unless told otherwise.
    virtual std::vector<std::string> availableMediaTypes(ImagePickerSourceType type)
    {
        if (!isSourceTypeAvailable(type))
            return {};
        return {MediaTypes::Image, MediaTypes::Movie};
    }
    // The items of the photo library or the saved-photos album, oldest first (none when the
    // source cannot be read).
    virtual void loadItems(ImagePickerSourceType type, std::function<void(std::vector<ImagePickerItem>)> completion) = 0;
    // Takes a picture with the camera; a null picture when it cannot.
    virtual void capturePicture(std::function<void(graphics::Image)> completion) = 0;
};

} // namespace kit
