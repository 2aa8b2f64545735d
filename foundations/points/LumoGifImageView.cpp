/*
 * Reads the file's frames once, at construction, and hands them to a child image view that repeats
 * them; an empty path is not read and leaves the view without frames.
 */
#include "foundations/points/LumoGifImageView.h"

#include "platform/graphics/Image.h"

#include <utility>
#include <vector>

LumoGifImageView::LumoGifImageView(kit::Size size, const std::filesystem::path& filePath)
    : kit::View(kit::Rect{kit::Point{0, 0}, size})
{
    std::vector<graphics::Image> frames;
    if (!filePath.empty()) {
        for (auto& frame : graphics::Image::framesFromFile(filePath))
            frames.push_back(std::move(frame.image));
    }
    imageView_ = std::make_shared<kit::ImageView>(kit::Rect{kit::Point{0, 0}, size});
    imageView_->setUserInteractionEnabled(false);
    // The first frame is also the still picture, and must be taken before the frames are moved
    // away below.
    if (!frames.empty())
        imageView_->setImage(frames.front());
    imageView_->setAnimationImages(std::move(frames));
    // Zero means repeat without end.
    imageView_->setAnimationRepeatCount(0);
    addSubview(imageView_);
    imageView_->startAnimating();
}

std::shared_ptr<LumoGifImageView> LumoGifImageView::initWithSize(kit::Size size, const std::filesystem::path& filePath)
{
    return std::make_shared<LumoGifImageView>(size, filePath);
}
