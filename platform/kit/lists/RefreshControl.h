#pragma once

// Pull to refresh: a control placed in a scroll view (a table) above its content. Dragging the
// content down past the threshold starts refreshing: the control makes room for itself in the
// scroll view's top inset and sends value-changed once. endRefreshing gives the room back.
#include "platform/kit/Control.h"

#include <memory>
#include <string>

namespace kit {

class ActivityIndicator;
class Label;
class ScrollView;

class RefreshControl : public Control {
public:
    static constexpr double kHeight = 60;
    // How far past the top the content must be pulled.
    static constexpr double kThreshold = 60;

    RefreshControl();

    bool isRefreshing() const { return refreshing_; }
    // Shows the control refreshing without a pull (no value-changed).
    void beginRefreshing();
    void endRefreshing();
    const std::string& title() const;
    void setTitle(std::string title);

    void willMoveToSuperview(View* superview) override;
    void didMoveToSuperview() override;
    void layoutSubviews() override;
    std::string stateDescription() const override { return refreshing_ ? "refreshing" : "idle"; }

private:
    ScrollView* scrollView() const;
    void offsetChanged();
    void start();

    std::shared_ptr<ActivityIndicator> spinner_;
    std::shared_ptr<Label> label_;
    bool refreshing_ = false;
    bool pulledThisDrag_ = false;
};

} // namespace kit
