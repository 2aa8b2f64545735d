#pragma once

// The common part of the load-more footer and the pull-down header: a band attached to a scroll
// view that watches its offset, size and frame, runs the state machine (stopped, triggered,
// loading), moves the scroll view's content insets while loading and calls the handler when a
// load starts.
//
// It sits above the content (position 0) or below it (position 1). Pulling the list past the
// band's height (beyond the insets saved at installation) while dragging triggers it; releasing
// there starts a load; pulling back cancels. Entering a load from the triggered state calls the
// handler 0.5 s later, on the main run loop, only if the band is still loading and armed by then
// and no newer load has started.
//
// The band lives as a subview of its scroll view and holds it weakly. It observes the scroll view
// only while armed (visible) and stops observing when it leaves the scroll view; a scroll view
// that is not held by a shared pointer cannot be observed. Subclasses give
// the height, the spinner and the layout of their texts. Main thread only.
#include "platform/foundation/time/Date.h"
#include "platform/foundation/time/DateFormatter.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoRefreshObserverView : public kit::View {
public:
    static constexpr std::uint64_t kStateStopped = 0;
    static constexpr std::uint64_t kStateTriggered = 1;
    static constexpr std::uint64_t kStateLoading = 2;
    // Stands for every state in the per-state setters.
    static constexpr std::uint64_t kStateAll = 10;

    static constexpr std::uint64_t kPositionTop = 0;
    static constexpr std::uint64_t kPositionBottom = 1;

    // How long after a user's release the handler runs.
    static constexpr double kHandlerDelay = 0.5;
    // How long the content insets take to move.
    static constexpr double kInsetAnimationDuration = 0.3;
    // How long the arrow takes to turn.
    static constexpr double kArrowAnimationDuration = 0.2;

    ~LumoRefreshObserverView() override;

    std::uint64_t state() const { return state_; }
    // The transition: the new state is stored, the view laid out at once, and the insets moved.
    void setState(std::uint64_t state);
    std::uint64_t position() const { return position_; }
    void setPosition(std::uint64_t position) { position_ = position; }

    std::shared_ptr<kit::ScrollView> scrollView() const { return scrollView_.lock(); }
    void setScrollView(const std::shared_ptr<kit::ScrollView>& scrollView) { scrollView_ = scrollView; }
    const std::function<void()>& actionHandler() const { return actionHandler_; }
    void setActionHandler(std::function<void()> handler) { actionHandler_ = std::move(handler); }

    double originalTopInset() const { return originalTopInset_; }
    void setOriginalTopInset(double inset) { originalTopInset_ = inset; }
    double originalBottomInset() const { return originalBottomInset_; }
    void setOriginalBottomInset(double inset) { originalBottomInset_ = inset; }
    bool wasTriggeredByUser() const { return wasTriggeredByUser_; }
    bool isObserving() const { return observing_; }

    // Shows and observes (YES) or hides and stops observing, restoring the insets (NO).
    void setShows(bool shows);

    // Starts a load from code: scrolls the band into view when the list rests at its edge (the
    // load then counts as not triggered by the user), then enters the loading state.
    virtual void startAnimating();
    // Ends a load: the stopped state, insets restored; a load started from code scrolls back.
    virtual void stopAnimating();
    // The triggered state, then startAnimating: so the handler runs 0.5 s later.
    void triggerRefresh();

    // Texts and custom views by state (kStateAll replaces the entries 0, 1 and 2), then laid out.
    const std::vector<std::string>& titles() const { return titles_; }
    const std::vector<std::string>& subtitles() const { return subtitles_; }
    void setTitle(const std::optional<std::string>& title, std::uint64_t state);
    void setSubtitle(const std::optional<std::string>& subtitle, std::uint64_t state);
    void setCustomView(const std::shared_ptr<kit::View>& view, std::uint64_t state);

    graphics::Color textColor() const { return textColor_; }
    void setTextColor(graphics::Color color);
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<kit::ImageView>& arrow() const { return arrow_; }

    // Turns the arrow's layer by the angle about the axis perpendicular to the screen and fades it
    // out (hide) or in, over 0.2 s.
    void rotateArrow(double angle, bool hide);

    // The last-updated line, kept in the subtitle label.
    bool showsDateLabel() const { return showsDateLabel_; }
    const std::optional<foundation::Date>& lastUpdatedDate() const { return lastUpdatedDate_; }
    void setLastUpdatedDate(std::optional<foundation::Date> date);
    const foundation::DateFormatter& dateFormatter();
    void setDateFormatter(std::shared_ptr<foundation::DateFormatter> formatter);

    void willMoveToSuperview(kit::View* superview) override;

protected:
    // The titles by index (looked up in the string table) and the colour of the labels.
    LumoRefreshObserverView(const kit::Rect& frame, std::vector<std::string> titles, graphics::Color textColor);

    // The spinner of the subclass.
    virtual void startSpinner() = 0;
    virtual void stopSpinner() = 0;
    // The band's height: 34 below the list, 60 for the header.
    virtual double bandHeight() const = 0;
    // Called after arming (YES) or disarming (NO), for the footer's texts.
    virtual void didChangeShows(bool) {}

    // Shows the custom view of the current state, if there is one; true when it did.
    bool layoutCustomView();
    // Lays the view out now.
    void layoutNow();
    void setArrow(std::shared_ptr<kit::ImageView> arrow) { arrow_ = std::move(arrow); }
    std::string& titleAt(std::size_t index) { return titles_[index]; }
    const std::vector<std::shared_ptr<kit::View>>& viewForState() const { return viewForState_; }

private:
    void startObserving(kit::ScrollView& scrollView);
    void stopObserving();
    void placeInScrollView();
    void scrollViewDidScroll(double offsetY);
    void contentSizeDidChange();
    void restoreInsets();
    void setScrollViewContentInset(const kit::EdgeInsets& insets);
    void scheduleHandler();
    void updateDateLabel();

    std::uint64_t state_ = kStateStopped;
    std::uint64_t position_ = kPositionTop;
    std::weak_ptr<kit::ScrollView> scrollView_;
    std::function<void()> actionHandler_;
    double originalTopInset_ = 0;
    double originalBottomInset_ = 0;
    bool wasTriggeredByUser_ = true;
    bool observing_ = false;
    bool showsDateLabel_ = false;
    // Counts the loads entered from the triggered state; a delayed handler runs only for the last.
    std::uint64_t loadSerial_ = 0;

    std::vector<std::string> titles_;
    std::vector<std::string> subtitles_;
    std::vector<std::shared_ptr<kit::View>> viewForState_;
    graphics::Color textColor_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> subtitleLabel_;
    std::shared_ptr<kit::ImageView> arrow_;
    std::optional<foundation::Date> lastUpdatedDate_;
    std::shared_ptr<foundation::DateFormatter> dateFormatter_;
};
