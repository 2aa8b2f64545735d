#pragma once

// The picked-item grid of the editors and the comment composer: square tiles four to a row, one
// per item (a picked library picture, LumoAssets, or a course, LumoCourseInfo) with a delete mark,
// followed by an add tile while the items are fewer than the limit. The grid shows and changes
// the owner's own list: a delete mark removes that tile's item from it, then the grid reloads and
// tells the owner through delectBlock. Main thread only.
#include "foundations/circles/LumoCirclesSelectedImageCell.h"

#include "platform/foundation/values/Object.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/CollectionView.h"

#include <functional>
#include <memory>
#include <vector>

class LumoCirclesSelectedImageViewDelegate {
public:
    virtual ~LumoCirclesSelectedImageViewDelegate() = default;
    // The add tile was tapped.
    virtual void pushToImagePickerView() {}
};

class LumoCirclesSelectedImageView : public kit::View,
                                     public kit::CollectionViewDataSource,
                                     public kit::CollectionViewDelegate,
                                     public LumoCirclesSelectedImageCellDelegate {
public:
    using Items = std::vector<std::shared_ptr<foundation::Object>>;

    static constexpr int kPerRow = 4;
    static constexpr double kLineSpacing = 10;
    static constexpr double kInteritemSpacing = 2;
    static constexpr double kInset = 12;
    static constexpr double kFooterHeight = 46;
    // With more items than this, taps on tiles are ignored.
    static constexpr std::size_t kMaxTappable = 4;

    // The grid fills the view of the size.
    static std::shared_ptr<LumoCirclesSelectedImageView> initWithSize(kit::Size size);

    explicit LumoCirclesSelectedImageView(const kit::Rect& frame);

    // The side of a tile: a quarter of the screen width less 50.
    static double tileSide();

    const std::shared_ptr<Items>& assetsArray() const { return assetsArray_; }
    void setAssetsArray(std::shared_ptr<Items> items) { assetsArray_ = std::move(items); }
    long limiteCount() const { return limiteCount_; }
    void setLimiteCount(long count) { limiteCount_ = count; }
    const std::function<void()>& delectBlock() const { return delectBlock_; }
    void setDelectBlock(std::function<void()> block) { delectBlock_ = std::move(block); }
    std::shared_ptr<LumoCirclesSelectedImageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCirclesSelectedImageViewDelegate>& delegate) { delegate_ = delegate; }
    // Made on first use.
    const std::shared_ptr<kit::CollectionView>& collectionView();

    long numberOfItems(kit::CollectionView&, long section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView&, const kit::IndexPath&) override;
    void didSelectItem(kit::CollectionView&, const kit::IndexPath&) override;
    void didDeleteImageAtImageCell(LumoCirclesSelectedImageCell& cell, long index) override;

private:
    std::size_t itemCount() const { return assetsArray_ ? assetsArray_->size() : 0; }
    std::shared_ptr<LumoCirclesSelectedImageView> self();

    std::shared_ptr<Items> assetsArray_;
    long limiteCount_ = 0;
    std::function<void()> delectBlock_;
    std::weak_ptr<LumoCirclesSelectedImageViewDelegate> delegate_;
    std::shared_ptr<kit::CollectionView> collectionView_;
};
