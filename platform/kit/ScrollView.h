#pragma once

// A view that scrolls its content: the content offset is the origin of its bounds.
//
// Dragging goes through its pan recogniser: the content follows the finger exactly (so a drag of
// d points scrolls d points), beyond the edges with a rubber band when it bounces; on release
// it decelerates with the finger's velocity, snaps to a page when paging, or springs back into
// range. Animated offset changes and deceleration step on a 60 Hz timer on the clock, telling
// the delegate scrollViewDidScroll at every step, so tests see them by advancing time. A touch
// that turns into a drag cancels the touches of the content.
//
// Zooming scales the delegate's zoom view between the minimum and maximum scale and makes its
// scaled size the content size.
#include "platform/kit/View.h"

#include <memory>

namespace kit {

class PanGestureRecognizer;
class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // May change where the scroll view comes to rest.
    virtual void scrollViewWillEndDragging(ScrollView&, Point /*velocity*/, Point& /*targetContentOffset*/) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
    virtual std::shared_ptr<View> viewForZooming(ScrollView&) { return nullptr; }
    virtual void scrollViewWillBeginZooming(ScrollView&, View*) {}
    virtual void scrollViewDidZoom(ScrollView&) {}
    virtual void scrollViewDidEndZooming(ScrollView&, View*, double /*scale*/) {}
    virtual bool scrollViewShouldScrollToTop(ScrollView&) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView&) {}
};

class ScrollView : public View {
public:
    static constexpr double DecelerationRateNormal = 0.998;
    static constexpr double DecelerationRateFast = 0.99;
    // Duration of animated offset and zoom changes.
    static constexpr double kAnimationDuration = 0.3;

    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }

    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    void setContentOffset(Point offset, bool animated);
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    EdgeInsets contentInset() const { return contentInset_; }
    // Inside an animation block the change is recorded as "contentInset" (see Animator).
    void setContentInset(const EdgeInsets& insets);
    // The range the offset rests in.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    // Scrolls the least needed to show a rectangle of the content.
    void scrollRectToVisible(const Rect& rect, bool animated);
    void scrollToTop(bool animated);

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on) { scrollsToTop_ = on; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool delays) { delaysContentTouches_ = delays; }
    bool canCancelContentTouches() const { return canCancelContentTouches_; }
    void setCanCancelContentTouches(bool can);
    // Whether a drag may take a touch from a content view (controls keep theirs by default).
    virtual bool touchesShouldCancelInContentView(View* view) const;

    bool isDragging() const { return dragging_; }
    bool isTracking() const { return tracking_; }
    bool isDecelerating() const { return decelerating_; }
    bool isScrollAnimating() const { return animation_ != nullptr; }
    // How many scroll views animate their offset or zoom now.
    static std::size_t runningAnimations();
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }

    double minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(double scale) { minimumZoomScale_ = scale; }
    double maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(double scale) { maximumZoomScale_ = scale; }
    bool bouncesZoom() const { return bouncesZoom_; }
    void setBouncesZoom(bool bounces) { bouncesZoom_ = bounces; }
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale, bool animated = false);
    void zoomToRect(const Rect& rect, bool animated);
    bool isZooming() const { return zooming_; }
    // What a pinch to a scale does: the zoom with the begin, zoom and end calls of a user gesture.
    void pinchToScale(double scale);

    std::string stateDescription() const override;

protected:
    // Runs after every change of the offset, before the delegate hears of it.
    virtual void contentOffsetDidChange() {}

private:
    struct OffsetAnimation;
    void handlePan();
    void finishDrag(Point velocity);
    // Holds the main run loop in its tracking mode while dragging or decelerating.
    void updateRunLoopMode();
    void animateOffset(Point to, double duration, bool deceleration);
    void stepAnimation();
    void stopAnimation(bool notify);
    Point clamped(Point offset) const;
    Point rubberBanded(Point offset) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    Point pagedTarget(Point offset, Point velocity) const;
    void applyZoom(double scale);

    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    Size contentSize_;
    EdgeInsets contentInset_;
    Point dragStartOffset_;
    std::unique_ptr<OffsetAnimation> animation_;
    double decelerationRate_ = DecelerationRateNormal;
    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;
    double zoomScale_ = 1;
    bool pagingEnabled_ = false;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    bool scrollsToTop_ = true;
    bool delaysContentTouches_ = true;
    bool canCancelContentTouches_ = true;
    bool bouncesZoom_ = true;
    bool dragging_ = false;
    bool tracking_ = false;
    bool decelerating_ = false;
    bool holdsTracking_ = false;
    bool zooming_ = false;
};

} // namespace kit
