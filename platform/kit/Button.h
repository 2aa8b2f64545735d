#pragma once

// A button: per-state title, title colour, image and background image, laid out as image then
// title, centred as a group by the content alignment inside the content rectangle (the bounds
// less the content insets), each moved by its own edge insets. Subclasses can replace the
// rectangles (contentRectForBounds, imageRectForContentRect, titleRectForContentRect).
//
// A state without its own value takes the selected value when selected, else the normal one.
// The title colour of a custom button defaults to white; a system button uses the tint colour.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Control.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kit {

class ImageView;
class Label;

class Button : public Control {
public:
    enum class Type { Custom = 0, System = 1 };

    explicit Button(Type type = Type::Custom);
    explicit Button(const Rect& frame, Type type = Type::Custom);

    Type buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, ControlState state = ControlStates::Normal);
    std::optional<std::string> titleForState(ControlState state) const;
    void setAttributedTitle(std::optional<graphics::AttributedString> title, ControlState state = ControlStates::Normal);
    void setTitleColor(std::optional<Color> color, ControlState state = ControlStates::Normal);
    std::optional<Color> titleColorForState(ControlState state) const;
    void setImage(graphics::Image image, ControlState state = ControlStates::Normal);
    graphics::Image imageForState(ControlState state) const;
    void setBackgroundImage(graphics::Image image, ControlState state = ControlStates::Normal);
    graphics::Image backgroundImageForState(ControlState state) const;

    // What the current state shows.
    std::string currentTitle() const;
    Color currentTitleColor() const;
    graphics::Image currentImage() const;
    graphics::Image currentBackgroundImage() const;

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const EdgeInsets& insets);
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }

    virtual Rect backgroundRectForBounds(const Rect& bounds) const { return bounds; }
    virtual Rect contentRectForBounds(const Rect& bounds) const { return bounds.inset(contentInsets_); }
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override { return sizeThatFits({}); }
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string displayedText() const override { return currentTitle(); }

protected:
    void stateDidChange() override;

private:
    // Scales an image larger than the image view down into it.
    void fitImage();

    struct StateValues {
        std::optional<std::string> title;
        std::optional<graphics::AttributedString> attributedTitle;
        std::optional<Color> titleColor;
        graphics::Image image;
        graphics::Image backgroundImage;
    };
    // The value for a state with the fallbacks of the class comment.
    template <typename Get>
    auto resolve(ControlState state, Get get) const -> decltype(get(StateValues{}));
    void update();
    Size imageSize() const;
    Size titleSize(double maxWidth) const;
    // Left edge of the image-then-title group in a rectangle.
    double groupStart(const Rect& in, double groupWidth) const;
    double placeVertically(const Rect& in, double height) const;

    Type type_;
    std::map<ControlState, StateValues> values_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
    bool adjustsImageWhenHighlighted_ = true;
};

} // namespace kit
