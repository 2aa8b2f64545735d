/*
 * Watches the offset of the scroll view it is placed in and starts a refresh when a drag pulls the
 * content far enough. Moving into a scroll view installs the contentOffset observer, and moving
 * away removes it. offsetChanged decides about a pull, calls start and sends the event. start adds
 * kHeight to the top inset and endRefreshing takes the same amount off, with refreshing_ keeping
 * the two paired.
 */
#include "platform/kit/lists/RefreshControl.h"

#include "platform/kit/Label.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/controls/ActivityIndicator.h"

namespace kit {

RefreshControl::RefreshControl()
    : Control(Rect{0, -kHeight, 0, kHeight})
    , spinner_(std::make_shared<ActivityIndicator>(ActivityIndicator::Style::Gray))
    , label_(std::make_shared<Label>())
{
    spinner_->setHidesWhenStopped(false);
    label_->setFont(graphics::Font::system(12));
    label_->setTextColor(Color::gray());
    label_->setTextAlignment(TextAlignment::Center);
    addSubview(spinner_);
    addSubview(label_);
}

const std::string& RefreshControl::title() const { return label_->text(); }

void RefreshControl::setTitle(std::string title)
{
    label_->setText(std::move(title));
    setNeedsLayout();
}

ScrollView* RefreshControl::scrollView() const { return dynamic_cast<ScrollView*>(superview()); }

void RefreshControl::willMoveToSuperview(View*)
{
    // scrollView() reads the current superview, so the observer has to come off before that
    // changes.
    if (ScrollView* old = scrollView())
        old->removeObservers(this);
}

void RefreshControl::didMoveToSuperview()
{
    ScrollView* scroll = scrollView();
    if (!scroll)
        return;
    setFrame({0, -kHeight, scroll->bounds().width(), kHeight});
    setAutoresizingMask(Autoresizing::FlexibleWidth);
    scroll->addObserver("contentOffset", [this](View&) { offsetChanged(); }, this);
}

void RefreshControl::offsetChanged()
{
    ScrollView* scroll = scrollView();
    if (!scroll)
        return;
    // Letting go of the list arms the next pull.
    if (!scroll->isDragging()) {
        pulledThisDrag_ = false;
        return;
    }
    // One pull starts one refresh: a refresh that ends while the finger still holds the list
    // down does not start again until the finger has let go.
    if (refreshing_ || pulledThisDrag_)
        return;
    // With a top inset of 20, an offset of -80 gives a pull of 60, which just reaches the
    // threshold.
    const double pulled = -(scroll->contentOffset().y + scroll->contentInset().top);
    if (pulled < kThreshold)
        return;
    pulledThisDrag_ = true;
    start();
    sendActions(ControlEvent::ValueChanged);
}

void RefreshControl::start()
{
    // Set before the inset changes, so an offset change that this causes cannot start a second
    // refresh.
    refreshing_ = true;
    spinner_->startAnimating();
    if (ScrollView* scroll = scrollView()) {
        EdgeInsets inset = scroll->contentInset();
        inset.top += kHeight;
        scroll->setContentInset(inset);
    }
}

void RefreshControl::beginRefreshing()
{
    if (refreshing_)
        return;
    start();
    // While a finger holds the list its position is left alone; otherwise the list scrolls to show
    // the new room.
    if (ScrollView* scroll = scrollView(); scroll && !scroll->isDragging())
        scroll->setContentOffset(scroll->minimumContentOffset(), true);
}

void RefreshControl::endRefreshing()
{
    if (!refreshing_)
        return;
    refreshing_ = false;
    spinner_->stopAnimating();
    ScrollView* scroll = scrollView();
    if (!scroll)
        return;
    EdgeInsets inset = scroll->contentInset();
    inset.top -= kHeight;
    scroll->setContentInset(inset);
    // With the inset reduced, the offset may lie above the new minimum; a finger still dragging
    // keeps it there.
    if (!scroll->isDragging() && scroll->contentOffset().y < scroll->minimumContentOffset().y)
        scroll->setContentOffset(scroll->minimumContentOffset(), true);
}

void RefreshControl::layoutSubviews()
{
    Control::layoutSubviews();
    const Rect b = bounds();
    const Size spinner = spinner_->frame().size;
    const bool titled = !label_->text().empty();
    // At a height of 60 the label takes 38 to 54, below a spinner at 10; without a title the
    // spinner is centred.
    spinner_->setFrame({(b.width() - spinner.width) / 2, titled ? 10 : (b.height() - spinner.height) / 2, spinner.width,
        spinner.height});
    label_->setFrame({0, b.height() - 22, b.width(), 16});
    label_->setHidden(!titled);
}

} // namespace kit
