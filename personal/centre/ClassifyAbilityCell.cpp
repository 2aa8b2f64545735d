/*
 * Builds one row of the group switch entirely in its constructor, from an info object and the
 * row's index. Vertical positions are measured from the middle of the fixed height. No method here
 * refills the views, so a row for other data is a new cell.
 */
#include "personal/centre/ClassifyAbilityCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"

#include "platform/kit/Screen.h"

ClassifyAbilityCell::ClassifyAbilityCell(const ClassifyAbilityInfo& info, const kit::IndexPath& indexPath)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    const double width = kit::Screen::main().size().width;
    const double middle = height() / 2;
    setFrame({0, 0, width, height()});
    contentView()->setFrame({0, 0, width, height()});
    setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);

    // With a height of 92 the middle is 46, so the picture spans 23.5 to 68.5.
    pictureView_ = std::make_shared<kit::ImageView>(kit::Rect{15, middle - kPictureSide / 2, kPictureSide, kPictureSide});
    pictureView_->setBackgroundColor(graphics::Color::rgb(238, 238, 238));
    // Half the side as radius makes the square a circle; the masking is what clips the picture to
    // it.
    pictureView_->layer().setCornerRadius(kPictureSide / 2);
    pictureView_->layer().setMasksToBounds(true);
    const char* placeholder = indexPath.row == 0 ? ClassifyAbilityInfo::kAllGroupsImage : UIImageViewUrlString::kPlaceholderImageName;
    // The all-groups entry names a shipped picture, the server's groups an address; a group
    // without one shows its placeholder.
    if (info.abilityImageUrl == ClassifyAbilityInfo::kAllGroupsImage)
        pictureView_->setImage(LumoBundleImage::named(ClassifyAbilityInfo::kAllGroupsImage));
    else if (info.abilityImageUrl.empty())
        pictureView_->setImage(LumoBundleImage::named(placeholder));
    else
        UIImageViewUrlString::setImageWithUrlString(*pictureView_, info.abilityImageUrl, LumoBundleImage::named(placeholder));
    contentView()->addSubview(pictureView_);

    const graphics::Font nameFont = graphics::Font::system(16);
    // One letter is measured for the height of a line, so an empty or long name does not move the
    // layout.
    const double nameHeight = UILabelResize::measuredSize("A", width, nameFont).height;
    // The name ends 3 above the middle and the description starts 3 below it, at 43 and 49.
    nameLabel_ = std::make_shared<kit::Label>(kit::Rect{kTextLeft, middle - 3 - nameHeight, width - kTextLeft, nameHeight});
    nameLabel_->setFont(nameFont);
    nameLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    nameLabel_->setText(info.abilityName.str());
    contentView()->addSubview(nameLabel_);

    const graphics::Font descFont = graphics::Font::system(15);
    const double descHeight = UILabelResize::measuredSize("A", width, descFont).height;
    // Starts at 70 and leaves 50 free on the right, the side of the disclosure arrow: 255 wide on
    // a 375 wide screen.
    descLabel_ = std::make_shared<kit::Label>(kit::Rect{kTextLeft, middle + 3, width - 120, descHeight});
    descLabel_->setFont(descFont);
    descLabel_->setTextColor(graphics::Color::rgb(102, 102, 102));
    descLabel_->setText(info.abilityDesc.str());
    contentView()->addSubview(descLabel_);
}
