#pragma once

// Shows an image (or its highlighted image while highlighted) placed by the content mode:
// stretched (scale to fill), fitted or filled keeping the aspect, or put at an edge or the
// centre at its own size. Its natural size is the image's size in points.
#include "platform/graphics/Image.h"
#include "platform/kit/View.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kit {

class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    explicit ImageView(graphics::Image image);

    const graphics::Image& image() const { return image_; }
    void setImage(graphics::Image image);
    const graphics::Image& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(graphics::Image image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // What is shown now: the frame of a running animation, else the (highlighted) image.
    const graphics::Image& currentImage() const;

    // Frame animation on the clock: the images in turn, one cycle taking the animation duration
    // (0: a thirtieth of a second per image), repeated the repeat count of times (0: for ever).
    // Stopping shows the image again; an ended animation stops by itself; new images restart a
    // running animation. The view going away ends its timer. The still image (or the first
    // frame when there is none) gives the view its natural size.
    const std::vector<graphics::Image>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<graphics::Image> images);
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;
    // The index of the frame shown while animating.
    std::size_t animationFrameIndex() const;

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string stateDescription() const override;

    // Where content of a size goes in a rectangle under a content mode.
    static Rect placeContent(ContentMode mode, Size content, const Rect& in);

private:
    graphics::Image image_;
    graphics::Image highlightedImage_;
    bool highlighted_ = false;
    std::vector<graphics::Image> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    struct Animation;
    std::shared_ptr<Animation> animation_;
};

} // namespace kit
