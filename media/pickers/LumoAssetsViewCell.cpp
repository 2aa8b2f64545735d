/*
 * Builds a grid cell that switches between an asset's picture and a camera button. The check
 * button and the play mark lie inside the image view, so setAsset hides or shows all three
 * together. Taps go out to the delegate, and the chosen look changes when setIsSelected is called,
 * so the owner of the selection must call it after its decision.
 */
#include "media/pickers/LumoAssetsViewCell.h"

#include "app/helpers/LumoBundleImage.h"

LumoAssetsViewCell::LumoAssetsViewCell(std::string reuseIdentifier)
    : kit::CollectionViewCell(std::move(reuseIdentifier))
{
    setBackgroundColor(graphics::Color::clear());
    setAutoresizesSubviews(true);

    imageView_ = std::make_shared<kit::ImageView>(contentView()->bounds());
    imageView_->setBackgroundColor(graphics::Color::clear());
    imageView_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    // Image views ignore touches by default, and the check button inside this one would then get
    // none.
    imageView_->setUserInteractionEnabled(true);
    contentView()->addSubview(imageView_);

    // The image strips' play mark, at its own size in the middle.
    videoMark_ = std::make_shared<kit::ImageView>(LumoBundleImage::named("play"));
    videoMark_->setFrame(imageView_->bounds());
    videoMark_->setContentMode(kit::ContentMode::Center);
    videoMark_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    videoMark_->setHidden(true);
    imageView_->addSubview(videoMark_);

    const auto mark = LumoBundleImage::named("photo");
    checkButton_ = std::make_shared<kit::Button>();
    // The size set here is the one layoutSubviews reads back later; the x of 0 lasts until the
    // first layout.
    checkButton_->setFrame({0, 4, mark.size().width, mark.size().height});
    checkButton_->setBackgroundImage(mark, kit::ControlStates::Normal);
    checkButton_->setBackgroundImage(LumoBundleImage::named("photo_pre"), kit::ControlStates::Selected);
    checkButton_->setExclusiveTouch(true);
    checkButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { photoDidChecked(); }, this);
    imageView_->addSubview(checkButton_);
}

// Lies over the image view in the content view. Cells that never serve as the camera cell don't
// make one, so other methods test the field instead of calling this getter, which would create the
// button.
const std::shared_ptr<kit::Button>& LumoAssetsViewCell::photoButton()
{
    if (photoButton_)
        return photoButton_;
    photoButton_ = std::make_shared<kit::Button>(contentView()->bounds());
    photoButton_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    photoButton_->setBackgroundColor(kCameraBackground);
    photoButton_->setImage(LumoBundleImage::named("photo_camera"));
    photoButton_->setExclusiveTouch(true);
    photoButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
        if (auto delegate = this->delegate())
            delegate->startPhotoAssetsViewCell(*this);
    }, this);
    contentView()->addSubview(photoButton_);
    return photoButton_;
}

// Visibility is set before the test for an unchanged asset, since a reused cell may come from the
// other face. Turning into the camera cell clears asset_, so the next asset always loads its
// thumbnail afresh.
void LumoAssetsViewCell::setAsset(const std::shared_ptr<const devices::Asset>& asset)
{
    if (!asset) {
        asset_.reset();
        photoButton()->setHidden(false);
        imageView_->setHidden(true);
        return;
    }
    imageView_->setHidden(false);
    if (photoButton_)
        photoButton_->setHidden(true);
    if (asset == asset_)
        return;
    asset_ = asset;
    videoMark_->setHidden(asset->type() != devices::AssetType::Video);
    if (auto thumbnail = asset->thumbnail()) {
        img_ = thumbnail;
        imageView_->setImage(thumbnail);
    } else {
        imageView_->setImage(LumoBundleImage::named("image_placeholder"));
    }
}

// The border keeps its width in both states and turns clear when the cell is not chosen.
void LumoAssetsViewCell::setIsSelected(bool selected)
{
    isSelected_ = selected;
    checkButton_->setSelected(selected);
    layer().setMasksToBounds(true);
    layer().setBorderWidth(kSelectedBorderWidth);
    layer().setBorderColor(selected ? kSelectedBorderColor : graphics::Color::clear());
}

// Leaves the button as it is: its selected state tells which message to send, so it must match the
// selection before the tap.
void LumoAssetsViewCell::photoDidChecked()
{
    auto delegate = this->delegate();
    if (!delegate)
        return;
    if (checkButton_->isSelected())
        delegate->didDeselectItemAssetsViewCell(*this);
    else
        delegate->didSelectItemAssetsViewCell(*this);
}

void LumoAssetsViewCell::layoutSubviews()
{
    kit::CollectionViewCell::layoutSubviews();
    imageView_->setFrame(contentView()->bounds());
    videoMark_->setFrame(imageView_->bounds());
    if (photoButton_)
        photoButton_->setFrame(contentView()->bounds());
    // Keeps the button 4 pt from the right edge: in a cell 100 pt wide, a 24 pt button starts at
    // 100 - 24 - 4 = 72.
    const auto size = checkButton_->frame().size;
    checkButton_->setFrame({imageView_->bounds().size.width - size.width - 4, 4, size.width, size.height});
}
