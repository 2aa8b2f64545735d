/*
 * Makes controls with their settings applied and returns them unattached, keeping no state between
 * calls. Variants share one path: the factories that take image names look the pictures up and
 * hand them to those that take images, the multi-line label starts from the plain one, and the
 * view without a size passes on a zero size. The rules for null images and missing titles
 * therefore sit in the image versions alone. The location manager differs from the rest in that
 * making it already asks the user for permission.
 */
#include "ui/controls/NSObjectCreateControls.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Screen.h"

#include <limits>

std::shared_ptr<kit::Button> NSObjectCreateControls::createButtonBGImage(
    const graphics::Image& image, const graphics::Image& hImage, const OptionalText& title, const OptionalText& hTitle)
{
    auto button = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    button->setBackgroundColor(Color::clear());
    button->setClipsToBounds(true);
    // Each image is tested by itself, so a button may have a background for one state only; a null
    // image leaves that state as the new button has it.
    if (!image.isNull())
        button->setBackgroundImage(image, kit::ControlStates::Normal);
    if (!hImage.isNull())
        button->setBackgroundImage(hImage, kit::ControlStates::Highlighted);
    button->setTitle(title.value_or(std::string()), kit::ControlStates::Normal);
    // Set even when missing, and not filled from the normal title: with title "OK" and no hTitle,
    // the highlighted state is given the empty text. Pass the same text twice to keep it while
    // pressed.
    button->setTitle(hTitle.value_or(std::string()), kit::ControlStates::Highlighted);
    return button;
}

std::shared_ptr<kit::Button> NSObjectCreateControls::createButtonBackgroudImage(std::string_view image,
    std::string_view imageHighlight, const OptionalText& title, const OptionalText& titleHighlight)
{
    graphics::Image normal;
    graphics::Image highlighted;
    // Both names or neither: if one is empty, both images stay null and createButtonBGImage sets
    // no background, although it would accept a single image.
    if (!image.empty() && !imageHighlight.empty()) {
        normal = LumoBundleImage::named(image);
        highlighted = LumoBundleImage::named(imageHighlight);
    }
    return createButtonBGImage(normal, highlighted, title, titleHighlight);
}

std::shared_ptr<kit::ImageView> NSObjectCreateControls::createImgWithImage(
    const graphics::Image& image, const graphics::Image& hImage, bool clipsToBounds, kit::ContentMode vcModel)
{
    auto view = std::make_shared<kit::ImageView>();
    // One image alone is dropped: with a null hImage the view stays empty even if image is there.
    // Pass the same picture twice when no separate highlighted look is wanted.
    if (!image.isNull() && !hImage.isNull()) {
        view->setImage(image);
        view->setHighlightedImage(hImage);
    }
    view->setClipsToBounds(clipsToBounds);
    view->setContentMode(vcModel);
    view->setBackgroundColor(Color::clear());
    return view;
}

std::shared_ptr<kit::ImageView> NSObjectCreateControls::createImageView(
    std::string_view image, std::string_view highImage, bool clipsToBounds, kit::ContentMode vcModel)
{
    // The lookups are passed on as they come, so a null result for either name leaves the view
    // without a picture.
    return createImgWithImage(LumoBundleImage::named(image), LumoBundleImage::named(highImage), clipsToBounds, vcModel);
}

std::shared_ptr<kit::Label> NSObjectCreateControls::createLabelWithText(const std::string& text, Color textColor,
    Color bkColor, const graphics::Font& font, kit::TextAlignment textAlignment)
{
    auto label = std::make_shared<kit::Label>();
    label->setText(text);
    label->setBackgroundColor(bkColor);
    label->setFont(font);
    label->setTextColor(textColor);
    label->setTextAlignment(textAlignment);
    return label;
}

std::shared_ptr<kit::Label> NSObjectCreateControls::createNewlineLabelWithText(const std::string& text,
    Color textColor, Color bkColor, const graphics::Font& font, kit::TextAlignment textAlignment)
{
    auto label = createLabelWithText(text, textColor, bkColor, font, textAlignment);
    label->setLineBreakMode(kit::LineBreakMode::CharWrap);
    // Zero lifts the line limit; without it the character wrapping set above would have no further
    // lines to use.
    label->setNumberOfLines(0);
    return label;
}

std::shared_ptr<kit::Label> NSObjectCreateControls::createAdaptiveLabelWithLengthString(
    const std::string& text, double labelHeight, kit::Point point, double labelFont, double lableWidth)
{
    auto label = std::make_shared<kit::Label>();
    label->setLineBreakMode(kit::LineBreakMode::CharWrap);
    label->setNumberOfLines(0);
    // One font serves both the label and the measuring below; if they differed, the frame would
    // not fit the drawn text.
    const graphics::Font font = graphics::Font::system(labelFont);
    label->setFont(font);
    label->setText(text);
    // Measured as the phone measures a text with only a font: wrapped by words, not rounded.
    const kit::Size limit{lableWidth > 0 ? lableWidth : kit::Screen::main().size().width,
        labelHeight > 0 ? labelHeight : double(std::numeric_limits<float>::max())};
    // The limits bound the measuring but are not the frame: with a lableWidth of 200, a text that
    // measures 80 wide gets a frame 80 wide. With both limits 0 on a screen 390 wide, the text is
    // measured within 390 and practically unlimited height.
    const kit::Size size = graphics::TextMeasurer::boundingSize(text, font, limit);
    label->setFrame({point, size});
    return label;
}

std::shared_ptr<kit::TextView> NSObjectCreateControls::createTextViewWithBorderWidth(double borderWidth,
    Color borderColor, kit::TextAlignment textAlignment, const graphics::Font& font, kit::ReturnKeyType returnKeyType,
    Color textColor, Color bkColor, kit::KeyboardType keyboardType)
{
    auto view = std::make_shared<kit::TextView>();
    // The border belongs to the layer, so a width of 0 draws none whatever the colour.
    view->layer().setBorderWidth(borderWidth);
    view->layer().setBorderColor(borderColor);
    view->setTextAlignment(textAlignment);
    view->setFont(font);
    view->setReturnKeyType(returnKeyType);
    view->setKeyboardType(keyboardType);
    view->setTextColor(textColor);
    view->setBackgroundColor(bkColor);
    return view;
}

std::shared_ptr<kit::TextField> NSObjectCreateControls::createTextFieldWithBorderWidth(double borderWidth,
    kit::TextAlignment textAlignment, kit::ReturnKeyType returnKeyType, Color textColor, Color backgroundColor,
    const graphics::Font& font, kit::KeyboardType keyboardType)
{
    auto field = std::make_shared<kit::TextField>();
    field->layer().setBorderWidth(borderWidth);
    // A layer's border is black by default; clear keeps it unseen at any width until the owner
    // gives the layer another colour.
    field->layer().setBorderColor(Color::clear());
    field->setTextAlignment(textAlignment);
    field->setFont(font);
    field->setReturnKeyType(returnKeyType);
    field->setKeyboardType(keyboardType);
    field->setTextColor(textColor);
    field->setBackgroundColor(backgroundColor);
    // The mask adjusts the existing frame when the superview is resized, so place the field before
    // relying on it.
    field->setAutoresizingMask(kit::Autoresizing::FlexibleWidth);
    return field;
}

std::shared_ptr<kit::View> NSObjectCreateControls::createViewWithBgColor(std::optional<Color> color)
{
    return createViewWithBgColor(color, {});
}

std::shared_ptr<kit::View> NSObjectCreateControls::createViewWithBgColor(std::optional<Color> color, kit::Size size)
{
    auto view = std::make_shared<kit::View>(kit::Rect{{}, size});
    view->setBackgroundColor(color.value_or(Color::clear()));
    // Subviews outside the bounds are cut off, so a view made with zero size shows none of them
    // until it gets a frame.
    view->setClipsToBounds(true);
    return view;
}

std::shared_ptr<devices::LocationManager> NSObjectCreateControls::createLocationManagerForDeleaget(
    const std::weak_ptr<devices::LocationManagerDelegate>& delegate, double desiredAccuracy,
    bool newStartUpdatingLocation)
{
    auto manager = devices::LocationManager::create();
    manager->setDesiredAccuracy(desiredAccuracy);
    manager->setDistanceFilter(devices::kDistanceFilterNone);
    // Set before the permission request and the start, so that the first callbacks already have a
    // receiver. The weak pointer passed here does not keep the delegate alive; the caller has to.
    manager->setDelegate(delegate);
    // Asked for even when updates are not to start yet. The user answers later, so updates may be
    // started below before the decision is known, and the delegate has to cope with a refusal.
    manager->requestWhenInUseAuthorization();
    if (newStartUpdatingLocation)
        manager->startUpdatingLocation();
    return manager;
}

std::shared_ptr<kit::CollectionView> NSObjectCreateControls::createCollectionViewForFrame(const kit::Rect& frame,
    const kit::CollectionViewFlowLayout& layout, const std::shared_ptr<kit::CollectionViewDataSource>& dataSource,
    const std::shared_ptr<kit::CollectionViewDelegate>& delegate, bool canScrollEnabled,
    bool showsVerticalScrollIndicator, bool showsHorizontalScrollIndicator, bool bounces, bool alwaysBounceVertical)
{
    auto view = std::make_shared<kit::CollectionView>(frame, layout);
    view->setDataSource(dataSource);
    view->setDelegate(delegate);
    view->setScrollEnabled(canScrollEnabled);
    view->setShowsVerticalScrollIndicator(showsVerticalScrollIndicator);
    view->setShowsHorizontalScrollIndicator(showsHorizontalScrollIndicator);
    view->setBounces(bounces);
    // Matters only while bounces is on: it lets content shorter than the view bounce vertically as
    // well.
    view->setAlwaysBounceVertical(alwaysBounceVertical);
    view->setBackgroundColor(Color::clear());
    return view;
}

kit::CollectionViewFlowLayout NSObjectCreateControls::createFlowLayoutForSectionInset(
    const kit::EdgeInsets& sectionInset, double minimumLineSpacing, double minimumInteritemSpacing, kit::Size itemSize,
    kit::Size headerReferenceSize, kit::Size footerReferenceSize,
    kit::CollectionViewFlowLayout::ScrollDirection scrollDirection)
{
    // Returned by value, so the caller can still adjust it before handing it to
    // createCollectionViewForFrame.
    kit::CollectionViewFlowLayout layout;
    layout.scrollDirection = scrollDirection;
    layout.sectionInset = sectionInset;
    layout.itemSize = itemSize;
    // Both spacings are lower bounds: the flow layout may widen the gaps to spread the items over
    // a line.
    layout.minimumLineSpacing = minimumLineSpacing;
    layout.minimumInteritemSpacing = minimumInteritemSpacing;
    layout.headerReferenceSize = headerReferenceSize;
    layout.footerReferenceSize = footerReferenceSize;
    return layout;
}

std::shared_ptr<kit::Slider> NSObjectCreateControls::createSliderWithValue(
    float value, float minimumValue, float maximumValue)
{
    auto slider = std::make_shared<kit::Slider>();
    // The range first: a slider clamps a value to the range it has when the value is set, so a
    // value set before the range would be cut to 0 ... 1 (50 of 0 ... 100 would show 1).
    slider->setMinimumValue(minimumValue);
    slider->setMaximumValue(maximumValue);
    // A value outside the range ends at its nearer limit: 120 in 0 ... 100 shows 100.
    slider->setValue(value);
    return slider;
}
