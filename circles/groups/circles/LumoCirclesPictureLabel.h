#pragma once

// A label whose attributed text may hold small pictures in the line: each picture stands on one
// placeholder character (U+FFFC) that takes the picture's size in the line, and the label draws
// the picture over it after the text. The circle header and the introduction card show the
// circle's notice with the horn picture before it this way. Main thread only.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"

#include <string>
#include <string_view>

class LumoCirclesPictureLabel : public kit::Label {
public:
    // The attribute on a placeholder naming the picture drawn there.
    static constexpr const char* kPictureAttribute = "LumoCirclesPicture";
    static constexpr const char* kPlaceholder = "\xEF\xBF\xBC";

    LumoCirclesPictureLabel() = default;

    // A placeholder for the named picture of the size (its foot on the baseline).
    static graphics::AttributedString picture(std::string_view imageName, graphics::Size size);
    // The picture followed by the text in the font and colour.
    static graphics::AttributedString pictureText(std::string_view imageName, graphics::Size size,
        const std::string& text, const graphics::Font& font, graphics::Color color);
    // The names of the pictures the attributed text holds, in order.
    std::vector<std::string> pictureNames() const;

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;
};
