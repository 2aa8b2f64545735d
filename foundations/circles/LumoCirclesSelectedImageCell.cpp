/*
 * Shows one item in a reusable tile. setAsset picks the picture from the item's runtime type and
 * rebuilds the delete mark, layoutSubviews gives both their frames, and a tap on the mark goes
 * through deleteTapped to the delegate with the stored index. deleteButton_ doubles as the sign
 * that a mark exists, so addDeleteMark and removeDeleteMark keep it in step with the view tree.
 */
#include "foundations/circles/LumoCirclesSelectedImageCell.h"

#include "foundations/course/records/LumoCourseInfo.h"
#include "media/pickers/LumoAssets.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"

LumoCirclesSelectedImageCell::LumoCirclesSelectedImageCell(std::string reuseIdentifier)
    : kit::CollectionViewCell(std::move(reuseIdentifier))
{
    imageView_ = std::make_shared<kit::ImageView>();
    imageView_->setUserInteractionEnabled(true);
    imageView_->setContentMode(kit::ContentMode::ScaleAspectFill);
    imageView_->setClipsToBounds(true);
    contentView()->addSubview(imageView_);
}

void LumoCirclesSelectedImageCell::layoutSubviews()
{
    kit::CollectionViewCell::layoutSubviews();
    imageView_->setFrame(bounds());
    // On a tile 80 wide the mark starts at x = 80 - 5 - 11 = 64 and ends at 86, so it overhangs
    // the right edge by 6.
    if (deleteButton_)
        deleteButton_->setFrame({bounds().width() - kMarkInset - kMarkSide / 2, -kMarkRise, kMarkSide, kMarkSide});
}

void LumoCirclesSelectedImageCell::setAsset(std::shared_ptr<foundation::Object> asset)
{
    asset_ = std::move(asset);
    // A reused cell may still carry a mark; adding another without this would leave the old button
    // in the view with nothing pointing to it.
    removeDeleteMark();
    if (!asset_) {
        imageView_->setImage(LumoBundleImage::named(kAddImageName));
        return;
    }
    if (auto picture = std::dynamic_pointer_cast<LumoAssets>(asset_)) {
        imageView_->setImage(picture->photo);
    } else if (auto course = std::dynamic_pointer_cast<LumoCourseInfo>(asset_)) {
        UIImageViewUrlString::setImageWithUrlString(
            *imageView_, course->smallIcon, LumoBundleImage::named(kPlaceholderImageName));
    }
    addDeleteMark();
}

void LumoCirclesSelectedImageCell::setImageViewArr(std::shared_ptr<std::vector<std::shared_ptr<foundation::Object>>> list)
{
    imageViewArr_ = std::move(list);
    if (imageViewArr_) {
        removeDeleteMark();
        addDeleteMark();
        return;
    }
    removeDeleteMark();
    imageView_->setImage(LumoBundleImage::named(kAddImageName));
}

void LumoCirclesSelectedImageCell::addDeleteMark()
{
    deleteButton_ = std::make_shared<kit::Button>();
    deleteButton_->setImage(LumoBundleImage::named(kDeleteImageName));
    // The cell owns the button and the button owns this action, so a strong pointer here would
    // keep the cell alive for ever.
    std::weak_ptr<kit::View> weak = weak_from_this();
    deleteButton_->addAction(kit::ControlEvent::TouchUpInside, [weak, this](kit::Control&) {
        if (weak.lock())
            deleteTapped();
    });
    addSubview(deleteButton_);
    // The new button has no frame until layoutSubviews runs.
    setNeedsLayout();
}

void LumoCirclesSelectedImageCell::removeDeleteMark()
{
    if (!deleteButton_)
        return;
    deleteButton_->removeFromSuperview();
    deleteButton_.reset();
}

void LumoCirclesSelectedImageCell::deleteTapped()
{
    if (auto delegate = this->delegate())
        delegate->didDeleteImageAtImageCell(*this, index_);
}
