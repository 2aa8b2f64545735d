#pragma once

// One tile of the picked-item grid: a picked library picture (LumoAssets) or a course's cover
// (LumoCourseInfo) with a delete mark in its top-right corner, or, without an item, the add tile.
// The mark reports the tile and its index to the delegate; the tile removes nothing itself.
#include "platform/foundation/values/Object.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <memory>
#include <string>
#include <vector>

class LumoCirclesSelectedImageCell;

class LumoCirclesSelectedImageCellDelegate {
public:
    virtual ~LumoCirclesSelectedImageCellDelegate() = default;
    virtual void didDeleteImageAtImageCell(LumoCirclesSelectedImageCell&, long /*index*/) {}
};

class LumoCirclesSelectedImageCell : public kit::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "LumoCirclesSelectedImageCell";
    static constexpr double kMarkSide = 22;
    // The mark's centre stands this far left of the tile's right edge.
    static constexpr double kMarkInset = 5;
    // The mark's top stands this far above the tile's top.
    static constexpr double kMarkRise = 10;
    static constexpr const char* kDeleteImageName = "release_delete";
    static constexpr const char* kAddImageName = "release_at";
    static constexpr const char* kPlaceholderImageName = "image_placeholder";

    explicit LumoCirclesSelectedImageCell(std::string reuseIdentifier = kIdentifier);

    const std::shared_ptr<foundation::Object>& asset() const { return asset_; }
    // Shows the item with a delete mark; none makes the add tile.
    void setAsset(std::shared_ptr<foundation::Object> asset);
    // With a list, adds the delete mark; without one, shows the add picture without a mark.
    void setImageViewArr(std::shared_ptr<std::vector<std::shared_ptr<foundation::Object>>> list);
    const std::shared_ptr<std::vector<std::shared_ptr<foundation::Object>>>& imageViewArr() const { return imageViewArr_; }

    long index() const { return index_; }
    void setIndex(long index) { index_ = index; }
    std::shared_ptr<LumoCirclesSelectedImageCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCirclesSelectedImageCellDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    // Null while the tile has no mark.
    const std::shared_ptr<kit::Button>& deleteButton() const { return deleteButton_; }

    void layoutSubviews() override;

private:
    void addDeleteMark();
    void removeDeleteMark();
    void deleteTapped();

    std::shared_ptr<foundation::Object> asset_;
    std::shared_ptr<std::vector<std::shared_ptr<foundation::Object>>> imageViewArr_;
    long index_ = 0;
    std::weak_ptr<LumoCirclesSelectedImageCellDelegate> delegate_;
    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::Button> deleteButton_;
};
