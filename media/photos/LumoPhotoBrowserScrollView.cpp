/*
 * Zooms and centres the picture of one page. setPhoto puts in a new image view and fits a local
 * picture through setMaxMinZoomScalesForCurrentBounds, which makes the image view as large as its
 * picture and leaves the shrinking to the zoom scale. layoutSubviews then centres the scaled frame
 * and records firstFrame_, from which scaleBigTap takes the height to return to when zooming out.
 */
#include "media/photos/LumoPhotoBrowserScrollView.h"

#include "platform/foundation/loop/WeakBind.h"

#include <algorithm>
#include <cmath>

LumoPhotoBrowserScrollView::LumoPhotoBrowserScrollView() { setUp(); }

LumoPhotoBrowserScrollView::LumoPhotoBrowserScrollView(const kit::Rect& frame) : kit::ScrollView(frame) { setUp(); }

// Clears the delegate while this class's part still exists, so that the base destructor, which
// runs afterwards, finds none pointing here.
LumoPhotoBrowserScrollView::~LumoPhotoBrowserScrollView() { setDelegate(nullptr); }

void LumoPhotoBrowserScrollView::setUp()
{
    setBackgroundColor(graphics::Color::black());
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setDecelerationRate(DecelerationRateFast);
    // The scroll view holds its delegate weakly: lend it this page for as long as it lives.
    setDelegate(std::shared_ptr<kit::ScrollViewDelegate>(lifetime().weak().lock(), this));
    setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    setMaximumZoomScale(kMaximumZoomScale);
    setMinimumZoomScale(1);

    scaleTap_ = std::make_shared<kit::TapGestureRecognizer>(foundation::bindWeak(
        lifetime().weak(), [this](kit::GestureRecognizer& recognizer) { scaleBigTap(recognizer); }));
    scaleTap_->setNumberOfTapsRequired(2);
    scaleTap_->setNumberOfTouchesRequired(1);
    addGestureRecognizer(scaleTap_);

    singleTap_ = std::make_shared<kit::TapGestureRecognizer>(
        foundation::bindWeak(lifetime().weak(), [this](kit::GestureRecognizer&) { disMissTap(); }));
    singleTap_->setNumberOfTapsRequired(1);
    singleTap_->setNumberOfTouchesRequired(1);
    // The first tap of a double tap would otherwise be reported as a single tap; the price is that
    // a real single tap is reported only once the double tap has failed.
    singleTap_->requireToFail(scaleTap_);
    addGestureRecognizer(singleTap_);
}

void LumoPhotoBrowserScrollView::setPhoto(std::shared_ptr<LumoPhotoBrowserPhoto> photo)
{
    photo_ = std::move(photo);
    // The image view is the only sub-view this class adds, so the last one is taken to be the
    // earlier picture.
    if (!subviews().empty())
        subviews().back()->removeFromSuperview();
    zoomImageView_ = std::make_shared<LumoPhotoBrowserImageView>(bounds());
    addSubview(zoomImageView_);
    zoomImageView_->setPhoto(photo_);
    // A picture with an address may still be loading, so its image view keeps the page's bounds,
    // where aspect fit scales it.
    if (photo_ && photo_->photoURL().empty())
        setMaxMinZoomScalesForCurrentBounds();
}

void LumoPhotoBrowserScrollView::setMaxMinZoomScalesForCurrentBounds()
{
    if (!zoomImageView_ || zoomImageView_->image().isNull())
        return;
    const kit::Size picture = zoomImageView_->image().size();
    // A side of zero would make the scale below a division by zero.
    if (picture.width <= 0 || picture.height <= 0)
        return;
    // The frame describes the view after its transform, so a zoom left from before has to go first
    // or the picture's size would be set wrongly.
    zoomImageView_->setTransform(kit::Transform());
    zoomImageView_->setFrame({{0, 0}, picture});
    const kit::Size page = bounds().size;
    // The smaller ratio lets both sides fit: a 3000 by 2000 picture on a 375 by 667 page gives
    // min(0.125, 0.3335) = 0.125, shown as 375 by 250. The scale counts from the picture's own
    // size, so a picture smaller than the page gets one above 1 and is enlarged.
    const double scale = std::min(page.width / picture.width, page.height / picture.height);
    setMinimumZoomScale(scale);
    if (zoomScale() != scale) {
        setZoomScale(scale);
    } else {
        // Already at that scale: put the new frame under it.
        zoomImageView_->setTransform(kit::Transform::scale(scale, scale));
        zoomImageView_->setCenter({picture.width * scale / 2, picture.height * scale / 2});
    }
    // Rounding can leave the fitted width a hair above the page's; floor still counts it as
    // fitting.
    if (std::floor(zoomImageView_->frame().width()) <= page.width) {
        setContentSize({page.width, 0});
        setNeedsLayout();
    }
}

void LumoPhotoBrowserScrollView::layoutSubviews()
{
    kit::ScrollView::layoutSubviews();
    if (!zoomImageView_)
        return;
    const kit::Rect frame = zoomImageView_->frame();
    const double w = frame.width(), h = frame.height();
    const kit::Size page = bounds().size;
    const double x = w < page.width ? std::floor(float(page.width - w) / 2.0f) : 0;
    // A picture 250 high on a page 667 high gets y = floor(208.5) = 208. A side that reaches the
    // page's edge or goes past it starts at 0, which leaves the rest to scrolling.
    const double y = h < page.height ? std::floor(float(page.height - h) / 2.0f) : 0;
    if (y > 0 && firstFrame_.isEmpty())
        firstFrame_ = {x, y, w, h};
    // Moved through its centre: the image view may carry the zoom's scale.
    if (frame.origin.x != x || frame.origin.y != y)
        zoomImageView_->setCenter({x + w / 2, y + h / 2});
}

void LumoPhotoBrowserScrollView::scaleBigTap(kit::GestureRecognizer& recognizer)
{
    if (!zoomImageView_)
        return;
    auto moveImageTo = [this](double y) {
        const kit::Rect frame = zoomImageView_->frame();
        zoomImageView_->setCenter({frame.midX(), y + frame.height() / 2});
    };
    // The exact comparison works because zooming in ends by setting this very value. From a scale
    // in between, a double tap zooms in.
    if (zoomScale() == maximumZoomScale()) {
        kit::View::animate(kZoomOutDuration, [this, moveImageTo] {
            // firstFrame_ is still empty if the picture never had space above it, and y is then 0.
            moveImageTo(firstFrame_.origin.y);
            setZoomScale(minimumZoomScale(), false);
        });
        return;
    }
    const kit::Point p = recognizer.locationIn(this);
    const kit::Size picture = zoomImageView_->image().size();
    const kit::Size page = bounds().size;
    const double rw = page.width > 0 ? picture.width / page.width : 0;
    const double rh = page.height > 0 ? picture.height / page.height : 0;
    // Scales the tap up towards the picture's own size. On a 400 by 800 page with a 1600 by 1600
    // picture, rw is 4 and rh is 2, so a tap at (100, 300) becomes (400, 600).
    const kit::Rect target{p.x * rw, p.y * std::min(rw, rh), 0, 0};
    kit::View::animate(
        kZoomInDuration,
        [this, target, moveImageTo] {
            zoomToRect(target, false);
            moveImageTo(0);
        },
        foundation::bindWeak(lifetime().weak(), [this](bool) { setZoomScale(maximumZoomScale(), false); }));
}

void LumoPhotoBrowserScrollView::disMissTap()
{
    if (auto delegate = photoScrollViewDelegate())
        delegate->pickerPhotoScrollViewDidSingleClick(*this);
}
