/*
 * Builds the whole row in the constructor from one item, which is read there and not kept, so a
 * later change to the item does not reach the cell.
 */
#include "foundations/personal/PersonalItemCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

PersonalItemCell::PersonalItemCell(const PersonalItemInfo& item)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    const double width = kit::Screen::main().size().width;
    setFrame({0, 0, width, height()});
    contentView()->setFrame({0, 0, width, height()});
    setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);

    iconImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kIconSize, kIconSize});
    const std::string& image = item.imageName.str();
    // The prefix covers "https" too. Any other text is taken as the name of a shipped picture, so
    // such a name must not begin with "http".
    if (image.starts_with("http"))
        UIImageViewUrlString::setImageWithUrlString(
            *iconImageView_, item.imageName, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    else
        iconImageView_->setImage(LumoBundleImage::named(image));
    // Places the left edge's middle: 44 / 2 = 22, so the 16-point icon spans 14 to 30.
    UIViewFrame::setPosition(*iconImageView_, {kIconLeft, height() / 2}, {0, 0.5});
    contentView()->addSubview(iconImageView_);

    titleLabel_ = UILabelResize::initResizeLabelWithText(item.title.str(), width, graphics::Font::system(15), false);
    titleLabel_->setTextColor(graphics::Color::white(0.2));
    UIViewFrame::setPosition(*titleLabel_, {kTitleLeft, height() / 2}, {0, 0.5});
    contentView()->addSubview(titleLabel_);

    setSeparatorInset({0, kTitleLeft, 0, 0});
}
