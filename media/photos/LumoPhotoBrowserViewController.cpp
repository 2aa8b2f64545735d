/*
 * Pages through photos full screen. viewDidLoad builds the strip, the page control and the delete
 * button and ends in reloadData, which attaches the data source and scrolls to currentPage_. Cells
 * get a fresh zooming page for their photo, scrolling shifts the strip and finally updates
 * currentPage_, and deleteAction shortens the list and reloads. photos_ is read from the data
 * source once, while photoCount asks it every time, so the owner has to drop a deleted photo from
 * its own records to keep the two in step.
 */
#include "media/photos/LumoPhotoBrowserViewController.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Application.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>

namespace {
// The comma expression yields true, which gives the registration call a constant to initialise and
// so runs it without an explicit caller.
const bool lumoPhotoBrowserViewControllerRegistered = (foundation::registerClasses<LumoPhotoBrowserViewController>(), true);
} // namespace

LumoPhotoBrowserViewController::~LumoPhotoBrowserViewController()
{
    // The strip exists only once the view has loaded. It could be held elsewhere for longer than
    // the browser, so both links back are cut.
    if (collectionView_) {
        collectionView_->setDataSource(nullptr);
        collectionView_->setDelegate(nullptr);
    }
}

std::shared_ptr<LumoPhotoBrowserViewController> LumoPhotoBrowserViewController::self()
{
    return std::static_pointer_cast<LumoPhotoBrowserViewController>(shared_from_this());
}

const std::vector<std::shared_ptr<LumoPhotoBrowserPhoto>>& LumoPhotoBrowserViewController::photos()
{
    if (photosRead_)
        return photos_;
    // A flag marks the list as read because an empty list may also be one whose photos were all
    // deleted. It is set even without a data source, so the source has to be in place before the
    // first call.
    photosRead_ = true;
    if (auto source = dataSource()) {
        const long count = source->numberOfPhotosInPickerBrowser(*this);
        for (long i = 0; i < count; ++i)
            photos_.push_back(source->photoBrowserPhotoAtIndex(*this, i));
    }
    return photos_;
}

long LumoPhotoBrowserViewController::photoCount()
{
    auto source = dataSource();
    return source ? source->numberOfPhotosInPickerBrowser(*this) : 0;
}

long LumoPhotoBrowserViewController::pageForOffset(double offsetX, double stride, long count)
{
    if (stride <= 0 || count <= 0)
        return 0;
    // Rounds to the nearest page: with a stride of 395, an offset of 600 gives floor(1.52 + 0.5) =
    // 2. Bouncing past either end is clamped, so with two photos the result is 1. The check above
    // also keeps clamp from getting an upper bound below its lower one.
    return std::clamp(long(std::floor(offsetX / stride + 0.5)), 0L, count - 1);
}

void LumoPhotoBrowserViewController::show()
{
    auto window = kit::Application::shared().keyOrFirstWindow();
    if (!window || !window->rootViewController())
        return;
    window->rootViewController()->presentViewController(self(), true);
}

void LumoPhotoBrowserViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    kit::Application::shared().setStatusBarHidden(true);
    auto& root = *view();
    root.setBackgroundColor(graphics::Color::black());
    const double width = root.bounds().width(), height = root.bounds().height();

    kit::CollectionViewFlowLayout layout;
    layout.minimumLineSpacing = kPageGap;
    layout.itemSize = {width, height};
    layout.scrollDirection = kit::CollectionViewFlowLayout::ScrollDirection::Horizontal;
    // Paging moves by the strip's own width, so the strip is one gap wider than the screen: each
    // swipe then covers one item and one gap, and the gap lies off screen when a page rests.
    collectionView_ = std::make_shared<kit::CollectionView>(kit::Rect{0, 0, width + kPageGap, height}, layout);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setPagingEnabled(true);
    collectionView_->setBackgroundColor(graphics::Color::clear());
    collectionView_->setBounces(true);
    collectionView_->setDelegate(self());
    collectionView_->registerClass<kit::CollectionViewCell>(kCellIdentifier);
    root.addSubview(collectionView_);

    pageCtrl_ = std::make_shared<kit::PageControl>();
    pageCtrl_->setUserInteractionEnabled(false);
    pageCtrl_->setCurrentPageIndicatorTintColor(graphics::Color::white());
    pageCtrl_->setPageIndicatorTintColor(graphics::Color::lightGray());
    root.addSubview(pageCtrl_);
    const std::map<std::string, std::shared_ptr<kit::View>> views{{"pageCtrl", pageCtrl_}};
    const std::map<std::string, double> metrics{{"LumoPickerPageCtrlH", kPageControlHeight}};
    kit::addConstraintsWithVisualFormat("H:|-0-[pageCtrl]-0-|", metrics, views);
    kit::addConstraintsWithVisualFormat("V:[pageCtrl(LumoPickerPageCtrlH)]-20-|", metrics, views);
    pageCtrl_->setNumberOfPages(photoCount());
    pageCtrl_->setCurrentPage(currentPage_);

    deleleBtn_ = std::make_shared<kit::Button>(
        kit::Rect{width - kDeleteButtonSize, 10, kDeleteButtonSize, kDeleteButtonSize});
    deleleBtn_->setImage(LumoBundleImage::named(kDeleteImageName));
    deleleBtn_->addTarget(self(), &LumoPhotoBrowserViewController::deleteAction, kit::ControlEvent::TouchUpInside);
    root.addSubview(deleleBtn_);

    if (toView_) {
        // The block is stored in the browser itself, so it holds the browser weakly to avoid a
        // cycle that would keep it alive. It replaces any block set before the view loaded.
        disMissBlock_ = [weak = std::weak_ptr<LumoPhotoBrowserViewController>(self())](long) {
            if (auto browser = weak.lock())
                browser->dismissViewController(false);
        };
    }
    reloadData();
}

void LumoPhotoBrowserViewController::reloadData()
{
    // Before the view has loaded there is nothing to fill; viewDidLoad calls this again at its
    // end.
    if (!collectionView_)
        return;
    collectionView_->setDataSource(self());
    collectionView_->reloadData();
    pageCtrl_->setNumberOfPages(long(photos().size()));
    // deleteAction leaves -1 once the last photo has gone, and there is no page to scroll to.
    if (currentPage_ < 0)
        return;
    const long last = photoCount() - 1;
    kit::Rect frame = collectionView_->frame();
    frame.origin.x = currentPage_ == last && currentPage_ > 0 ? -kPageGap : 0;
    collectionView_->setFrame(frame);
    // The last page ends without a gap: its offset is the furthest the content goes, so that the
    // page shows whole at x = -20.
    const double stride = collectionView_->bounds().width();
    // With three photos, a stride of 395 and a gap of 20, the content is 1165 wide and the
    // furthest offset 770, not 790. The last page then starts 20 pt inside the strip, which the
    // frame's shift to the left makes up for.
    const double furthest = std::max(0.0, double(std::max(last, 0L) + 1) * stride - kPageGap - stride);
    collectionView_->setContentOffset({std::min(double(currentPage_) * stride, furthest), 0});
}

long LumoPhotoBrowserViewController::numberOfItems(kit::CollectionView&, long) { return photoCount(); }

std::optional<kit::Size> LumoPhotoBrowserViewController::sizeForItem(kit::CollectionView& collectionView,
    const kit::IndexPath&)
{
    // The strip's width includes the gap, so taking it off gives the screen's width.
    return kit::Size{collectionView.bounds().width() - kPageGap, view()->bounds().height()};
}

std::shared_ptr<kit::CollectionViewCell> LumoPhotoBrowserViewController::cellForItem(kit::CollectionView& collectionView,
    const kit::IndexPath& indexPath)
{
    auto cell = collectionView.dequeueReusableCell(kCellIdentifier, indexPath);
    const auto& list = photos();
    if (!cell || list.empty())
        return cell;
    const long index = indexPath.item();
    // A cell built while nobody drags shows only if it is the current page's; after a delete the
    // page before it shows too. This is decided when the cell is built, not while it scrolls.
    const bool shown = collectionView.isDragging() || index == currentPage_ || (isDelete_ && index == currentPage_ - 1);
    cell->setHidden(!shown);
    cell->setBackgroundColor(graphics::Color::clear());

    auto& content = *cell->contentView();
    // A reused cell still carries the page of its earlier photo. It goes before the range check,
    // so a cell without a photo ends up empty.
    if (!content.subviews().empty() && dynamic_cast<LumoPhotoBrowserScrollView*>(content.subviews().back().get()))
        content.subviews().back()->removeFromSuperview();
    // The item count comes from the data source and the list from photos_, so an index can lie
    // outside the list while the two differ.
    if (index < 0 || index >= long(list.size()))
        return cell;
    // A new cell has no size before the collection view places it: give it its item's frame now,
    // so that the page fits its picture to the page's real size.
    if (auto frame = collectionView.frameForItem(indexPath)) {
        cell->setFrame(*frame);
        content.setFrame(cell->bounds());
    }
    auto page = std::make_shared<LumoPhotoBrowserScrollView>(content.bounds());
    page->setPhoto(list[std::size_t(index)]);
    page->setPhotoScrollViewDelegate(self());
    content.addSubview(page);
    return cell;
}

void LumoPhotoBrowserViewController::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    const double width = scrollView.bounds().width();
    if (width <= 0)
        return;
    const long index = long(std::floor(scrollView.contentOffset().x / width + 0.5));
    kit::Rect frame = collectionView_->frame();
    // The index isn't clamped, so >= also covers bouncing past the end. With three photos and a
    // width of 395 the strip shifts from an offset of 592.5 on, half way to the last page. A
    // single photo needs no shift, as its page starts at offset 0.
    if (index >= photoCount() - 1)
        frame.origin.x = photos().size() == 1 ? 0 : -kPageGap;
    else
        frame.origin.x = 0;
    if (frame.origin.x != collectionView_->frame().origin.x)
        collectionView_->setFrame(frame);
}

void LumoPhotoBrowserViewController::scrollViewDidEndDecelerating(kit::ScrollView& scrollView)
{
    // The page changes only here, when the strip has come to rest after a swipe, so currentPage_
    // keeps its old value during the movement.
    currentPage_ = pageForOffset(scrollView.contentOffset().x, scrollView.bounds().width(), photoCount());
    pageCtrl_->setCurrentPage(currentPage_);
    if (auto d = delegate())
        d->photoBrowserDidCurrentPage(*this, currentPage_);
}

void LumoPhotoBrowserViewController::scrollViewDidEndDragging(kit::ScrollView&, bool)
{
    // Reports the page the drag started from, since currentPage_ hasn't been updated yet.
    if (auto d = delegate())
        d->photoBrowserWillCurrentPage(*this, currentPage_);
}

void LumoPhotoBrowserViewController::deleteAction(kit::Control&)
{
    // The delegate hears of the delete while the index still fits the list. It should have dropped
    // the photo from the data source on return, because reloadData below asks for the count again.
    if (auto d = delegate())
        d->photoBrowserRemovePhotoAtIndex(*this, currentPage_);
    isDelete_ = true;
    photos();
    if (currentPage_ >= 0 && currentPage_ < long(photos_.size()))
        photos_.erase(photos_.begin() + currentPage_);
    // Deleting page 2 of pages 0 to 2 moves to page 1; deleting page 0 stays at 0, which now holds
    // the next photo; deleting the only photo gives -1.
    if (currentPage_ >= long(photos_.size()))
        --currentPage_;
    reloadData();
    if (photos_.empty()) {
        dismissViewController(true);
        kit::Application::shared().setStatusBarHidden(false);
    }
}

void LumoPhotoBrowserViewController::pickerPhotoScrollViewDidSingleClick(LumoPhotoBrowserScrollView&)
{
    kit::Application::shared().setStatusBarHidden(false);
    // Without a block the browser closes itself with an animation. With one, closing is left to
    // the block, which gets the current page; the one from viewDidLoad ignores that number.
    if (!disMissBlock_) {
        dismissViewController(true);
        return;
    }
    if (photos().size() == 1)
        currentPage_ = 0;
    disMissBlock_(currentPage_);
}
