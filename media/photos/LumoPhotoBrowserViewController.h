#pragma once

// A full-screen black browser of pictures, one per page, paged sideways with a page indicator and
// a delete button. A data source gives the pictures (read once, when the browser is built), a
// delegate hears of page changes and deletions. A single tap closes the browser; a double tap
// zooms a picture in or out without closing it. While it shows, the status bar is hidden.
//
// Pages are one view wide with a 20 pt black gap after each, so the collection view is 20 pt
// wider than the view. The last page has no gap after it: on the last of several pages the
// collection view moves 20 pt left so that the picture shows whole. The page after a swipe is the
// offset divided by the page stride (view width + 20), rounded, so it is right for any number of
// pictures, the last one included.
//
// Deleting asks the delegate to drop the picture from its own list first (the data source's count
// must drop with the browser's), then shows the picture before when the last one went; deleting
// the only picture closes the browser and shows the status bar again.
#include "media/photos/LumoPhotoBrowserPhoto.h"
#include "media/photos/LumoPhotoBrowserScrollView.h"

#include "platform/foundation/values/Object.h"
#include "platform/kit/Button.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/PageControl.h"
#include "platform/kit/lists/CollectionView.h"

#include <functional>
#include <memory>
#include <vector>

class LumoPhotoBrowserViewController;

class LumoPhotoBrowserViewControllerDataSource {
public:
    virtual ~LumoPhotoBrowserViewControllerDataSource() = default;
    virtual long numberOfPhotosInPickerBrowser(LumoPhotoBrowserViewController& browser) = 0;
    virtual std::shared_ptr<LumoPhotoBrowserPhoto> photoBrowserPhotoAtIndex(
        LumoPhotoBrowserViewController& browser, long index) = 0;
};

class LumoPhotoBrowserViewControllerDelegate {
public:
    virtual ~LumoPhotoBrowserViewControllerDelegate() = default;
    // Before the browser drops the picture: the owner drops it from its own list.
    virtual void photoBrowserRemovePhotoAtIndex(LumoPhotoBrowserViewController&, long /*index*/) {}
    // A swipe has come to rest on a page.
    virtual void photoBrowserDidCurrentPage(LumoPhotoBrowserViewController&, long /*page*/) {}
    // The finger has left after a drag; the page is still the old one.
    virtual void photoBrowserWillCurrentPage(LumoPhotoBrowserViewController&, long /*page*/) {}
    // Never sent by the browser.
    virtual void photoBrowserWillRemovePhotoAtIndex(LumoPhotoBrowserViewController&, long /*index*/) {}
};

class LumoPhotoBrowserViewController : public kit::ViewController,
                                       public foundation::Object,
                                       public kit::CollectionViewDataSource,
                                       public kit::CollectionViewDelegate,
                                       public LumoPhotoBrowserScrollViewDelegate {
    LUMO_OBJECT(LumoPhotoBrowserViewController)
public:
    static constexpr double kPageGap = 20;
    static constexpr double kPageControlHeight = 25; // LumoPickerPageCtrlH
    static constexpr double kDeleteButtonSize = 40;
    static constexpr const char* kCellIdentifier = "collectionViewCell";
    static constexpr const char* kDeleteImageName = "pic_delet";

    LumoPhotoBrowserViewController() = default;
    ~LumoPhotoBrowserViewController() override;

    std::shared_ptr<LumoPhotoBrowserViewControllerDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<LumoPhotoBrowserViewControllerDataSource>& dataSource)
    {
        dataSource_ = dataSource;
    }
    std::shared_ptr<LumoPhotoBrowserViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoPhotoBrowserViewControllerDelegate>& delegate) { delegate_ = delegate; }
    // The view the browser was opened from: with one, a single tap closes without animation.
    const std::shared_ptr<kit::View>& toView() const { return toView_; }
    void setToView(std::shared_ptr<kit::View> view) { toView_ = std::move(view); }
    long currentPage() const { return currentPage_; }
    void setCurrentPage(long page) { currentPage_ = page; }
    bool isDelete() const { return isDelete_; }
    // Read from the data source on first use.
    const std::vector<std::shared_ptr<LumoPhotoBrowserPhoto>>& photos();
    const std::shared_ptr<kit::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<kit::PageControl>& pageCtrl() const { return pageCtrl_; }
    const std::shared_ptr<kit::Button>& deleleBtn() const { return deleleBtn_; }
    using DisMissBlock = std::function<void(long page)>;
    const DisMissBlock& disMissBlock() const { return disMissBlock_; }
    void setDisMissBlock(DisMissBlock block) { disMissBlock_ = std::move(block); }

    // Presents the browser, animated, from the root of the key window (else the first window).
    void show();
    void reloadData();
    void deleteAction(kit::Control& sender);

    void viewDidLoad() override;

    long numberOfItems(kit::CollectionView&, long section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView&, const kit::IndexPath&) override;
    std::optional<kit::Size> sizeForItem(kit::CollectionView&, const kit::IndexPath&) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;
    void pickerPhotoScrollViewDidSingleClick(LumoPhotoBrowserScrollView& page) override;

    // The page of a resting offset: offset / stride, rounded, within 0 ... count - 1.
    static long pageForOffset(double offsetX, double stride, long count);

private:
    long photoCount();
    std::shared_ptr<LumoPhotoBrowserViewController> self();

    std::weak_ptr<LumoPhotoBrowserViewControllerDataSource> dataSource_;
    std::weak_ptr<LumoPhotoBrowserViewControllerDelegate> delegate_;
    std::shared_ptr<kit::View> toView_;
    long currentPage_ = 0;
    bool isDelete_ = false;
    bool photosRead_ = false;
    std::vector<std::shared_ptr<LumoPhotoBrowserPhoto>> photos_;
    std::shared_ptr<kit::CollectionView> collectionView_;
    std::shared_ptr<kit::PageControl> pageCtrl_;
    std::shared_ptr<kit::Button> deleleBtn_;
    DisMissBlock disMissBlock_;
};
