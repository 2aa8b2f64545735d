/*
 * Shows a JSON array of categories as a grid of tiles inside one table row. setInfoArray stores
 * the array and reloads the grid, whose data source reads it back through a reference to the cell.
 * A tap travels the other way, from the grid through the cell to its delegate. Change the array
 * only together with a reload, or the tiles and the data drift apart.
 */
#include "circles/groups/circles/LumoCirclesSearchCategoryCell.h"

#include "circles/groups/circles/LumoCategoryCollectionViewCell.h"

#include "foundations/circles/LumoCategoryInfo.h"

#include "platform/kit/Screen.h"

#include <algorithm>

// The grid's data source and delegate, kept by the cell; it reads the cell's categories.
class LumoCirclesSearchCategoryCell::Grid : public kit::CollectionViewDataSource, public kit::CollectionViewDelegate {
public:
    // A plain reference is enough because the cell owns the grid; the grid must not be used after
    // the cell is gone.
    explicit Grid(LumoCirclesSearchCategoryCell& cell) : cell_(cell) {}

    long numberOfItems(kit::CollectionView&, long) override
    {
        return cell_.infoArray_.is_array() ? long(cell_.infoArray_.size()) : 0;
    }

    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView& view, const kit::IndexPath& indexPath) override
    {
        auto item = std::static_pointer_cast<LumoCategoryCollectionViewCell>(
            view.dequeueReusableCell(kItemIdentifier, indexPath));
        // An index past the end of the array returns the tile without filling it, rather than
        // reading outside the array.
        if (item && indexPath.item() < numberOfItems(view, 0))
            item->setCategoryInfo(LumoCategoryInfo::categoryInfoWithDictionary(cell_.infoArray_[std::size_t(indexPath.item())]));
        return item;
    }

    std::optional<kit::Size> sizeForItem(kit::CollectionView&, const kit::IndexPath&) override
    {
        // The width comes from the screen, not from the cell: a 375 point screen gives tiles of
        // 125 - 10 = 115, so three take 345 points.
        return kit::Size{kit::Screen::main().bounds().width() / 3 - 10, kItemHeight};
    }
    std::optional<double> minimumLineSpacingForSection(kit::CollectionView&, long) override { return kLineSpacing; }
    std::optional<kit::EdgeInsets> insetForSection(kit::CollectionView&, long) override
    {
        return kit::EdgeInsets{kTopInset, 0, 0, 0};
    }

    void didSelectItem(kit::CollectionView&, const kit::IndexPath& indexPath) override { cell_.didSelectItem(indexPath); }

private:
    LumoCirclesSearchCategoryCell& cell_;
};

LumoCirclesSearchCategoryCell::LumoCirclesSearchCategoryCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)), grid_(std::make_shared<Grid>(*this))
{
    kit::CollectionViewFlowLayout layout;
    layout.scrollDirection = kit::CollectionViewFlowLayout::ScrollDirection::Vertical;
    collectionView_ = std::make_shared<kit::CollectionView>(kit::Rect{}, layout);
    collectionView_->setBackgroundColor(graphics::Color::clear());
    collectionView_->setScrollEnabled(true);
    collectionView_->registerClass<LumoCategoryCollectionViewCell>(kItemIdentifier);
    collectionView_->setDataSource(grid_);
    collectionView_->setDelegate(grid_);
    contentView()->addSubview(collectionView_);
}

void LumoCirclesSearchCategoryCell::setInfoArray(foundation::Json categories)
{
    // Anything but an array is stored as an empty one, so a null or an object from the server just
    // empties the grid.
    infoArray_ = categories.is_array() ? std::move(categories) : foundation::Json::array();
    collectionView_->reloadData();
}

double LumoCirclesSearchCategoryCell::setCellHeightWithInfo(const foundation::Json& categories)
{
    const long count = categories.is_array() ? long(categories.size()) : 0;
    // The division is on whole numbers, before the conversion: 7 categories give 2 x 54 + 64 =
    // 172, as do 6 and 8. The 54 equals kItemHeight plus kLineSpacing and must follow them.
    return double(count / 3) * 54 + 64;
}

void LumoCirclesSearchCategoryCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    const kit::Rect bounds = contentView()->bounds();
    collectionView_->setFrame({kInset, kInset, std::max(0.0, bounds.width() - 2 * kInset),
        std::max(0.0, bounds.height() - 2 * kInset)});
}

void LumoCirclesSearchCategoryCell::didSelectItem(const kit::IndexPath& indexPath)
{
    // The delegate is held weakly, so a tap after it has gone is dropped. It can also decline taps
    // through answersDidSelectGategoryItem.
    auto delegate = delegate_.lock();
    if (delegate && delegate->answersDidSelectGategoryItem())
        delegate->didSelectGategoryItemAtIndexPath(indexPath);
}
