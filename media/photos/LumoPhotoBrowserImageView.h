#pragma once

// The picture of one browser page: aspect fit, clipped, taking touches. A photo with an address
// shows "image_placeholder" until the picture has loaded (through the image loader's memory and
// disk cache, trying again addresses that failed before); a library photo shows its full-screen
// picture, any other photo its picture in memory.
#include "media/photos/LumoPhotoBrowserPhoto.h"

#include "platform/kit/ImageView.h"

#include <memory>

class LumoPhotoBrowserImageView : public kit::ImageView {
public:
    static constexpr const char* kPlaceholderImageName = "image_placeholder";

    LumoPhotoBrowserImageView();
    explicit LumoPhotoBrowserImageView(const kit::Rect& frame);
    static std::shared_ptr<LumoPhotoBrowserImageView> initWithSize(kit::Size size);

    const std::shared_ptr<LumoPhotoBrowserPhoto>& photo() const { return photo_; }
    void setPhoto(std::shared_ptr<LumoPhotoBrowserPhoto> photo);

private:
    void setUp();

    std::shared_ptr<LumoPhotoBrowserPhoto> photo_;
};
