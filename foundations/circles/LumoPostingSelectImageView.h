#pragma once

// The picture stack of the topic editors: a 60 x 120 column with an add button at the top. Once
// pictures are picked it shows the latest as a thumbnail with the count in a badge, the add
// button moves to the bottom and hides at 6 pictures. A tap on the thumbnail opens every picture
// in the photo browser, whose delete button removes the page shown from the stack; with the last
// one gone the thumbnail hides and the add button slides back to the top. The list grows only
// through changeLayoutWithImages and shrinks only through the browser. Main thread only.
#include "media/photos/LumoMixTaskShowImageView.h"
#include "media/photos/LumoPhotoBrowserViewController.h"
#include "media/sharing/LumoMediaObject.h"

#include "platform/kit/Button.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <vector>

class LumoPostingSelectImageView;

class LumoPostingSelectImageViewDelegate {
public:
    virtual ~LumoPostingSelectImageViewDelegate() = default;
    // The add button was tapped; the owner opens its picture picker.
    virtual void didClickPostSelectImageView(LumoPostingSelectImageView&, kit::Button& /*button*/) {}
};

class LumoPostingSelectImageView : public kit::View,
                                   public LumoMixTaskShowImageViewDelegate,
                                   public LumoPhotoBrowserViewControllerDataSource,
                                   public LumoPhotoBrowserViewControllerDelegate {
public:
    static constexpr kit::Size kSize{60, 120};
    static constexpr double kButtonSide = 50;
    static constexpr double kMargin = 5;
    // The add button hides once the stack holds more than this many pictures.
    static constexpr std::size_t kMaxWithAddButton = 5;
    static constexpr double kReturnDuration = 0.5;
    static constexpr const char* kAddImageName = "circle_icon_imgadd";
    static constexpr const char* kPlaceholderImageName = "image_placeholder";

    using RemoveImage = std::function<void(const std::vector<LumoMediaObject>& assets)>;

    // Always 60 x 120, whatever the size given.
    static std::shared_ptr<LumoPostingSelectImageView> initWithSize(kit::Size size);

    LumoPostingSelectImageView();

    // Appends the pictures of the list (a picked photo's picture, an address text; anything else
    // is skipped), shows the latest and the count, and moves the add button down.
    void changeLayoutWithImages(const std::vector<LumoPhotoBrowserPhoto::PhotoObject>& images);

    const std::vector<LumoMediaObject>& mutableAssets() const { return mutableAssets_; }
    const std::shared_ptr<kit::Button>& imageButton() const { return imageButton_; }
    const std::shared_ptr<LumoMixTaskShowImageView>& showImageView() const { return showImageView_; }
    std::shared_ptr<LumoPostingSelectImageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoPostingSelectImageViewDelegate>& delegate) { delegate_ = delegate; }
    const RemoveImage& postImageViewRemoveImage() const { return postImageViewRemoveImage_; }
    void setPostImageViewRemoveImage(RemoveImage block) { postImageViewRemoveImage_ = std::move(block); }

    // The thumbnail: a tap opens the browser; the cancel report empties the thumbnail.
    void didSelectContentImageForObject(LumoMixTaskShowImageView& thumbnail) override;
    void didSelectCancelImageForObject(LumoMixTaskShowImageView& thumbnail) override;

    long numberOfPhotosInPickerBrowser(LumoPhotoBrowserViewController& browser) override;
    std::shared_ptr<LumoPhotoBrowserPhoto> photoBrowserPhotoAtIndex(LumoPhotoBrowserViewController& browser, long index) override;
    void photoBrowserRemovePhotoAtIndex(LumoPhotoBrowserViewController& browser, long index) override;

private:
    void setUp();
    void showLatest();
    void showCount();
    std::shared_ptr<LumoPostingSelectImageView> self();

    std::vector<LumoMediaObject> mutableAssets_;
    std::shared_ptr<kit::Button> imageButton_;
    std::shared_ptr<LumoMixTaskShowImageView> showImageView_;
    std::weak_ptr<LumoPostingSelectImageViewDelegate> delegate_;
    RemoveImage postImageViewRemoveImage_;
};
