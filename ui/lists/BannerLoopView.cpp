/*
 * Runs the banner as a loop between a timer, the scroll view and a three-image window. reloadData
 * settles the current page, has loadData build the window and autoStart replace the timer. Ticks
 * slide the scroll view one page on, and its scroll callback leads to changePageAtEdges, which
 * moves curPage_ and calls loadData again once an outer page is reached. Drags take the same path
 * through the callback, so curPage_ changes in one place for both.
 */
#include "ui/lists/BannerLoopView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"

BannerLoopView::BannerLoopView(const kit::Rect& frame, std::vector<std::string> items) : kit::View(frame)
{
    const double width = frame.width();
    const double height = frame.height();

    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, width, height});
    // The scroll view holds its delegate weakly: lend it this view for as long as it lives.
    scrollView_->setDelegate(std::shared_ptr<kit::ScrollViewDelegate>(lifetime().weak().lock(), this));
    scrollView_->setContentSize({width * 3, height});
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setContentOffset({width, 0});
    scrollView_->setPagingEnabled(true);
    scrollView_->setScrollsToTop(false);
    addSubview(scrollView_);

    const auto count = static_cast<double>(items.size());
    // Four images give a control 15 * 4 + 24 = 84 points wide.
    pageControl_ = std::make_shared<kit::PageControl>(
        kit::Rect{0, 0, kDotWidth * count + kPageControlExtraWidth, kPageControlHeight});
    UIViewFrame::setPosition(*pageControl_, {width, height}, {1, 1});
    pageControl_->setUserInteractionEnabled(false);
    pageControl_->setPageIndicatorTintColor(graphics::Color::white());
    pageControl_->setCurrentPageIndicatorTintColor(LumoKitStyle::themeColor());
    addSubview(pageControl_);

    itemArray_ = std::move(items);
    // A virtual call inside a constructor runs this class's version, so an override in a derived
    // class does not take part in the first load.
    reloadData();
}

BannerLoopView::~BannerLoopView()
{
    // scrollView() and timer() hand out shared ownership, so both objects can outlive the banner
    // and have to be cut off from it here.
    scrollView_->setDelegate(nullptr);
    if (timer_)
        timer_->invalidate();
}

std::shared_ptr<BannerLoopView> BannerLoopView::initWithImageUrls(std::vector<std::string> imageUrls)
{
    const double width = kit::Screen::main().size().width;
    return initWithImageUrls(std::move(imageUrls), {width, width * kHeightPerWidth});
}

std::shared_ptr<BannerLoopView> BannerLoopView::initWithImageUrls(std::vector<std::string> imageUrls, kit::Size size)
{
    return initWithFrame({{0, 0}, size}, std::move(imageUrls));
}

std::shared_ptr<BannerLoopView> BannerLoopView::initWithFrame(const kit::Rect& frame, std::vector<std::string> items)
{
    return std::make_shared<BannerLoopView>(frame, std::move(items));
}

void BannerLoopView::reloadData()
{
    totalPages_ = static_cast<long>(itemArray_.size());
    if (totalPages_ == 0) {
        // A list emptied by a reload leaves nothing behind: no dots, no images, no timer.
        pageControl_->setNumberOfPages(0);
        // The loop runs over a copy because removing a view changes the scroll view's own list.
        for (const auto& subview : std::vector(scrollView_->subviews()))
            subview->removeFromSuperview();
        loopArray_.clear();
        curPage_ = 0;
        autoStart();
        return;
    }
    // The current page survives a reload if it still exists; otherwise the first image is shown.
    // With three images, page 2 stays 2, while page 4 is lowered to 3, which validPageValue turns
    // into 0.
    curPage_ = validPageValue(std::min(curPage_, totalPages_));
    pageControl_->setNumberOfPages(totalPages_);
    loadData();
    autoStart();
}

void BannerLoopView::loadData()
{
    pageControl_->setCurrentPage(curPage_);
    for (const auto& subview : std::vector(scrollView_->subviews()))
        subview->removeFromSuperview();
    getDisplayImagesWithCurpage(curPage_);

    const kit::Size size = bounds().size;
    const auto placeholder = LumoBundleImage::named(kPlaceholderImageName);
    for (std::size_t i = 0; i < loopArray_.size(); ++i) {
        auto imageView = std::make_shared<kit::ImageView>(kit::Rect{size.width * static_cast<double>(i), 0, size.width, size.height});
        UIImageViewUrlString::setImageWithUrlString(*imageView, loopArray_[i], placeholder);
        imageView->setUserInteractionEnabled(true);
        imageView->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(
            foundation::bindWeak(lifetime().weak(), [this](kit::GestureRecognizer& recognizer) {
                if (recognizer.state() == kit::GestureRecognizer::Recognized)
                    handleTap(recognizer);
            })));
        scrollView_->addSubview(imageView);
    }
    // The image that was just reached now sits on the middle page, so jumping there without
    // animation shows the same picture. The offset of one width is also clear of both edges, so a
    // scroll callback caused by this jump changes no page.
    scrollView_->setContentOffset({size.width, 0}, false);
    scrollView_->setScrollEnabled(totalPages_ >= 2);
}

void BannerLoopView::getDisplayImagesWithCurpage(long page)
{
    loopArray_.clear();
    // With three images and page 0 the indices -1, 0, 1 become 2, 0, 1. A single image fills all
    // three places.
    for (long index : {page - 1, page, page + 1})
        loopArray_.push_back(itemArray_[static_cast<std::size_t>(validPageValue(index))]);
}

long BannerLoopView::validPageValue(long value) const
{
    // Wraps a single step past either end, which is as far as the callers go; -2 would come back
    // unchanged.
    if (value == -1)
        return totalPages_ - 1;
    if (value == totalPages_)
        return 0;
    return value;
}

void BannerLoopView::autoStart()
{
    // One timer per banner: a reload replaces the running one instead of adding another.
    if (timer_)
        timer_->invalidate();
    // Cleared before the early return, so timer() is null while there are fewer than two images.
    timer_.reset();
    if (totalPages_ < 2)
        return;
    timer_ = foundation::Timer::scheduled(kTickInterval, true,
        foundation::bindWeak(lifetime().weak(), [this](foundation::Timer&) { switchFocusImageItems(); }));
}

void BannerLoopView::switchFocusImageItems()
{
    if (scrollView_->isDragging()) {
        seconds_ = 0;
        return;
    }
    // Ticks one to four stop here and the fifth goes on, five seconds at one tick a second.
    if (++seconds_ < kAdvanceSeconds)
        return;
    seconds_ = 0;
    // This must come before the offset is read: if the view still rests on an outer page, it is
    // first brought back to the middle, and the slide below then ends on the last page instead of
    // beyond the content.
    changePageAtEdges();
    const kit::Point offset = scrollView_->contentOffset();
    scrollView_->setContentOffset({UIViewFrame::width(*this) + offset.x, 0}, true);
}

void BannerLoopView::changePageAtEdges()
{
    // Scroll callbacks can arrive while there are no images, and loadData would then index an
    // empty list.
    if (totalPages_ == 0)
        return;
    // The fraction is cut off, which treats the edges differently. At a width of 375, an offset of
    // 0.6 already counts as the first page, but 749.9 becomes 749 and does not yet count as the
    // last, which starts at 750.
    const double offset = static_cast<double>(static_cast<long>(scrollView_->contentOffset().x));
    const double width = UIViewFrame::width(*this);
    if (offset >= 2 * width) {
        curPage_ = validPageValue(curPage_ + 1);
        loadData();
    } else if (offset <= 0) {
        curPage_ = validPageValue(curPage_ - 1);
        loadData();
    }
}

void BannerLoopView::scrollViewDidScroll(kit::ScrollView&) { changePageAtEdges(); }

void BannerLoopView::scrollViewWillBeginDragging(kit::ScrollView&) { seconds_ = 0; }

void BannerLoopView::scrollViewDidEndDragging(kit::ScrollView&, bool) { seconds_ = 0; }

void BannerLoopView::scrollViewDidEndDecelerating(kit::ScrollView& scrollView)
{
    seconds_ = 0;
    scrollView.setContentOffset({UIViewFrame::width(*this), 0}, true);
}

void BannerLoopView::handleTap(kit::GestureRecognizer&)
{
    // The middle page shows curPage_, so that is the index reported. The delegate is held weakly,
    // and a tap after it has gone is dropped.
    if (const auto listener = delegate())
        listener->didClickBannerPageAtIndex(curPage_);
}
