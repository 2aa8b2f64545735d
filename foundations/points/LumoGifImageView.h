#pragma once

// A view that plays an animated GIF file for ever: every frame of the file in order, at the
// image view's default frame duration, starting at once. A file that cannot be read shows
// nothing. Main thread only.
#include "platform/kit/ImageView.h"
#include "platform/kit/View.h"

#include <filesystem>
#include <memory>

class LumoGifImageView : public kit::View {
public:
    LumoGifImageView(kit::Size size, const std::filesystem::path& filePath);
    static std::shared_ptr<LumoGifImageView> initWithSize(kit::Size size, const std::filesystem::path& filePath);

    // The image view that animates the frames.
    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }

private:
    std::shared_ptr<kit::ImageView> imageView_;
};
