/*
 * Moves the scanning line by a layer animation, converts the scan window for the capture output,
 * and starts and stops a repeating timer. It keeps no state: the animation is found again by its
 * key, and the timer lives in the caller's pointer.
 */
#include "training/qr/UIViewControllerQRCodeAnimation.h"

void UIViewControllerQRCodeAnimation::starQRCodeAnimationInLayer(
    kit::Layer& layer, double toY, const std::function<void()>& completion)
{
    layer.addAnimation(moveYTime(kDuration, 0, toY, kRepeatCount), kAnimationKey);
    if (completion)
        completion();
}

void UIViewControllerQRCodeAnimation::removeQRCodeAnimationInLayer(kit::Layer& layer, const std::function<void()>& completion)
{
    layer.removeAnimation(kAnimationKey);
    if (completion)
        completion();
}

kit::LayerAnimation UIViewControllerQRCodeAnimation::moveYTime(double time, double fromY, double toY, float rep)
{
    kit::LayerAnimation animation;
    animation.keyPath = kKeyPath;
    animation.fromValue = fromY;
    animation.toValue = toY;
    animation.duration = time;
    animation.timingFunction = "easeInEaseOut";
    animation.repeatCount = rep;
    animation.removedOnCompletion = false;
    animation.fillMode = "forwards";
    return animation;
}

kit::Rect UIViewControllerQRCodeAnimation::getScanLayerInViewForRect(const kit::Rect& rect, const kit::Rect& readerViewBounds)
{
    const double w = readerViewBounds.width();
    const double h = readerViewBounds.height();
    if (w <= 0 || h <= 0)
        return {0, 0, 1, 1};
    // The axes swap: a 280 by 280 window at (60, 140) in a 400 by 800 reader gives {0.175, 0.15,
    // 0.35, 0.7}.
    return {rect.y() / h, (w - rect.width() - rect.x()) / w, rect.height() / h, rect.width() / w};
}

void UIViewControllerQRCodeAnimation::starTimer(
    std::shared_ptr<foundation::Timer>& timer, std::function<void()> action, double animateDuration)
{
    // A second start keeps the running timer with its old action and interval; call stopTimer
    // first to change them.
    if (timer)
        return;
    timer = foundation::Timer::scheduledInDefaultMode(animateDuration, true, [action](foundation::Timer&) {
        if (action)
            action();
    });
    timer->fire();
}

void UIViewControllerQRCodeAnimation::stopTimer(std::shared_ptr<foundation::Timer>& timer)
{
    if (timer)
        timer->invalidate();
    // The emptied pointer is what lets starTimer make a new timer.
    timer.reset();
}
