/*
 * Builds a task screen's heading row in one pass: icon, heading, then the row's size, and for the
 * description kind a text block that sets the size again. The initialiser must run before the row
 * is measured, since the row's height comes from these steps and not from a later layout.
 */
#include "foundations/form/LumoBaseTaskDescriptionCell.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"

void LumoBaseTaskDescriptionCell::initWithTaskDescriptionType(long type, const std::string& content)
{
    const char* imageName = nullptr;
    if (type == kDescriptionType)
        imageName = kDescriptionImageName;
    else if (type == kMixTaskType || type == kFeedbackTaskType)
        imageName = kEditorImageName;

    // The icon view is made for every kind; an unknown kind merely leaves it without a picture.
    logoImageView_ = std::make_shared<kit::ImageView>(kit::Rect{kInset, kInset, kIconSide, kIconSide});
    if (imageName)
        logoImageView_->setImage(LumoBundleImage::named(imageName));
    contentView()->addSubview(logoImageView_);

    // As wide as a new row leaves between the two margins of 32 points.
    titleLabel_ = std::make_shared<kit::Label>(
        kit::Rect{kHeadingX, kInset, UIViewFrame::width(*this) - 2 * kHeadingX, kHeadingHeight});
    UILabelResize::setText(*titleLabel_,
        type == kDescriptionType ? LumoLocalizedString::localized(kDescriptionHeading) : std::string(),
        graphics::Font::system(kHeadingFontSize), kHeadingColor, graphics::TextAlignment::Left);
    contentView()->addSubview(titleLabel_);

    // Must precede the description, which replaces this height with its own.
    UIViewFrame::setSize(*this, {screenWidth(), kRowHeight});
    if (type == kDescriptionType)
        addDescriptionContent(content);
}

void LumoBaseTaskDescriptionCell::addDescriptionContent(const std::string& content)
{
    const double width = screenWidth();
    contentLabel_ = UILabelResize::initResizeLabelWithText(
        content, width - 2 * kInset, graphics::Font::system(kContentFontSize));
    contentLabel_->setTextColor(kContentColor);
    // Without a heading label the constants give the same centre, 15 + 14 / 2 = 22. The text then
    // starts at 37; if it is 40 high it ends at 77 and the row becomes 92 high.
    const double headingCentre = titleLabel_ ? titleLabel_->center().y : kInset + kHeadingHeight / 2;
    UIViewFrame::setPosition(*contentLabel_, {kInset, headingCentre + kInset}, {0, 0});
    contentView()->addSubview(contentLabel_);
    UIViewFrame::setSize(*this, {width, UIViewFrame::bottom(*contentLabel_) + kInset});
}
