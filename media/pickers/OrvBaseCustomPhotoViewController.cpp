/*
 * Sets up a three-column photo grid and passes its taps on. viewDidLoad builds the layout and the
 * collection view with this screen as data source and delegate; each layout pass then matches the
 * top inset to the bars that cover the view. A tap comes in through didSelectItem, which finds the
 * cell and calls the stored block. Subclasses must call this viewDidLoad before they use
 * collectionView(), which is null until then.
 */
#include "media/pickers/OrvBaseCustomPhotoViewController.h"

#include "ui/controls/NSObjectCreateControls.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {
// The comma expression runs the registration for its side effect while this constant is
// initialised, and leaves it true.
const bool orvBaseCustomPhotoViewControllerRegistered = (foundation::registerClasses<OrvBaseCustomPhotoViewController>(), true);
} // namespace

OrvBaseCustomPhotoViewController::~OrvBaseCustomPhotoViewController()
{
    // collectionView() hands out shared ownership, so the grid can outlive this screen and must
    // stop calling it. It is null if the view never loaded.
    if (collectionView_) {
        collectionView_->setDataSource(nullptr);
        collectionView_->setDelegate(nullptr);
    }
}

kit::CollectionViewFlowLayout OrvBaseCustomPhotoViewController::createFlowLayoutWithSectionInset(
    const kit::EdgeInsets& sectionInset, double minimumLineSpacing, double minimumInteritemSpacing, kit::Size itemSize,
    kit::Size headerReferenceSize, kit::Size footerReferenceSize)
{
    return NSObjectCreateControls::createFlowLayoutForSectionInset(sectionInset, minimumLineSpacing,
        minimumInteritemSpacing, itemSize, headerReferenceSize, footerReferenceSize,
        kit::CollectionViewFlowLayout::ScrollDirection::Vertical);
}

std::shared_ptr<kit::CollectionView> OrvBaseCustomPhotoViewController::createCollectionViewInParentView(
    kit::View& parent, const std::optional<kit::CollectionViewFlowLayout>& flowLayout, const kit::Rect& rect)
{
    if (!flowLayout)
        return nullptr;
    // Needs a shared_ptr that already owns this screen, so this can't be called from a
    // constructor.
    auto self = selfAs<OrvBaseCustomPhotoViewController>();
    auto view = NSObjectCreateControls::createCollectionViewForFrame(
        rect, *flowLayout, self, self, true, false, false, true, true);
    parent.addSubview(view);
    return view;
}

std::shared_ptr<kit::CollectionViewCell> OrvBaseCustomPhotoViewController::getCollectionViewCellForIndexPath(
    const std::optional<kit::IndexPath>& indexPath, kit::CollectionView* collectionView)
{
    if (!indexPath || !collectionView)
        return nullptr;
    return collectionView->cellForItem(*indexPath);
}

double OrvBaseCustomPhotoViewController::getStatusBarHeight()
{
    return kit::Application::shared().statusBarFrame().height();
}

double OrvBaseCustomPhotoViewController::getNavigationBarHeight() const
{
    auto* navigation = navigationController();
    return navigation ? navigation->navigationBar().frame().height() : 0;
}

void OrvBaseCustomPhotoViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    const double width = kit::Screen::main().size().width;
    // Three cells, two gaps and two side insets fill the width: at 430 points, (430 - 40) / 3
    // gives cells of 130.
    const double side = (width - 4 * kSpacing) / 3;
    const auto layout = createFlowLayoutWithSectionInset({kSpacing, kSpacing, kSpacing, kSpacing}, kSpacing, kSpacing,
        {side, side}, {}, {});
    collectionView_ = createCollectionViewInParentView(*view(), layout, {0, 0, width, view()->bounds().height()});
}

void OrvBaseCustomPhotoViewController::viewDidLayoutSubviews()
{
    kit::ViewController::viewDidLayoutSubviews();
    if (!collectionView_ || !automaticallyAdjustsScrollViewInsets() || !view()->window())
        return;
    // The part of the bars above that lies over the view.
    const double viewTop = view()->convertRectTo(view()->bounds(), nullptr).origin.y;
    // With bars of 64 points, a view starting at the window's top is covered by 64, and one
    // starting at 64 by 0. The max keeps a view that starts lower from getting a negative inset.
    const double covered = std::max(0.0, getTopBarHeight() - viewTop);
    kit::EdgeInsets insets = collectionView_->contentInset();
    if (insets.top == covered)
        return;
    // The offset moves against the inset by the same amount, so the content follows the inset:
    // from 0 to 64, an offset of 0 becomes -64. The equality check above keeps repeated layout
    // passes from disturbing the user's scrolling.
    const double shift = covered - insets.top;
    insets.top = covered;
    collectionView_->setContentInset(insets);
    const kit::Point offset = collectionView_->contentOffset();
    collectionView_->setContentOffset({offset.x, offset.y - shift});
}

void OrvBaseCustomPhotoViewController::didSelectItem(kit::CollectionView& collectionView,
    const kit::IndexPath& indexPath)
{
    collectionView.deselectItem(indexPath, true);
    auto cell = getCollectionViewCellForIndexPath(indexPath, &collectionView);
    if (cell && selectIndexPathCell_)
        selectIndexPathCell_(*cell, indexPath);
}
