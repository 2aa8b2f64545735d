#pragma once

// The pull-down refresh header: a 60-point band above a list's content (position 0) or below
// it (position 1) with a turning windmill and a one-line title that follows the state ("下拉刷新"
// stopped, "松手刷新" triggered, "加载中..." loading). Pulling the list down 60 points beyond its
// top inset and letting go starts a load; the handler runs 0.5 s later. Below the content it
// behaves as the load-more footer. Installed and found through UIScrollViewLumoPullToRefresh.
#include "ui/refresh/LumoActivityIndicatorView.h"
#include "ui/refresh/LumoRefreshObserverView.h"

#include <memory>

class LumoPullToRefreshView : public LumoRefreshObserverView {
public:
    static constexpr double kHeight = 60;

    explicit LumoPullToRefreshView(const kit::Rect& frame);

    const std::shared_ptr<LumoActivityIndicatorView>& activityIndicatorView() const { return activityIndicatorView_; }
    void setActivityIndicatorViewColor(std::optional<graphics::Color> color) { activityIndicatorView_->setColor(color); }
    std::optional<graphics::Color> activityIndicatorViewColor() const { return activityIndicatorView_->color(); }
    void setActivityIndicatorViewStyle(kit::ActivityIndicator::Style style)
    {
        activityIndicatorView_->setActivityIndicatorViewStyle(style);
    }
    kit::ActivityIndicator::Style activityIndicatorViewStyle() const
    {
        return activityIndicatorView_->activityIndicatorViewStyle();
    }

    void layoutSubviews() override;

protected:
    void startSpinner() override { activityIndicatorView_->startAnimating(); }
    void stopSpinner() override { activityIndicatorView_->stopAnimating(); }
    double bandHeight() const override { return kHeight; }

private:
    void layoutLabels();

    std::shared_ptr<LumoActivityIndicatorView> activityIndicatorView_;
};
