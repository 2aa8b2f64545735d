#pragma once

// One page of the photo browser: a black scroll view that zooms its picture between the size that
// fits the page and three times that, keeps a smaller picture centred, and tells its delegate of
// a single tap. A double tap zooms to the maximum, or back to the fitting size when at the
// maximum; it never also counts as a single tap.
#include "media/photos/LumoPhotoBrowserImageView.h"
#include "media/photos/LumoPhotoBrowserPhoto.h"

#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/TapGestureRecognizer.h"

#include <memory>

class LumoPhotoBrowserScrollView;

class LumoPhotoBrowserScrollViewDelegate {
public:
    virtual ~LumoPhotoBrowserScrollViewDelegate() = default;
    virtual void pickerPhotoScrollViewDidSingleClick(LumoPhotoBrowserScrollView& page) = 0;
};

class LumoPhotoBrowserScrollView : public kit::ScrollView, public kit::ScrollViewDelegate {
public:
    static constexpr double kMaximumZoomScale = 3;
    static constexpr double kZoomOutDuration = 0.3;
    static constexpr double kZoomInDuration = 0.5;

    LumoPhotoBrowserScrollView();
    explicit LumoPhotoBrowserScrollView(const kit::Rect& frame);
    ~LumoPhotoBrowserScrollView() override;

    const std::shared_ptr<LumoPhotoBrowserPhoto>& photo() const { return photo_; }
    // Shows the photo in a new image view; a local picture is fitted to the page at once.
    void setPhoto(std::shared_ptr<LumoPhotoBrowserPhoto> photo);
    std::shared_ptr<LumoPhotoBrowserScrollViewDelegate> photoScrollViewDelegate() const
    {
        return photoScrollViewDelegate_.lock();
    }
    void setPhotoScrollViewDelegate(const std::shared_ptr<LumoPhotoBrowserScrollViewDelegate>& delegate)
    {
        photoScrollViewDelegate_ = delegate;
    }
    const std::shared_ptr<LumoPhotoBrowserImageView>& zoomImageView() const { return zoomImageView_; }
    const std::shared_ptr<kit::TapGestureRecognizer>& scaleTap() const { return scaleTap_; }
    const std::shared_ptr<kit::TapGestureRecognizer>& singleTap() const { return singleTap_; }
    // The centred frame of the picture at the first layout that centred it vertically.
    const kit::Rect& firstFrame() const { return firstFrame_; }

    // Sizes the image view to its picture and sets the fitting scale as minimum and current zoom.
    void setMaxMinZoomScalesForCurrentBounds();
    void layoutSubviews() override;
    std::shared_ptr<kit::View> viewForZooming(kit::ScrollView&) override { return zoomImageView_; }
    void scaleBigTap(kit::GestureRecognizer& recognizer);
    void disMissTap();

private:
    void setUp();

    std::shared_ptr<LumoPhotoBrowserPhoto> photo_;
    std::weak_ptr<LumoPhotoBrowserScrollViewDelegate> photoScrollViewDelegate_;
    std::shared_ptr<LumoPhotoBrowserImageView> zoomImageView_;
    std::shared_ptr<kit::TapGestureRecognizer> scaleTap_;
    std::shared_ptr<kit::TapGestureRecognizer> singleTap_;
    kit::Rect firstFrame_;
    bool delegateSet_ = false;
};
