/*
 * Presents the owner's list as tiles and edits that same list in place. Counting, filling, tapping
 * and deleting all measure it through itemCount(), which takes a null list as empty. The view is
 * data source, delegate and cell delegate at once, so a delete travels from the cell to
 * didDeleteImageAtImageCell and through the reload back to cellForItem. setAssetsArray and
 * setLimiteCount only store their values and reload nothing themselves.
 */
#include "foundations/circles/LumoCirclesSelectedImageView.h"

#include "platform/kit/Screen.h"

std::shared_ptr<LumoCirclesSelectedImageView> LumoCirclesSelectedImageView::initWithSize(kit::Size size)
{
    auto view = std::make_shared<LumoCirclesSelectedImageView>(kit::Rect{0, 0, size.width, size.height});
    // Done here and not in the constructor because collectionView() calls shared_from_this(),
    // which needs a shared_ptr that already owns the view.
    view->collectionView();
    return view;
}

LumoCirclesSelectedImageView::LumoCirclesSelectedImageView(const kit::Rect& frame) : kit::View(frame) {}

std::shared_ptr<LumoCirclesSelectedImageView> LumoCirclesSelectedImageView::self()
{
    return std::static_pointer_cast<LumoCirclesSelectedImageView>(shared_from_this());
}

double LumoCirclesSelectedImageView::tileSide()
{
    // A screen 375 wide gives 81.25; four tiles, three gaps of 2 and two insets of 12 then need
    // 355, so four fit in a full-width grid.
    return (kit::Screen::main().size().width - 50) / kPerRow;
}

const std::shared_ptr<kit::CollectionView>& LumoCirclesSelectedImageView::collectionView()
{
    if (collectionView_)
        return collectionView_;
    kit::CollectionViewFlowLayout layout;
    layout.scrollDirection = kit::CollectionViewFlowLayout::ScrollDirection::Vertical;
    layout.itemSize = {tileSide(), tileSide()};
    layout.minimumLineSpacing = kLineSpacing;
    layout.minimumInteritemSpacing = kInteritemSpacing;
    layout.sectionInset = {kInset, kInset, kInset, kInset};
    layout.footerReferenceSize = {bounds().width(), kFooterHeight};
    collectionView_ = std::make_shared<kit::CollectionView>(bounds(), layout);
    collectionView_->setBackgroundColor(graphics::Color::rgb(249, 249, 249));
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->registerClass<LumoCirclesSelectedImageCell>(LumoCirclesSelectedImageCell::kIdentifier);
    collectionView_->setDataSource(self());
    collectionView_->setDelegate(self());
    addSubview(collectionView_);
    return collectionView_;
}

long LumoCirclesSelectedImageView::numberOfItems(kit::CollectionView&, long)
{
    const auto count = static_cast<long>(itemCount());
    // With a limit of 4, three items give four tiles, the last being the add tile, and four items
    // give four without it. The initial limit of 0 shows no add tile.
    return count < limiteCount_ ? count + 1 : count;
}

std::shared_ptr<kit::CollectionViewCell> LumoCirclesSelectedImageView::cellForItem(
    kit::CollectionView& collectionView, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoCirclesSelectedImageCell>(
        collectionView.dequeueReusableCell(LumoCirclesSelectedImageCell::kIdentifier, indexPath));
    if (!cell)
        return nullptr;
    const long item = indexPath.item();
    cell->setDelegate(self());
    // The tile's place travels with its delete report, so the delete takes exactly this item.
    cell->setIndex(item);
    cell->setAsset(item < static_cast<long>(itemCount()) ? (*assetsArray_)[std::size_t(item)] : nullptr);
    return cell;
}

void LumoCirclesSelectedImageView::didSelectItem(kit::CollectionView& collectionView, const kit::IndexPath& indexPath)
{
    collectionView.deselectItem(indexPath, false);
    if (itemCount() > kMaxTappable)
        return;
    // Indexes below the count are items; only the add tile, whose index equals the count, gets
    // past this.
    if (indexPath.item() < static_cast<long>(itemCount()))
        return;
    if (auto delegate = this->delegate())
        delegate->pushToImagePickerView();
}

void LumoCirclesSelectedImageView::didDeleteImageAtImageCell(LumoCirclesSelectedImageCell&, long index)
{
    // By place: two pictures of one asset or two courses with one cover are still two items.
    if (index < 0 || index >= static_cast<long>(itemCount()))
        return;
    // The range check above also covers a null list, whose count is 0.
    assetsArray_->erase(assetsArray_->begin() + index);
    // Reloading renumbers the tiles: after item 1 is deleted, the former item 2 must report 1. The
    // block runs afterwards and finds the list already shortened.
    collectionView()->reloadData();
    if (delectBlock_)
        delectBlock_();
}
