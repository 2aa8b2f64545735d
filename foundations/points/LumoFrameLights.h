#pragma once

// The alternating lights of a lottery frame: the frame's image view fades to the next of its
// pictures (0.1 s), rests 0.1 s, and fades again, for as long as the lights live. The pictures
// are the bundle's "<name>1" and "<name>2"; without them the frame keeps its own picture.
#include "platform/graphics/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class ImageView;
}

class LumoFrameLights : public std::enable_shared_from_this<LumoFrameLights> {
public:
    // Lights over the image view, the animation under the key; started at once when the
    // pictures are there.
    static std::shared_ptr<LumoFrameLights> start(
        std::shared_ptr<kit::ImageView> imageView, const std::string& pictureName, std::string animationKey);
    LumoFrameLights(std::shared_ptr<kit::ImageView> imageView, std::string animationKey);
    ~LumoFrameLights();
    LumoFrameLights(const LumoFrameLights&) = delete;
    LumoFrameLights& operator=(const LumoFrameLights&) = delete;

    const std::vector<graphics::Image>& showImages() const { return showImages_; }
    long currentIndex() const { return currentIndex_; }

private:
    void transitionAnimation(bool forwards);
    void animationDidStop(bool finished);
    void showNextImage();
    graphics::Image getImage(bool forwards);

    std::shared_ptr<kit::ImageView> imageView_;
    std::string animationKey_;
    std::vector<graphics::Image> showImages_;
    long currentIndex_ = 0;
};
