#pragma once

// A cell of the multi-image picker's grid: an asset's thumbnail with a check button at its top
// right, or, without an asset, the camera button that fills the cell. A chosen cell has a blue
// border and the ticked check mark; a video carries the play mark over its first frame, so it
// tells itself from the photos. The cell only reports taps to its delegate (held weakly);
// whether a tap chooses or drops the asset is the delegate's decision.
#include "platform/devices/photos/Asset.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <memory>
#include <string>

class LumoAssetsViewCell;

// What a cell reports; every operation is optional.
class LumoAssetsViewCellDelegate {
public:
    virtual ~LumoAssetsViewCellDelegate() = default;
    virtual void startPhotoAssetsViewCell(LumoAssetsViewCell& /*cell*/) {}
    virtual void didSelectItemAssetsViewCell(LumoAssetsViewCell& /*cell*/) {}
    virtual void didDeselectItemAssetsViewCell(LumoAssetsViewCell& /*cell*/) {}
};

class LumoAssetsViewCell : public kit::CollectionViewCell {
public:
    static constexpr graphics::Color kSelectedBorderColor = graphics::Color::rgb(21, 138, 223);
    static constexpr double kSelectedBorderWidth = 3;
    static constexpr graphics::Color kCameraBackground = graphics::Color::rgb(228, 228, 228);

    explicit LumoAssetsViewCell(std::string reuseIdentifier = {});

    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<kit::Button>& checkButton() const { return checkButton_; }
    // The play mark, shown over a video's thumbnail only.
    const std::shared_ptr<kit::ImageView>& videoMark() const { return videoMark_; }
    // Made on first use.
    const std::shared_ptr<kit::Button>& photoButton();

    std::shared_ptr<LumoAssetsViewCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoAssetsViewCellDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<const devices::Asset>& asset() const { return asset_; }
    // An asset shows its thumbnail (the placeholder when it has none); null makes the camera cell.
    void setAsset(const std::shared_ptr<const devices::Asset>& asset);
    // The address of the cell's asset ("" for the camera cell).
    std::string assetAddress() const { return asset_ ? asset_->address() : std::string(); }

    bool isSelected() const { return isSelected_; }
    void setIsSelected(bool selected);
    // The thumbnail shown (kept when a later asset has none).
    const graphics::Image& img() const { return img_; }

    // The check button's action.
    void photoDidChecked();

    void layoutSubviews() override;

private:
    std::weak_ptr<LumoAssetsViewCellDelegate> delegate_;
    std::shared_ptr<const devices::Asset> asset_;
    bool isSelected_ = false;
    graphics::Image img_;
    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::ImageView> videoMark_;
    std::shared_ptr<kit::Button> checkButton_;
    std::shared_ptr<kit::Button> photoButton_;
};
