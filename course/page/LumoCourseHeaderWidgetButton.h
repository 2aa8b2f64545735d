#pragma once

// A shortcut of the widget grid: a 48 x 48 icon over a one-line title of 13-point grey text,
// the pair centred in the button (64 x 75 on the course page: icon at 8, 1.5; title at y 59.5).
// The icon comes from an address through the shared image loader; the placeholder stays when
// the load fails.
#include "platform/foundation/values/Text.h"
#include "platform/kit/Button.h"

#include <memory>

namespace net {
class ImageLoad;
}

class LumoCourseHeaderWidgetButton : public kit::Button {
public:
    static constexpr double kImageSide = 48;
    static constexpr double kImageAndTitleHeight = 72;
    static constexpr double kTitleHeight = 14;
    static constexpr double kTitleFontSize = 13;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(102, 102, 102);

    explicit LumoCourseHeaderWidgetButton(kit::Size size);
    ~LumoCourseHeaderWidgetButton() override;
    static std::shared_ptr<LumoCourseHeaderWidgetButton> initWithSize(kit::Size size)
    {
        return std::make_shared<LumoCourseHeaderWidgetButton>(size);
    }

    // Shows the placeholder, then the picture at the address (absolute, or relative to the
    // server address) once it has loaded.
    void setImageUrl(const foundation::Text& url);

    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;

private:
    std::shared_ptr<net::ImageLoad> imageLoad_;
};
