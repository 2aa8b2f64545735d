/*
 * Paints the session's last frame turned and scaled to the view. drawRect() first works out the
 * size on screen with the frame's sides swapped, then moves and rotates the axes so that the
 * picture is drawn in its own landscape layout. The session is held weakly, so a preview does not
 * keep it alive.
 */
#include "platform/devices/capture/CaptureVideoPreviewView.h"

#include "platform/graphics/Context.h"

#include <algorithm>
#include <numbers>

namespace devices {

std::shared_ptr<CaptureVideoPreviewView> CaptureVideoPreviewView::layerWithSession(
    const std::shared_ptr<CaptureSession>& session)
{
    auto view = std::make_shared<CaptureVideoPreviewView>();
    view->session_ = session;
    view->setUserInteractionEnabled(false);
    return view;
}

void CaptureVideoPreviewView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    const auto session = session_.lock();
    if (!session || !session->lastFrame())
        return;
    const auto& frame = session->lastFrame();
    const kit::Rect area = bounds();
    // Turned a quarter, the frame's width runs down the screen.
    const double shownWidth = frame.size().height;
    const double shownHeight = frame.size().width;
    if (shownWidth <= 0 || shownHeight <= 0 || area.width() <= 0 || area.height() <= 0)
        return;
    double sx = area.width() / shownWidth;
    double sy = area.height() / shownHeight;
    // A 640x480 frame shows as 480x640. In a 320x568 area sx is about 0.667 and sy 0.8875: fill
    // uses 0.8875 and gives 426x568, while fit uses 0.667 and gives about 320x427. An unknown
    // gravity is treated as fit; kResize keeps both scales and distorts.
    if (gravity_ == VideoGravity::kResizeAspectFill)
        sx = sy = std::max(sx, sy);
    else if (gravity_ != VideoGravity::kResize)
        sx = sy = std::min(sx, sy);
    const double w = shownWidth * sx;
    const double h = shownHeight * sy;
    graphics::Context::StateGuard guard(context);
    // Fill can overhang the area, as 426 does 320, and the clip cuts that off.
    context.clipToRect(area);
    // The origin goes to the top right corner of the shown picture: after the quarter turn x runs
    // down the screen and y runs left, so the rectangle drawn is h long and w high.
    context.translate(area.x() + (area.width() - w) / 2 + w, area.y() + (area.height() - h) / 2);
    context.rotate(std::numbers::pi / 2);
    context.drawImage(frame, {0, 0, h, w});
}

std::string CaptureVideoPreviewView::stateDescription() const
{
    const auto session = session_.lock();
    std::string text = "gravity=" + gravity_;
    if (session)
        text += session->isRunning() ? " running" : " stopped";
    if (session && session->lastFrame())
        text += " frame=" + std::to_string(session->lastFrame().pixelWidth()) + "x"
            + std::to_string(session->lastFrame().pixelHeight());
    return text;
}

} // namespace devices
