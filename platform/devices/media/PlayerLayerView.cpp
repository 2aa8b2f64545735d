/*
 * Draws a player's current picture into a view. Changing the player or the gravity only marks the
 * view for drawing; drawRect then takes the item's position, decodes a picture when needed and
 * places it with videoRect. The last picture is kept with its position, so redrawing a paused item
 * reuses it.
 */
#include "platform/devices/media/PlayerLayerView.h"

#include "platform/graphics/Context.h"
#include "platform/kit/ImageView.h"

namespace devices {

void PlayerLayerView::setPlayer(std::shared_ptr<Player> player)
{
    if (player == player_)
        return;
    player_ = std::move(player);
    // The kept picture came from the old player; -1 equals no real position, as those start at 0.
    frame_ = {};
    framePosition_ = -1;
    setNeedsDisplay();
}

void PlayerLayerView::setVideoGravity(std::string gravity)
{
    gravity_ = std::move(gravity);
    setNeedsDisplay();
}

kit::Rect PlayerLayerView::videoRect(kit::Size pictureSize) const
{
    kit::ContentMode mode = kit::ContentMode::ScaleAspectFit;
    if (gravity_ == VideoGravity::kResize)
        mode = kit::ContentMode::ScaleToFill;
    else if (gravity_ == VideoGravity::kResizeAspectFill)
        mode = kit::ContentMode::ScaleAspectFill;
    return kit::ImageView::placeContent(mode, pictureSize, bounds());
}

void PlayerLayerView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    const auto item = player_ ? player_->currentItem() : nullptr;
    if (!item || item->status() != PlayerItem::Status::ReadyToPlay)
        return;
    const double position = item->currentTime().seconds();
    // A null picture is asked for again at each drawing, even when the position stands still.
    if (position != framePosition_ || frame_.isNull()) {
        frame_ = item->asset()->frameAt(position);
        framePosition_ = position;
    }
    if (frame_.isNull())
        return;
    context.saveGState();
    // Aspect fill can place the picture beyond the bounds; the clip cuts off what sticks out.
    context.clipToRect(bounds());
    context.drawImage(frame_, videoRect(frame_.size()));
    context.restoreGState();
}

std::string PlayerLayerView::stateDescription() const
{
    std::string state = kit::View::stateDescription();
    if (!state.empty())
        state += ' ';
    state += "gravity=" + gravity_ + (player_ ? " player" : "");
    return state;
}

} // namespace devices
