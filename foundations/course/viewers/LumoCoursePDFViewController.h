#pragma once

// A full-screen horizontal pager of page images (document and slide courses): one zoomable page
// per image, loaded lazily one page ahead, a page counter in the bottom-right corner and a
// navigation bar that hides itself 3 seconds after it was last shown. Shown only through
// LumoCoursePPTViewController, inside a navigation controller whose view takes the pager and the
// counter over the screen's own view.
//
// Pages come from addresses (fetched through the HTTP client, so the access token goes only to
// the service's own origin) or from local files. Each page is asked for once: a page that fails
// (network error, bad status, bytes that are no image, a missing file) keeps its placeholder and
// is not asked for again while the viewer is open.
//
// Only the pager's own scroll reports move the page index and the counter; a page scroll view
// zooming back to scale 1 reports an offset of its own and is not taken for a page change.
//
// Portrait is read from the screen (taller than wide) when it is needed; a turn of the window
// refits the pager, the pages and the counter to the new screen size and keeps the page shown.
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/values/Object.h"
#include "platform/graphics/Image.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoCoursePDFViewController : public kit::ViewController,
                                    public foundation::Object,
                                    public kit::ScrollViewDelegate {
    LUMO_OBJECT(LumoCoursePDFViewController)
public:
    static constexpr double kBarTickInterval = 1.0;
    // Ticks after which a shown bar hides.
    static constexpr int kBarHideTicks = 3;
    static constexpr double kBarAnimationDuration = 0.2;
    static constexpr double kMinimumZoomScale = 1;
    static constexpr double kMaximumZoomScale = 1.5;
    static constexpr double kPageTimeout = 60;
    static constexpr kit::Size kCounterSize{60, 20};
    static constexpr const char* kPlaceholderImageName = "image_placeholder";

    LumoCoursePDFViewController() = default;
    ~LumoCoursePDFViewController() override;

    static std::shared_ptr<LumoCoursePDFViewController> initWithImageUrlStrings(std::vector<std::string> urls);
    static std::shared_ptr<LumoCoursePDFViewController> initWithImagePaths(std::vector<std::string> paths);

    // The page addresses, when the pages come from the network.
    const std::optional<std::vector<std::string>>& imageUrlStrings() const { return imageUrlStrings_; }
    // The page files, used when there are no addresses.
    const std::vector<std::string>& imagePaths() const { return imagePaths_; }
    long long imageCount() const { return imageCount_; }
    const std::shared_ptr<kit::ScrollView>& backgroundScrollView() const { return backgroundScrollView_; }
    const std::vector<std::shared_ptr<kit::ScrollView>>& imageScrollViews() const { return imageScrollViews_; }
    const std::vector<std::shared_ptr<kit::ImageView>>& imageViews() const { return imageViews_; }
    // Pages already asked for, in the order they were asked.
    const std::vector<long>& loadedImageIndexes() const { return loadedImageIndexes_; }
    const std::shared_ptr<kit::ImageView>& currentImageView() const { return currentImageView_; }
    long long pageIndex() const { return pageIndex_; }
    const std::shared_ptr<kit::Label>& documentLabel() const { return documentLabel_; }
    const std::shared_ptr<foundation::Timer>& timer() const { return timer_; }
    int timeNum() const { return timeNum_; }
    bool isShowNavigationBar() const { return isShowNavigationBar_; }
    // Kept for callers that track the orientation themselves; the viewer never reads it and asks
    // the screen instead, so a stale value cannot misfit a page or misplace the bar.
    bool isPortrait() const { return isPortrait_; }
    void setIsPortrait(bool portrait) { isPortrait_ = portrait; }
    // Kept for callers; the viewer records no study time, its opener does.
    long long timeRead() const { return timeRead_; }
    void setTimeRead(long long seconds) { timeRead_ = seconds; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void willAnimateRotationToInterfaceOrientation(kit::InterfaceOrientation orientation, double duration) override;
    bool shouldAutorotate() const override { return true; }
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation /*orientation*/) const { return true; }
    kit::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // Asks for page `index` once: nothing for a page out of range or one asked for before.
    void requestImageAtIndex(long index);
    // Shows the image in the page's image view and fits it to the screen.
    void addImage(const graphics::Image& image, kit::ImageView& imageView);
    // Moves the navigation bar into view or out of it, animated.
    void controlNavigationBar(bool show);
    // The rectangle of the pager's size divided by the scale, centred on the point.
    kit::Rect zoomRectForScale(double scale, kit::Point center) const;

    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    std::shared_ptr<kit::View> viewForZooming(kit::ScrollView& scrollView) override;
    void scrollViewDidZoom(kit::ScrollView& scrollView) override;

protected:
    void setPages(std::optional<std::vector<std::string>> urls, std::vector<std::string> paths);
    std::shared_ptr<LumoCoursePDFViewController> self();

private:
    void buildPages();
    // The bar's one-second tick: hides the bar on the third tick after it was shown.
    void barTick();
    // A single tap on a page or on the empty pager.
    void tapPage();
    // Fits an image view to an image size: full width in portrait, full height in landscape.
    static void fit(kit::ImageView& imageView, kit::Size imageSize, bool portrait);
    // Portrait is the screen taller than wide, read at the moment of use.
    static bool screenIsPortrait();
    // The view the pager and the counter go into: the navigation controller's, else this one's.
    kit::View& hostView();

    std::optional<std::vector<std::string>> imageUrlStrings_;
    std::vector<std::string> imagePaths_;
    long long imageCount_ = 0;
    std::shared_ptr<kit::ScrollView> backgroundScrollView_;
    std::vector<std::shared_ptr<kit::ScrollView>> imageScrollViews_;
    std::vector<std::shared_ptr<kit::ImageView>> imageViews_;
    std::vector<long> loadedImageIndexes_;
    std::shared_ptr<kit::ImageView> currentImageView_;
    long long pageIndex_ = 0;
    std::shared_ptr<kit::Label> documentLabel_;
    std::shared_ptr<foundation::Timer> timer_;
    int timeNum_ = 0;
    bool isShowNavigationBar_ = false;
    bool isPortrait_ = false;
    long long timeRead_ = 0;
};
