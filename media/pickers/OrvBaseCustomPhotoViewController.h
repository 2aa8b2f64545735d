#pragma once

// The base of grid screens of photos: one collection view over the whole view (three square
// columns 10 pt apart within 10 pt insets) whose taps go to the `selectIndexPathCell` block with
// the tapped cell and its index path. The base itself shows no items; subclasses answer the data
// source. Under translucent bars the grid's content starts below them, as the phone's automatic
// scroll-view insets place it, while the view itself keeps the whole screen. It also builds flow layouts and collection views for subclasses and reads the heights of
// the bars above it.
#include "platform/foundation/values/Object.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/CollectionView.h"

#include <functional>
#include <memory>
#include <optional>

class OrvBaseCustomPhotoViewController : public kit::ViewController,
                                         public foundation::Object,
                                         public kit::CollectionViewDataSource,
                                         public kit::CollectionViewDelegate {
    LUMO_OBJECT(OrvBaseCustomPhotoViewController)
public:
    static constexpr double kSpacing = 10;
    using SelectIndexPathCell = std::function<void(kit::CollectionViewCell& cell, const kit::IndexPath& indexPath)>;

    ~OrvBaseCustomPhotoViewController() override;

    const std::shared_ptr<kit::CollectionView>& collectionView() const { return collectionView_; }
    const SelectIndexPathCell& selectIndexPathCell() const { return selectIndexPathCell_; }
    void setSelectIndexPathCell(SelectIndexPathCell block) { selectIndexPathCell_ = std::move(block); }

    // A vertical flow layout of the measures.
    static kit::CollectionViewFlowLayout createFlowLayoutWithSectionInset(const kit::EdgeInsets& sectionInset,
        double minimumLineSpacing, double minimumInteritemSpacing, kit::Size itemSize, kit::Size headerReferenceSize,
        kit::Size footerReferenceSize);
    // A scrolling, always vertically bouncing collection view without indicators, fed by this
    // screen and added to the parent; none without a layout.
    std::shared_ptr<kit::CollectionView> createCollectionViewInParentView(kit::View& parent,
        const std::optional<kit::CollectionViewFlowLayout>& flowLayout, const kit::Rect& rect);
    // The visible cell at the index path; none when either is missing.
    static std::shared_ptr<kit::CollectionViewCell> getCollectionViewCellForIndexPath(
        const std::optional<kit::IndexPath>& indexPath, kit::CollectionView* collectionView);
    static double getStatusBarHeight();
    double getNavigationBarHeight() const;
    double getTopBarHeight() const { return getStatusBarHeight() + getNavigationBarHeight(); }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    long numberOfSections(kit::CollectionView&) override { return 0; }
    long numberOfItems(kit::CollectionView&, long) override { return 0; }
    void didSelectItem(kit::CollectionView& collectionView, const kit::IndexPath& indexPath) override;

protected:
    template <class T>
    std::shared_ptr<T> selfAs()
    {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    std::shared_ptr<kit::CollectionView> collectionView_;
    SelectIndexPathCell selectIndexPathCell_;
};
