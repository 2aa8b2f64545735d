/*
 * Lays out the refresh header from the state kept by its base class. Each layout pass first lets a
 * custom view take over; otherwise it sets the arrow's angle and the spinner for the state, then
 * the texts, and finally measures and places the labels. The texts must be set before
 * layoutLabels, because the frames are computed from them.
 */
#include "ui/refresh/LumoPullToRefreshView.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr graphics::Color kPullTextColor = graphics::Color::rgb(102, 102, 102);
constexpr double kArrowSize = 20;
// A little more than half a turn, so that the arrow turns back the way it came.
constexpr double kRestingAngleAbove = 3.1415937;
constexpr double kPullGap = 10;

// The size of one line of the label's text, no wider than maxWidth; nothing for an empty text.
kit::Size oneLineSize(const kit::Label& label, double maxWidth)
{
    // An empty text gets no height either, which is how layoutLabels recognises a missing
    // subtitle.
    if (label.text().empty())
        return {0, 0};
    const double width = graphics::TextMeasurer::boundingSize(label.text(), label.font(),
        {maxWidth, label.font().lineHeight()}, label.lineBreakMode(), 1).width;
    return {std::min(width, maxWidth), label.font().lineHeight()};
}

// Grows a rectangle to whole points so that measured text is not cut: x 10.3 with width 20.4 ends
// at 30.7, and becomes x 10 with width 21.
kit::Rect roundedOutwards(const kit::Rect& r)
{
    const double x = std::floor(r.x()), y = std::floor(r.y());
    return {x, y, std::ceil(r.maxX()) - x, std::ceil(r.maxY()) - y};
}

} // namespace

LumoPullToRefreshView::LumoPullToRefreshView(const kit::Rect& frame)
    : LumoRefreshObserverView(frame, {"下拉刷新", "松手刷新", "加载中..."}, kPullTextColor)
{
    addSubview(titleLabel());

    auto arrow = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kArrowSize, kArrowSize});
    arrow->setImage(LumoBundleImage::named("windmill"));
    addSubview(arrow);
    setArrow(std::move(arrow));

    activityIndicatorView_ = std::make_shared<LumoActivityIndicatorView>();
    activityIndicatorView_->setHidesWhenStopped(true);
    addSubview(activityIndicatorView_);
}

void LumoPullToRefreshView::layoutSubviews()
{
    kit::View::layoutSubviews();
    // A custom view replaces the built-in appearance, so neither the arrow, the spinner nor the
    // labels are touched.
    if (layoutCustomView())
        return;
    const bool above = position() == kPositionTop;
    switch (state()) {
    case kStateStopped:
    case kStateAll:
        arrow()->setAlpha(1);
        stopSpinner();
        rotateArrow(above ? kRestingAngleAbove : std::numbers::pi, false);
        break;
    case kStateTriggered:
        rotateArrow(0, false);
        break;
    case kStateLoading:
        startSpinner();
        // Arrow and spinner share one centre, so above the list the arrow is made transparent
        // while the spinner turns.
        if (above)
            arrow()->layer().setOpacity(0);
        rotateArrow(std::numbers::pi, true);
        break;
    default:
        break;
    }
    // Only the three states have titles; any other state shows the stopped one.
    const std::size_t index = state() < titles().size() ? std::size_t(state()) : 0;
    titleLabel()->setText(titles()[index]);
    subtitleLabel()->setText(subtitles()[index]);
    layoutLabels();
}

void LumoPullToRefreshView::layoutLabels()
{
    const double W = bounds().width(), H = bounds().height();
    // Reserves the wider of arrow and spinner, here 25 points, so the text does not shift when one
    // replaces the other.
    const double L = std::max(arrow()->bounds().width(), activityIndicatorView_->bounds().width());
    const double maxWidth = W - kPullGap - L;
    const kit::Size title = oneLineSize(*titleLabel(), maxWidth);
    const kit::Size subtitle = oneLineSize(*subtitleLabel(), maxWidth);
    const double m = std::max(title.width, subtitle.width);
    const double total = m != 0 ? m + L + kPullGap : L;
    // With W 375, L 25 and a title 64 wide, total is 64 + 25 + 10 = 99 and x is 187.5 - 49.5 + 35
    // = 173.
    const double x = W / 2 - total / 2 + L + kPullGap;
    // With H 60, a title 20 high sits at y 20; a subtitle 14 high moves it up to 30 - 36 / 2 = 12.
    const double titleY = subtitle.height > 0 ? H / 2 - (title.height + subtitle.height + 2) / 2 : H / 2 - title.height / 2;
    titleLabel()->setFrame(roundedOutwards({x, titleY, title.width, title.height}));
    subtitleLabel()->setFrame(roundedOutwards({x, titleY + title.height + 2, subtitle.width, subtitle.height}));

    // Taken from the screen's width, not the text's, so the picture stays put when the title
    // changes.
    const kit::Point arrowCenter{kit::Screen::main().size().width / 2 - 40, H / 2};
    arrow()->setCenter(arrowCenter);
    activityIndicatorView_->setCenter(arrowCenter);
}
