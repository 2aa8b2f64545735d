#pragma once

// The strip of remote pictures of a circle post or a comment, as square thumbnails; a tap opens
// the photo browser on all the strip's pictures at the tapped one. Three modes:
// - grid: made by the plain constructor, then setPicPathStringsArray(addresses, width); up to 15
//   thumbnails (the 15 buttons made once with the strip), 1 to 3 per row, and the strip takes the
//   grid's width and height. More than 15 addresses show the first 15.
// - vote picture: picPathStringsArray(addresses, topic, width) with a vote topic: one wide picture,
//   or the shipped "bg_vote" when the vote has none.
// - scrolling: initWithSize(size, addresses): one row of square thumbnails that scrolls sideways.
// Downloaded thumbnails show the centred square of the picture. Main thread only.
#include "foundations/circles/LumoDiscussSubjectInfo.h"
#include "media/photos/LumoPhotoBrowserViewController.h"

#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class ImageLoad;
}

class LumoCirclesSlideImageView;

class LumoCirclesSlideImageViewDelegate {
public:
    virtual ~LumoCirclesSlideImageViewDelegate() = default;
    // Never sent: the strip opens the photo browser itself.
    virtual void didClickImageWithImageUrl(const std::string& /*url*/) {}
};

class LumoCirclesSlideImageView : public kit::View, public LumoPhotoBrowserViewControllerDataSource {
public:
    static constexpr int kGridButtonCount = 15;
    static constexpr double kGap = 5;
    static constexpr double kVoteHeight = 150;
    static constexpr double kScrollTop = 10;
    static constexpr double kScrollGap = 10;
    static constexpr const char* kPlaceholderImageName = "image_placeholder";
    static constexpr const char* kVoteImageName = "bg_vote";

    // A grid strip with its 15 hidden buttons.
    static std::shared_ptr<LumoCirclesSlideImageView> init();
    // A scrolling strip of the size with a thumbnail per address.
    static std::shared_ptr<LumoCirclesSlideImageView> initWithSize(kit::Size size, const std::vector<std::string>& imageArray);

    LumoCirclesSlideImageView();
    ~LumoCirclesSlideImageView() override;

    // Lays the addresses out as the grid and sizes the strip.
    void setPicPathStringsArray(const std::vector<std::string>& addresses, double width);
    // By the topic's type: 2 the vote picture, 1 the grid, anything else nothing.
    void picPathStringsArray(const std::vector<std::string>& addresses, const std::shared_ptr<LumoDiscussSubjectInfo>& info,
        double width);
    // Thumbnails per grid row: n below 4, 2 for 4, 3 above 4.
    static long perRowItemCountForPicPathArray(const std::vector<std::string>& addresses);

    // Enables or disables the scrolling thumbnails; the grid buttons stay as they are.
    void setImagesCanClick(bool canClick);
    bool imagesCanClick() const { return imagesCanClick_; }

    // Taps: the photo browser at the button's tag, and the full-screen vote picture.
    void clickButton(kit::Control& button);
    void imageShow(kit::Control& button);

    const std::vector<std::shared_ptr<kit::Button>>& imageViewsArray() const { return imageViewsArray_; }
    const std::vector<std::string>& picPathStringsArray() const { return picPathStringsArray_; }
    const std::vector<std::string>& imageUrls() const { return imageUrls_; }
    const graphics::Image& imageDownload() const { return imageDownload_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::vector<std::shared_ptr<kit::Button>>& buttons() const { return buttons_; }
    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }

    // Kept for the callers; the strip does not read them.
    kit::Size size() const { return size_; }
    void setSize(kit::Size size) { size_ = size; }
    double imageH() const { return imageH_; }
    void setImageH(double height) { imageH_ = height; }
    const std::shared_ptr<LumoDiscussSubjectInfo>& info() const { return info_; }
    void setInfo(std::shared_ptr<LumoDiscussSubjectInfo> info) { info_ = std::move(info); }
    std::shared_ptr<LumoCirclesSlideImageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCirclesSlideImageViewDelegate>& delegate) { delegate_ = delegate; }

    long numberOfPhotosInPickerBrowser(LumoPhotoBrowserViewController& browser) override;
    std::shared_ptr<LumoPhotoBrowserPhoto> photoBrowserPhotoAtIndex(LumoPhotoBrowserViewController& browser, long index) override;

private:
    // Makes the 15 grid buttons.
    void setUp();
    void setUpScrolling(const std::vector<std::string>& addresses);
    std::shared_ptr<LumoCirclesSlideImageView> self();

    std::vector<std::shared_ptr<kit::Button>> imageViewsArray_;
    // The running load of each grid button, dropped when the button gets another address.
    std::vector<std::shared_ptr<net::ImageLoad>> gridLoads_;
    std::vector<std::shared_ptr<net::ImageLoad>> scrollLoads_;
    std::vector<std::string> picPathStringsArray_;
    std::vector<std::string> imageUrls_;
    graphics::Image imageDownload_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::vector<std::shared_ptr<kit::Button>> buttons_;
    std::shared_ptr<kit::ImageView> imageView_;
    bool imagesCanClick_ = true;
    kit::Size size_;
    double imageH_ = 0;
    std::shared_ptr<LumoDiscussSubjectInfo> info_;
    std::weak_ptr<LumoCirclesSlideImageViewDelegate> delegate_;
};
