/*
 * Turns the offset reports of a scroll view into the refresh cycle of a band above or below its
 * content. setShows registers observers; offset reports reach scrollViewDidScroll, which compares
 * them with a threshold and asks setState for the next state. setState is the one place where
 * state_ changes: it lays the band out, moves the insets and, on the step from triggered to
 * loading, queues the handler. stopAnimating ends the load and undoes the scroll of a load started
 * from code. Scroll view, position and saved insets must be set before arming, because placement,
 * thresholds and restored insets are computed from them.
 */
#include "ui/refresh/LumoRefreshObserverView.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Animation.h"

#include <algorithm>
#include <cmath>

namespace {

// The single-precision epsilon the programmatic start compares offsets with.
constexpr double kFloatEpsilon = 1.1920929e-7;
// One more than the three states stopped, triggered and loading. Subtitles and custom views have
// this many entries from construction on, so their kStateAll loops need no bound check; titles_ is
// sized by the caller and does need one.
constexpr std::size_t kStateSlots = 4;

// The comparison is strict and absolute: 400 and 400.00000001 count as equal, 400 and 400.001 do
// not.
bool isNear(double a, double b) { return std::abs(a - b) < kFloatEpsilon; }

} // namespace

LumoRefreshObserverView::LumoRefreshObserverView(
    const kit::Rect& frame, std::vector<std::string> titles, graphics::Color textColor)
    : kit::View(frame)
    , titles_(std::move(titles))
    , subtitles_(kStateSlots)
    , viewForState_(kStateSlots)
    , textColor_(textColor)
{
    setAutoresizingMask(kit::Autoresizing::FlexibleWidth);
    // The titles passed in are string-table keys and are replaced by their localized text here,
    // once. setTitle stores its text as given, without a lookup.
    for (auto& title : titles_)
        title = LumoLocalizedString::localized(title);

    titleLabel_ = std::make_shared<kit::Label>(kit::Rect{0, 0, 210, 20});
    titleLabel_->setFont(graphics::Font::boldSystem(14));
    titleLabel_->setBackgroundColor(graphics::Color::clear());
    titleLabel_->setText(LumoLocalizedString::localized("Pull to refresh..."));
    titleLabel_->setTextColor(textColor_);

    subtitleLabel_ = std::make_shared<kit::Label>(kit::Rect{0, 0, 210, 20});
    subtitleLabel_->setFont(graphics::Font::system(12));
    subtitleLabel_->setBackgroundColor(graphics::Color::clear());
    subtitleLabel_->setTextColor(textColor_);
    addSubview(subtitleLabel_);
}

LumoRefreshObserverView::~LumoRefreshObserverView()
{
    // The scroll view may outlive the band, so the observers registered under this pointer are
    // taken off first.
    if (observing_)
        stopObserving();
}

// --- Arming and observation ---------------------------------------------------------------------

void LumoRefreshObserverView::setShows(bool shows)
{
    setHidden(!shows);
    auto scroll = scrollView();
    if (shows) {
        // The flag keeps a second setShows(true) from registering the observers twice. Without a
        // live scroll view the band is only unhidden.
        if (!observing_ && scroll) {
            startObserving(*scroll);
            placeInScrollView();
        }
    } else if (observing_) {
        // Observation ends before the insets go back. In the loading state an offset report caused
        // by the inset change would otherwise make scrollViewDidScroll set the load's insets
        // again.
        stopObserving();
        restoreInsets();
    }
    didChangeShows(shows);
}

void LumoRefreshObserverView::startObserving(kit::ScrollView& scroll)
{
    // The callbacks hold the band weakly: a band that is gone hears nothing.
    std::weak_ptr<View> weak = weak_from_this();
    // The lock yields null once the band is gone, and the callbacks then do nothing.
    // weak_from_this needs a shared owner, so arming cannot happen in a constructor.
    auto self = [weak]() -> LumoRefreshObserverView* {
        auto view = weak.lock();
        return static_cast<LumoRefreshObserverView*>(view.get());
    };
    // The last argument is the key under which stopObserving removes all three observers together,
    // so it must stay the same pointer in each call.
    scroll.addObserver("contentOffset", [self](kit::View& view) {
        if (auto* band = self())
            band->scrollViewDidScroll(static_cast<kit::ScrollView&>(view).contentOffset().y);
    }, this);
    scroll.addObserver("contentSize", [self](kit::View&) {
        if (auto* band = self())
            band->contentSizeDidChange();
    }, this);
    scroll.addObserver("frame", [self](kit::View&) {
        if (auto* band = self())
            band->layoutNow();
    }, this);
    observing_ = true;
}

void LumoRefreshObserverView::stopObserving()
{
    // A scroll view that is already gone has nothing to remove; the flag is cleared in either
    // case, so the band can be armed again.
    if (auto scroll = scrollView())
        scroll->removeObservers(this);
    observing_ = false;
}

void LumoRefreshObserverView::placeInScrollView()
{
    auto scroll = scrollView();
    if (!scroll)
        return;
    // A header of height 60 gets y = -60 and ends exactly where the content begins; a footer
    // starts where the content ends.
    const double y = position_ == kPositionTop ? -bandHeight() : scroll->contentSize().height;
    setFrame({0, y, scroll->bounds().width(), bandHeight()});
}

void LumoRefreshObserverView::contentSizeDidChange()
{
    layoutNow();
    auto scroll = scrollView();
    if (!scroll)
        return;
    // A short list must not pull the footer into view: with content 300 in a view 600 high the
    // band sits at 600, with content 1000 at 1000.
    const double y = position_ == kPositionTop ? -bandHeight()
                                               : std::max(scroll->contentSize().height, scroll->bounds().height());
    setFrame({0, y, frame().width(), bandHeight()});
}

void LumoRefreshObserverView::willMoveToSuperview(kit::View* superview)
{
    // Leaving the scroll view: it must never report to a band that is gone.
    if (!superview && observing_)
        stopObserving();
}

// --- The state machine ----------------------------------------------------------------------

void LumoRefreshObserverView::scrollViewDidScroll(double y)
{
    auto scroll = scrollView();
    if (!scroll)
        return;
    const double h = bandHeight();
    const double T0 = originalTopInset_, B0 = originalBottomInset_;
    const double C = scroll->contentSize().height, V = scroll->bounds().height();
    // While loading, offsets no longer change the state; they only adjust the insets. For a header
    // with saved inset 64 and height 60, y = -130 gives a top inset of 124, y = -50 gives 50 and y
    // = 10 gives 0, so the room kept for the band shrinks as the list scrolls up over it.
    if (state_ == kStateLoading) {
        kit::EdgeInsets insets = scroll->contentInset();
        if (position_ == kPositionTop)
            insets.top = std::min(std::max(-y, 0.0), T0 + h);
        else if (C >= V)
            insets.bottom = std::min(std::max(C - V + h, 0.0), B0 + h);
        else if (wasTriggeredByUser_)
            insets.top = -std::min(h, B0 + h);
        scroll->setContentInset(insets);
        return;
    }
    const bool dragging = scroll->isDragging();
    if (position_ == kPositionTop) {
        // The frame's y is minus the band's height once placed, so height 60 and saved inset 64
        // give -124: the whole band must be visible below the inset before it triggers.
        const double threshold = frame().y() - T0;
        // The release is tested first. A triggered band whose drag has ended loads even if this
        // same report already shows the list bouncing back across the threshold.
        if (!dragging && state_ == kStateTriggered)
            setState(kStateLoading);
        else if (y < threshold && dragging && state_ == kStateStopped)
            setState(kStateTriggered);
        else if (y >= threshold && state_ != kStateStopped)
            setState(kStateStopped);
        return;
    }
    // Content 1000 in a view of 600 with height 34 and no saved inset gives 434, which is 34 past
    // the last resting offset. Content shorter than the view counts from 0, so the threshold is
    // 34.
    const double threshold = std::max(C - V, 0.0) + h + B0;
    if (!dragging && state_ == kStateTriggered)
        setState(kStateLoading);
    else if (y > threshold && dragging && state_ == kStateStopped)
        setState(kStateTriggered);
    else if (y <= threshold && state_ != kStateStopped)
        setState(kStateStopped);
}

void LumoRefreshObserverView::setState(std::uint64_t state)
{
    // Repeated requests end here, so a load that is already running neither moves the insets again
    // nor queues a second handler.
    if (state == state_)
        return;
    const std::uint64_t previous = state_;
    // Stored before the layout and the inset change: layoutCustomView picks its view by state_,
    // and offset reports arriving meanwhile must be judged by the new state.
    state_ = state;
    layoutNow();
    auto scroll = scrollView();
    switch (state) {
    case kStateStopped:
    case kStateAll:
        restoreInsets();
        break;
    case kStateLoading: {
        if (scroll) {
            const double h = bandHeight();
            const double offset = std::max(-scroll->contentOffset().y, 0.0);
            kit::EdgeInsets insets = scroll->contentInset();
            if (position_ == kPositionTop)
                insets.top = std::min(offset, originalTopInset_ + h);
            else
                insets.bottom = std::min(offset, originalBottomInset_ + h);
            setScrollViewContentInset(insets);
        }
        // Only a load that came through the triggered state calls the handler. startAnimating from
        // the stopped state shows the loading band and calls nothing.
        if (previous == kStateTriggered && actionHandler_)
            scheduleHandler();
        break;
    }
    default:
        break;
    }
}

void LumoRefreshObserverView::scheduleHandler()
{
    // Each load takes a new number, so of two loads entered within the delay, say 5 and 6, the
    // callback of 5 finds 6 and returns.
    const std::uint64_t serial = ++loadSerial_;
    // Runs only when this load is still the current one: a load stopped or disarmed within the
    // delay (or replaced by a newer one) calls nothing, so a list never fetches a page it ended.
    foundation::RunLoop::main().postAfter(kHandlerDelay, foundation::bindWeak(weak_from_this(), [this, serial] {
        if (serial != loadSerial_ || state_ != kStateLoading || !observing_ || isHidden())
            return;
        // The handler is read when the delay ends, so one set in the meantime is used. Calling a
        // copy keeps the function alive even if it replaces actionHandler_ while running.
        if (auto handler = actionHandler_)
            handler();
    }));
}

void LumoRefreshObserverView::restoreInsets()
{
    auto scroll = scrollView();
    if (!scroll)
        return;
    // Starts from the current insets so that sides not written here keep their values. The bottom
    // is written only by a band at the bottom; a header thus leaves alone the room a loading
    // footer may hold.
    kit::EdgeInsets insets = scroll->contentInset();
    insets.top = originalTopInset_;
    if (position_ == kPositionBottom)
        insets.bottom = originalBottomInset_;
    setScrollViewContentInset(insets);
}

void LumoRefreshObserverView::setScrollViewContentInset(const kit::EdgeInsets& insets)
{
    auto scroll = scrollView();
    if (!scroll)
        return;
    // The list stays scrollable during the move, and a move that interrupts another continues from
    // where the insets are on screen.
    kit::View::animate(kInsetAnimationDuration, 0,
        kit::AnimationOption::AllowUserInteraction | kit::AnimationOption::BeginFromCurrentState,
        [&] { scroll->setContentInset(insets); });
}

void LumoRefreshObserverView::startAnimating()
{
    auto scroll = scrollView();
    if (scroll) {
        const kit::Point offset = scroll->contentOffset();
        const double C = scroll->contentSize().height, V = scroll->bounds().height();
        bool scrolls = false;
        kit::Point target;
        if (position_ == kPositionTop) {
            // Scrolls only when the list rests at offset 0; a reader further down is not carried
            // away from their place.
            scrolls = isNear(offset.y, 0);
            target = {offset.x, -bandHeight()};
        } else {
            // Either the content is shorter than the view and unscrolled, or the list is at its
            // very end. Content 1000 in a view of 600 rests at 400 and is sent to 434 for a band
            // of height 34.
            scrolls = (isNear(offset.y, 0) && C < V) || isNear(offset.y, C - V);
            target = {0, std::max(C - V, 0.0) + bandHeight()};
        }
        // Remembered for stopAnimating, which scrolls back only if this call scrolled. A list that
        // was away from its edge counts as user-triggered and stays where it is.
        wasTriggeredByUser_ = !scrolls;
        if (scrolls)
            scroll->setContentOffset(target, true);
    }
    // If the scroll above was reported while the band was triggered, the load has already begun
    // and this call changes nothing.
    setState(kStateLoading);
}

void LumoRefreshObserverView::stopAnimating()
{
    // The state leaves loading before the list scrolls back, so the offsets of that scroll no
    // longer set the load's insets.
    setState(kStateStopped);
    auto scroll = scrollView();
    if (!scroll || wasTriggeredByUser_)
        return;
    const kit::Point offset = scroll->contentOffset();
    if (position_ == kPositionTop) {
        // The resting offset of a list with top inset 64 is -64, not 0.
        scroll->setContentOffset({offset.x, -originalTopInset_}, true);
        return;
    }
    const double C = scroll->contentSize().height, V = scroll->bounds().height();
    scroll->setContentOffset({offset.x, C - V + originalBottomInset_}, true);
}

void LumoRefreshObserverView::triggerRefresh()
{
    // The detour through triggered is what makes the handler run. Used during a load, it starts a
    // new one, and a handler still waiting from the old load is dropped by its number.
    setState(kStateTriggered);
    startAnimating();
}

// --- Texts, views, arrow ----------------------------------------------------------------------

void LumoRefreshObserverView::setTitle(const std::optional<std::string>& title, std::uint64_t state)
{
    // No title is stored as an empty text, not as a return to the initial one.
    const std::string text = title.value_or("");
    if (state == kStateAll) {
        for (std::size_t i = 0; i < 3 && i < titles_.size(); ++i)
            titles_[i] = text;
    } else if (state < titles_.size()) {
        titles_[state] = text;
    }
    setNeedsLayout();
}

void LumoRefreshObserverView::setSubtitle(const std::optional<std::string>& subtitle, std::uint64_t state)
{
    const std::string text = subtitle.value_or("");
    if (state == kStateAll) {
        for (std::size_t i = 0; i < 3; ++i)
            subtitles_[i] = text;
    } else if (state < subtitles_.size()) {
        subtitles_[state] = text;
    }
    setNeedsLayout();
}

void LumoRefreshObserverView::setCustomView(const std::shared_ptr<kit::View>& view, std::uint64_t state)
{
    // A null view clears the entry, and the labels and arrow come back at the next layout in that
    // state.
    if (state == kStateAll) {
        for (std::size_t i = 0; i < 3; ++i)
            viewForState_[i] = view;
    } else if (state < viewForState_.size()) {
        viewForState_[state] = view;
    }
    setNeedsLayout();
}

bool LumoRefreshObserverView::layoutCustomView()
{
    // Takes off the view of the previous state before the current one is added. The same view may
    // stand in several entries; the superview test keeps it from being removed twice.
    for (const auto& custom : viewForState_)
        if (custom && custom->superview())
            custom->removeFromSuperview();
    // States without an entry, such as kStateAll, have no custom view and fall back to the labels.
    const auto& custom = state_ < viewForState_.size() ? viewForState_[state_] : nullptr;
    const bool shown = custom != nullptr;
    titleLabel_->setHidden(shown);
    subtitleLabel_->setHidden(shown);
    if (arrow_)
        arrow_->setHidden(shown);
    if (!shown)
        return false;
    addSubview(custom);
    const kit::Size size = custom->bounds().size;
    // Centred and rounded to whole points: a view 100 wide in a band 375 wide gets x = 138 instead
    // of 137.5.
    custom->setFrame({std::round((bounds().width() - size.width) / 2), std::round((bounds().height() - size.height) / 2),
        size.width, size.height});
    return true;
}

void LumoRefreshObserverView::layoutNow()
{
    // The mark is needed because layoutIfNeeded passes over a view that has no layout pending.
    setNeedsLayout();
    layoutIfNeeded();
}

void LumoRefreshObserverView::setTextColor(graphics::Color color)
{
    textColor_ = color;
    titleLabel_->setTextColor(color);
    subtitleLabel_->setTextColor(color);
}

void LumoRefreshObserverView::rotateArrow(double angle, bool hide)
{
    auto arrow = arrow_;
    if (!arrow)
        return;
    kit::View::animate(kArrowAnimationDuration, 0, kit::AnimationOption::AllowUserInteraction, [&] {
        arrow->layer().setTransform(kit::Transform::rotation(angle));
        arrow->layer().setOpacity(hide ? 0 : 1);
    });
}

// --- The last-updated line ------------------------------------------------------------------------

void LumoRefreshObserverView::setLastUpdatedDate(std::optional<foundation::Date> date)
{
    // Set by the first call, even one without a date, and not cleared again by this class.
    showsDateLabel_ = true;
    lastUpdatedDate_ = date;
    updateDateLabel();
}

const foundation::DateFormatter& LumoRefreshObserverView::dateFormatter()
{
    // Short date and short time, as written in the default locale.
    if (!dateFormatter_)
        dateFormatter_ = std::make_shared<foundation::DateFormatter>("M/d/yy, h:mm a");
    return *dateFormatter_;
}

void LumoRefreshObserverView::setDateFormatter(std::shared_ptr<foundation::DateFormatter> formatter)
{
    // Null brings back the default format, which dateFormatter() creates again when a date is next
    // formatted.
    dateFormatter_ = std::move(formatter);
    updateDateLabel();
}

void LumoRefreshObserverView::updateDateLabel()
{
    const std::string when = lastUpdatedDate_ ? dateFormatter().format(*lastUpdatedDate_)
                                              : LumoLocalizedString::localized("Never");
    subtitleLabel_->setText(LumoLocalizedString::localizedFormat("Last Updated: %@", {when}));
}
