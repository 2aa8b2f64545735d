#pragma once

// One picture over a whole window on black. It fades in when shown, zooms (1 to 2.5) by pinching
// or by a double tap around the tapped point, pans when zoomed or when the picture is taller
// than the view, and hands a single tap to its owner, which closes it. A double tap never counts
// as a single tap.
//
// The picture is fitted to the view's width: a picture wider than the view's proportions sits
// vertically centred, a taller one starts at the top and scrolls. A fitted height at most 1 pt
// over the view's height is cut to the view's height, so it does not scroll for a rounding.
#include "platform/graphics/Image.h"
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>

class LumoImageViewGesture : public kit::View, public kit::ScrollViewDelegate {
public:
    static constexpr double kMaximumZoomScale = 2.5;
    static constexpr double kShowDuration = 0.4;

    LumoImageViewGesture(const kit::Rect& frame, const graphics::Image& image);
    ~LumoImageViewGesture() override;

    static std::shared_ptr<LumoImageViewGesture> initWithFrame(const kit::Rect& frame, const graphics::Image& image)
    {
        return std::make_shared<LumoImageViewGesture>(frame, image);
    }

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::View>& imageContainerView() const { return imageContainerView_; }
    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::function<void()>& removeImg() const { return removeImg_; }
    const std::shared_ptr<kit::TapGestureRecognizer>& singleTapRecognizer() const { return singleTap_; }
    const std::shared_ptr<kit::TapGestureRecognizer>& doubleTapRecognizer() const { return doubleTap_; }

    // Adds the view to the container, keeps the closing action and fades in.
    virtual void show(kit::View& container, std::function<void()> didFinish);
    // Runs the closing action, when there is one.
    virtual void singleTap(kit::GestureRecognizer& recognizer);
    // Zooms back to 1 when zoomed, else to the maximum around the tapped point.
    virtual void doubleTap(kit::GestureRecognizer& recognizer);
    virtual void disappear();

    // (cx - w / 2, cy - h / 2, w, h).
    static kit::Rect frameWithW(double w, double h, kit::Point center);
    // The view's size divided by the scale, centred on the point.
    kit::Rect zoomRectForScale(double scale, kit::Point center) const;
    // The same measuring the given view.
    static kit::Rect zoomRectForScale(double scale, kit::Point center, const kit::View& view);

    std::shared_ptr<kit::View> viewForZooming(kit::ScrollView&) override { return imageContainerView_; }
    void scrollViewDidZoom(kit::ScrollView& scrollView) override;
    void scrollViewDidEndZooming(kit::ScrollView& scrollView, kit::View*, double scale) override;

protected:
    // Builds the scroll view, the container fitted to the picture and the image view.
    virtual void ScrollViewImage(const graphics::Image& image);

private:
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::View> imageContainerView_;
    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::TapGestureRecognizer> singleTap_;
    std::shared_ptr<kit::TapGestureRecognizer> doubleTap_;
    std::function<void()> removeImg_;
};
