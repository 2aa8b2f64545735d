#pragma once

// Factories of the controls screens build in code, each with the system's defaults in one
// call: clear background, clipping where it matters, and a zero frame (unless a frame or size is
// given) to be sized and placed afterwards. Each returns a new control for the caller to add.
#include "platform/devices/location/LocationManager.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Label.h"
#include "platform/kit/controls/Slider.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NSObjectCreateControls {
public:
    using Color = graphics::Color;
    using OptionalText = std::optional<std::string>;

    // A custom button, clear and clipping; each image that is not null becomes the background
    // of its state (normal, highlighted); a missing title shows as the empty text.
    static std::shared_ptr<kit::Button> createButtonBGImage(const graphics::Image& image, const graphics::Image& hImage,
        const OptionalText& title, const OptionalText& hTitle);
    // The same with bundle image names; the images are set only when both names are given.
    static std::shared_ptr<kit::Button> createButtonBackgroudImage(std::string_view image,
        std::string_view imageHighlight, const OptionalText& title, const OptionalText& titleHighlight);
    // The button of createButtonBGImage whose touch up inside calls the target's method while
    // the target lives.
    template <class T>
    static std::shared_ptr<kit::Button> createButtonTarger(const std::shared_ptr<T>& target,
        void (T::*action)(kit::Control&), const graphics::Image& image, const graphics::Image& hImage,
        const OptionalText& title, const OptionalText& hTitle)
    {
        auto button = createButtonBGImage(image, hImage, title, hTitle);
        button->addTarget(target, action, kit::ControlEvent::TouchUpInside);
        return button;
    }

    // An image view, clear; the two images are set only when both are not null.
    static std::shared_ptr<kit::ImageView> createImgWithImage(const graphics::Image& image,
        const graphics::Image& hImage, bool clipsToBounds, kit::ContentMode vcModel);
    // The same with bundle image names (both must name a picture).
    static std::shared_ptr<kit::ImageView> createImageView(
        std::string_view image, std::string_view highImage, bool clipsToBounds, kit::ContentMode vcModel);

    static std::shared_ptr<kit::Label> createLabelWithText(const std::string& text, Color textColor, Color bkColor,
        const graphics::Font& font, kit::TextAlignment textAlignment);
    // The same label, broken by characters onto as many lines as it needs.
    static std::shared_ptr<kit::Label> createNewlineLabelWithText(const std::string& text, Color textColor,
        Color bkColor, const graphics::Font& font, kit::TextAlignment textAlignment);
    // A label of the system font of `labelFont` points, broken by characters onto as many lines
    // as it needs, whose frame is the origin and the text's measured size within the width limit
    // (the screen width when not above 0) and the height limit (none when not above 0).
    static std::shared_ptr<kit::Label> createAdaptiveLabelWithLengthString(const std::string& text,
        double labelHeight, kit::Point point, double labelFont, double lableWidth);

    // A text view with a layer border of the width and colour.
    static std::shared_ptr<kit::TextView> createTextViewWithBorderWidth(double borderWidth, Color borderColor,
        kit::TextAlignment textAlignment, const graphics::Font& font, kit::ReturnKeyType returnKeyType,
        Color textColor, Color bkColor, kit::KeyboardType keyboardType);
    // A text field with a clear layer border of the width, and a flexible width.
    static std::shared_ptr<kit::TextField> createTextFieldWithBorderWidth(double borderWidth,
        kit::TextAlignment textAlignment, kit::ReturnKeyType returnKeyType, Color textColor, Color backgroundColor,
        const graphics::Font& font, kit::KeyboardType keyboardType);

    // A plain clipping view of the colour (clear without one).
    static std::shared_ptr<kit::View> createViewWithBgColor(std::optional<Color> color);
    static std::shared_ptr<kit::View> createViewWithBgColor(std::optional<Color> color, kit::Size size);

    // A location manager of the accuracy without distance filter, with the delegate, that asks
    // for when-in-use permission and starts updating when `start` is set.
    static std::shared_ptr<devices::LocationManager> createLocationManagerForDeleaget(
        const std::weak_ptr<devices::LocationManagerDelegate>& delegate, double desiredAccuracy,
        bool newStartUpdatingLocation);

    // A clear collection view with the layout, data source, delegate and scrolling as passed.
    static std::shared_ptr<kit::CollectionView> createCollectionViewForFrame(const kit::Rect& frame,
        const kit::CollectionViewFlowLayout& layout, const std::shared_ptr<kit::CollectionViewDataSource>& dataSource,
        const std::shared_ptr<kit::CollectionViewDelegate>& delegate, bool canScrollEnabled,
        bool showsVerticalScrollIndicator, bool showsHorizontalScrollIndicator, bool bounces,
        bool alwaysBounceVertical);
    static kit::CollectionViewFlowLayout createFlowLayoutForSectionInset(const kit::EdgeInsets& sectionInset,
        double minimumLineSpacing, double minimumInteritemSpacing, kit::Size itemSize, kit::Size headerReferenceSize,
        kit::Size footerReferenceSize, kit::CollectionViewFlowLayout::ScrollDirection scrollDirection);

    // A slider showing `value` within the range from minimum to maximum.
    static std::shared_ptr<kit::Slider> createSliderWithValue(float value, float minimumValue, float maximumValue);
};
