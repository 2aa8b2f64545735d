/*
 * Shows a picture inside nested views: a scroll view holds a container, and the container holds
 * the image view. The constructor builds and fits them through ScrollViewImage, then attaches the
 * two tap recognisers; show() puts the view on screen. The scroll view zooms the container, and
 * the delegate methods keep it centred. Closing is left to the action handed to show(), which a
 * single tap runs.
 */
#include "ui/views/LumoImageViewGesture.h"

#include "ui/views/NSObjectGestureRecognizer.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>

namespace {
// A fitted height this much over the view's height is cut to it.
constexpr double kHeightTolerance = 1;
} // namespace

LumoImageViewGesture::LumoImageViewGesture(const kit::Rect& frame, const graphics::Image& image) : kit::View(frame)
{
    // Starts fully transparent, because show() animates the alpha up to 1.
    setAlpha(0);
    setBackgroundColor(graphics::Color{0, 0, 0, 1});
    ScrollViewImage(image);

    // This view keeps the recognisers, so their callbacks hold it weakly through its lifetime
    // token; a strong hold would be a cycle that never frees it.
    auto tapped = [this](void (LumoImageViewGesture::*action)(kit::GestureRecognizer&)) {
        return foundation::bindWeak(lifetime().weak(),
            [this, action](kit::TapGestureRecognizer& recognizer) { (this->*action)(recognizer); });
    };
    singleTap_ = NSObjectGestureRecognizer::rad_addTapGestureRecognizerWithDelegate(
        nullptr, 1, 1, tapped(&LumoImageViewGesture::singleTap));
    doubleTap_ = NSObjectGestureRecognizer::rad_addTapGestureRecognizerWithDelegate(
        nullptr, 1, 2, tapped(&LumoImageViewGesture::doubleTap));
    // The single tap waits until the double tap has failed; otherwise the first tap of a double
    // tap would already close the viewer.
    singleTap_->requireToFail(doubleTap_);
    addGestureRecognizer(singleTap_);
    addGestureRecognizer(doubleTap_);
}

// Other holders may keep the scroll view alive through scrollView(), so the delegate that points
// at this view is taken away first.
LumoImageViewGesture::~LumoImageViewGesture() { scrollView_->setDelegate(nullptr); }

void LumoImageViewGesture::ScrollViewImage(const graphics::Image& image)
{
    const double width = UIViewFrame::width(*this);
    const double height = UIViewFrame::height(*this);

    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, width, height});
    scrollView_->setBouncesZoom(true);
    scrollView_->setMaximumZoomScale(kMaximumZoomScale);
    scrollView_->setMinimumZoomScale(1);
    scrollView_->setMultipleTouchEnabled(true);
    // The scroll view holds its delegate weakly: lend it this view for as long as it lives.
    scrollView_->setDelegate(std::shared_ptr<kit::ScrollViewDelegate>(lifetime().weak().lock(), this));
    scrollView_->setScrollsToTop(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    scrollView_->setDelaysContentTouches(false);
    scrollView_->setCanCancelContentTouches(true);
    scrollView_->setAlwaysBounceVertical(false);
    addSubview(scrollView_);

    imageContainerView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    scrollView_->addSubview(imageContainerView_);

    imageView_ = std::make_shared<kit::ImageView>(kit::Rect{{0, 0}, kit::Screen::main().size()});
    imageView_->setImage(image);

    // A picture without pixels has no proportions: it gets no height instead of a frame of NaN.
    const kit::Size picture = image.size();
    // The width test also guards the division below: with a width of 0 the condition stops before
    // height / width is worked out.
    const bool hasPicture = picture.width > 0 && picture.height > 0 && width > 0;
    const double ratio = hasPicture ? picture.height / picture.width : 0;
    double fitted = 0;
    // In a 375 x 667 view (ratio about 1.78), a 750 x 1500 picture has ratio 2 and gets floor(1500
    // / 2) = 750 points, starting at the top. A 1000 x 500 picture gets 0.5 * 375 = 187.5 points,
    // centred on y = 333.5.
    if (hasPicture && ratio > height / width) {
        fitted = std::floor(picture.height / (picture.width / width));
        UIViewFrame::setHeight(*imageContainerView_, fitted);
    } else {
        fitted = ratio * width;
        UIViewFrame::setHeight(*imageContainerView_, fitted);
        UIViewFrame::setPosition(*imageContainerView_, {0, height / 2}, {0, 0.5});
    }
    // With a view 667 high, a fitted height of 668 becomes 667, while 669 stays and scrolls.
    if (fitted > height && fitted - height <= kHeightTolerance) {
        fitted = height;
        UIViewFrame::setHeight(*imageContainerView_, fitted);
    }

    // The content is at least as high as the view, so a low picture keeps its centred place within
    // it.
    scrollView_->setContentSize({width, std::max(fitted, height)});
    scrollView_->scrollRectToVisible(bounds(), false);
    scrollView_->setAlwaysBounceVertical(fitted > height);

    // Done after the container has its final height, since the image view copies the container's
    // bounds and replaces its first, screen-sized frame.
    imageView_->setFrame(imageContainerView_->bounds());
    imageContainerView_->addSubview(imageView_);
}

void LumoImageViewGesture::show(kit::View& container, std::function<void()> didFinish)
{
    // shared_from_this needs a shared_ptr owner, so make the view with initWithFrame and not on
    // the stack.
    container.addSubview(shared_from_this());
    removeImg_ = std::move(didFinish);
    kit::View::animate(kShowDuration, [this] { setAlpha(1); });
}

void LumoImageViewGesture::singleTap(kit::GestureRecognizer&) { disappear(); }

// Does not hide or remove the view itself; that is up to the stored action. With no action set,
// nothing happens.
void LumoImageViewGesture::disappear()
{
    if (removeImg_)
        removeImg_();
}

void LumoImageViewGesture::doubleTap(kit::GestureRecognizer& recognizer)
{
    if (scrollView_->zoomScale() > 1) {
        scrollView_->setZoomScale(1, true);
        return;
    }
    // The point is taken in the image view's coordinates, which match those of the zoomed
    // container because the image view fills it from its origin.
    const kit::Point touch = recognizer.locationIn(imageView_.get());
    scrollView_->zoomToRect(zoomRectForScale(scrollView_->maximumZoomScale(), touch), true);
}

// Recentres the container while zooming. In 375 x 667 bounds with content of 750 x 375, dx is 0
// and dy is (667 - 375) / 2 = 146, so the centre is (375, 333.5). Along a side where the content
// is larger than the bounds, the offset is 0 and the content can scroll.
void LumoImageViewGesture::scrollViewDidZoom(kit::ScrollView& scrollView)
{
    const kit::Size bounds = scrollView.bounds().size;
    const kit::Size content = scrollView.contentSize();
    const double dx = bounds.width > content.width ? (bounds.width - content.width) / 2 : 0;
    const double dy = bounds.height > content.height ? (bounds.height - content.height) / 2 : 0;
    imageContainerView_->setCenter({content.width / 2 + dx, content.height / 2 + dy});
}

void LumoImageViewGesture::scrollViewDidEndZooming(kit::ScrollView& scrollView, kit::View*, double scale)
{
    scrollView.setZoomScale(scale, false);
}

kit::Rect LumoImageViewGesture::frameWithW(double w, double h, kit::Point center)
{
    return {center.x - w / 2, center.y - h / 2, w, h};
}

kit::Rect LumoImageViewGesture::zoomRectForScale(double scale, kit::Point center) const
{
    return zoomRectForScale(scale, center, *this);
}

// A larger scale asks for a smaller area: a 375 x 667 view at 2.5 gives 150 x 266.8, and around
// the point (100, 200) that starts at (25, 66.6). The scale must not be 0.
kit::Rect LumoImageViewGesture::zoomRectForScale(double scale, kit::Point center, const kit::View& view)
{
    const kit::Size size = view.frame().size;
    return frameWithW(size.width / scale, size.height / scale, center);
}
