#pragma once

// A button whose image and title rectangles are set by its owner; a rectangle of width 0 leaves
// that part to the button's own layout. showCustomButtonForFrame makes one from a frame, the two
// rectangles and a set of optional looks (the location cell of the form engine).
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class LumoCustomBaseButton : public kit::Button {
public:
    // The looks of showCustomButtonForFrame, each applied only when present.
    struct Property {
        std::optional<graphics::Image> normalImage;
        std::optional<graphics::Image> highlightedImage;
        std::optional<std::string> title; // normal and highlighted, when not empty
        std::optional<graphics::Font> titleFont;
        std::optional<graphics::Color> normalTitleColor;
        std::optional<graphics::Color> highlightedTitleColor;
    };

    explicit LumoCustomBaseButton(const kit::Rect& frame = {});

    // A custom button with the frame and rectangles, a centred title and the looks given, whose
    // every tap calls `didSelectedBlock` with the button on the main thread.
    static std::shared_ptr<LumoCustomBaseButton> showCustomButtonForFrame(const kit::Rect& frame,
        const kit::Rect& imageRect, const kit::Rect& titleRect, const Property& propertyEnum,
        std::function<void(LumoCustomBaseButton&)> didSelectedBlock);

    kit::Rect imageRect() const { return imageRect_; }
    void setImageRect(const kit::Rect& rect);
    kit::Rect titleRect() const { return titleRect_; }
    void setTitleRect(const kit::Rect& rect);

    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;

private:
    kit::Rect imageRect_;
    kit::Rect titleRect_;
};
