#pragma once

// Shows an image (or its highlighted image while highlighted) placed by the content mode:
// stretched (scale to fill), fitted or filled keeping the aspect, or put at an edge or the
// centre at its own size. Its natural size is the image's size in points.
#include "platform/graphics/Image.h"
#include "platform/kit/View.h"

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
    // What is shown now.
    const graphics::Image& currentImage() const;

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
};

} // namespace kit
