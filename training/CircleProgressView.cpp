/*
 * Joins a ring layer and a text label in one control and keeps both fitted to its bounds. The
 * setters pass their values to the ring layer and then ask for a redraw, because the ring reaches
 * the screen through drawRect, which has the layer draw into the control's context. The fraction
 * is also stored here, for stateDescription.
 */
#include "training/CircleProgressView.h"

#include <cmath>

CircleProgressView::CircleProgressView(const kit::Rect& frame) : kit::Control(frame) { setupViews(); }

void CircleProgressView::setupViews()
{
    setBackgroundColor(graphics::Color::clear());
    setClipsToBounds(false);
    progressLayer_ = std::make_shared<CircleShapeLayer>();
    progressLayer_->setFrame(bounds());
    progressLayer_->setBackgroundColor(graphics::Color::clear());
}

const std::shared_ptr<kit::Label>& CircleProgressView::progressLabel()
{
    if (!progressLabel_) {
        progressLabel_ = std::make_shared<kit::Label>(bounds());
        progressLabel_->setNumberOfLines(2);
        progressLabel_->setTextAlignment(kit::TextAlignment::Center);
        progressLabel_->setBackgroundColor(graphics::Color::clear());
        progressLabel_->setTextColor(graphics::Color::white());
        addSubview(progressLabel_);
    }
    return progressLabel_;
}

void CircleProgressView::layoutSubviews()
{
    kit::Control::layoutSubviews();
    progressLayer_->setFrame(bounds());
    // The getter makes the label if nobody has asked for it yet. Fitting comes before centring,
    // since it changes the label's size.
    const auto& label = progressLabel();
    label->sizeToFit();
    const kit::Rect b = bounds();
    label->setCenter({b.midX(), b.midY()});
}

void CircleProgressView::setPercent(double percent)
{
    percent_ = percent;
    progressLayer_->setPercent(percent);
    setNeedsDisplay();
}

void CircleProgressView::setProgressColor(graphics::Color color)
{
    progressLayer_->setProgressColor(color);
    setNeedsDisplay();
}

void CircleProgressView::setProgressBackgroundColor(graphics::Color color)
{
    progressLayer_->setProgressBackgroundColor(color);
    setNeedsDisplay();
}

void CircleProgressView::setTintColor(graphics::Color color)
{
    kit::Control::setTintColor(color);
    progressLayer_->setProgressColor(color);
    // Going through the getter creates a missing label, so the colour is not lost.
    progressLabel()->setTextColor(color);
    setNeedsDisplay();
}

void CircleProgressView::drawRect(graphics::Context& context, const kit::Rect&) { progressLayer_->draw(context); }

std::string CircleProgressView::stateDescription() const
{
    // Rounds to the nearest whole percent without limiting the range: 0.426 gives 43 and 1.2 gives
    // 120.
    return "percent " + std::to_string(int(std::lround(percent_ * 100))) + "%";
}
