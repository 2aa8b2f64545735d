#pragma once

// The endless image banner at the head of a list: remote images one page at a time, wrapping
// from the last image to the first and back, advancing by itself every five seconds when there
// is more than one image, the current image marked in a page control at the bottom-right corner
// and taps reported with the index of the image shown.
//
// Only three image views exist whatever the number of images: the previous, the current and the
// next image side by side in a paging scroll view three pages wide. After every page change the
// three are rebuilt around the new current image and the view jumps back to the middle page.
//
// A banner has at most one timer, however often it reloads. The timer holds the banner weakly
// and stops when the banner goes, so an owner that drops a banner without stopping the timer
// leaks nothing; owners may still stop it early through timer(). The five-second count starts
// again when a drag ends and does not run while a finger holds the banner.
#include "platform/foundation/loop/Timer.h"
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/View.h"
#include "platform/kit/controls/PageControl.h"

#include <memory>
#include <string>
#include <vector>

class BannerLoopDelegate {
public:
    virtual ~BannerLoopDelegate() = default;
    // The image at the index was tapped.
    virtual void didClickBannerPageAtIndex(long /*index*/) {}
};

class BannerLoopView : public kit::View, public kit::ScrollViewDelegate {
public:
    // Height of the screen-wide banner per point of width.
    static constexpr double kHeightPerWidth = 0.393333;
    static constexpr double kTickInterval = 1.0;
    static constexpr long kAdvanceSeconds = 5;
    static constexpr double kDotWidth = 15;
    static constexpr double kPageControlExtraWidth = 24;
    static constexpr double kPageControlHeight = 21;
    static constexpr const char* kPlaceholderImageName = "image_placeholder";

    // A banner of the frame showing the images in order, the first one current.
    BannerLoopView(const kit::Rect& frame, std::vector<std::string> items);
    ~BannerLoopView() override;

    // Screen-wide and kHeightPerWidth times the screen width high, at (0, 0).
    static std::shared_ptr<BannerLoopView> initWithImageUrls(std::vector<std::string> imageUrls);
    // Of the size, at (0, 0).
    static std::shared_ptr<BannerLoopView> initWithImageUrls(std::vector<std::string> imageUrls, kit::Size size);
    static std::shared_ptr<BannerLoopView> initWithFrame(const kit::Rect& frame, std::vector<std::string> items);

    // Shows the image list again from the current image; starts the timer with two images or
    // more and stops it with fewer.
    virtual void reloadData();

    const std::shared_ptr<foundation::Timer>& timer() const { return timer_; }
    std::shared_ptr<BannerLoopDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<BannerLoopDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::PageControl>& pageControl() const { return pageControl_; }
    long totalPages() const { return totalPages_; }
    long curPage() const { return curPage_; }
    long seconds() const { return seconds_; }
    // The addresses on screen: previous, current, next.
    const std::vector<std::string>& loopArray() const { return loopArray_; }
    const std::vector<std::string>& itemArray() const { return itemArray_; }
    // Takes a new list; reloadData shows it.
    void setItemArray(std::vector<std::string> items) { itemArray_ = std::move(items); }

    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

protected:
    // Rebuilds the three image views around curPage and shows the middle one.
    virtual void loadData();
    virtual void getDisplayImagesWithCurpage(long page);
    // -1 becomes the last index, totalPages becomes 0, any other value stays.
    long validPageValue(long value) const;
    virtual void autoStart();
    // One tick of the timer: every kAdvanceSeconds ticks the next image slides in.
    virtual void switchFocusImageItems();
    virtual void handleTap(kit::GestureRecognizer& recognizer);

private:
    // Turns an offset on the first or last page into the page change it stands for.
    void changePageAtEdges();

    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::PageControl> pageControl_;
    std::shared_ptr<foundation::Timer> timer_;
    std::weak_ptr<BannerLoopDelegate> delegate_;
    long totalPages_ = 0;
    long curPage_ = 0;
    long seconds_ = 0;
    std::vector<std::string> loopArray_;
    std::vector<std::string> itemArray_;
};
