/*
 * Lays out and toggles a check box built on the button's selected state, which chooses the
 * picture. The constructor ties a tap to changeSelectStatus, which flips that state and reports it
 * to a weakly held delegate, while the two rectangle methods place picture and title according to
 * displayType_.
 */
#include "ui/controls/CheckBox.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Label.h"

CheckBox::CheckBox(const kit::Rect& frame) : kit::Button(frame, Type::Custom)
{
    setExclusiveTouch(true);
    setImage(LumoBundleImage::named("check_pub"), kit::ControlStates::Normal);
    setImage(LumoBundleImage::named("check_pub_pre"), kit::ControlStates::Selected);
    titleLabel()->setFont(graphics::Font::system(kTitleFontSize));
    setTitleColor(graphics::Color::black(), kit::ControlStates::Normal);
    setTitleColor(graphics::Color::black(), kit::ControlStates::Selected);
    // The box owns its action, so it may refer to itself.
    addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control& sender) { changeSelectStatus(sender); }, this);
}

void CheckBox::setDisplayType(unsigned long long type)
{
    displayType_ = type;
    setNeedsLayout();
}

void CheckBox::setDefaultStatu(bool flag)
{
    // Later taps change only the selected state, so this keeps the last value set here.
    defaultStatu_ = flag;
    setSelected(flag);
}

void CheckBox::changeSelectStatus(kit::Control& sender)
{
    setSelected(!isSelected());
    if (auto delegate = delegate_.lock(); delegate && delegate->answersHandleAccordingIndex())
        delegate->handleAccordingIndex(sender.tag(), isSelected());
}

kit::Rect CheckBox::imageRectForContentRect(const kit::Rect& contentRect) const
{
    const double w = contentRect.width();
    const double h = contentRect.height();
    const double x = displayType_ == 2 ? w - kImageSide : 0;
    return {x, (h - kImageSide) / 2, kImageSide, kImageSide};
}

kit::Rect CheckBox::titleRectForContentRect(const kit::Rect& contentRect) const
{
    const double w = contentRect.width();
    const double h = contentRect.height();
    switch (displayType_) {
    case 0:
        // The title starts 5 points after the 18-point picture: a content width of 100 leaves it
        // 77.
        return {23, 0, w - 23, h};
    case 2: {
        const double tw = graphics::TextMeasurer::lineWidth(currentTitle(), graphics::Font::system(kTitleFontSize));
        return {w - tw, (h - kImageSide) / 2 + 5, tw, (h + kImageSide) / 2 - 5};
    }
    default:
        // With a height of 30 the title starts at 11 and is 19 high, so it ends at the bottom
        // edge.
        return {0, (h - kImageSide) / 2 + 5, w, (h + kImageSide) / 2 - 5};
    }
}
